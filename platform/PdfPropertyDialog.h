#pragma once
#include "platform/PrinterSettings.h"
#include <QString>

class QWidget;

// The properties dialog of the PDF printer: the paper, from the papers with a code of their
// own and the size the settings hold, and its orientation. Starts from settings; true after
// OK, with settings holding the choice (a coded paper with its size in the size fields).
bool ShowPdfPropertyDialog(QWidget* parent, const QString& strPrinterName, PrinterSettings& settings);
