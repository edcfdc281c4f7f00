#pragma once
#include "platform/OsVersion.h"
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The MIME type under which the editor puts one object record on the clipboard; set by Main,
// empty before.
extern QString g_ClipFormat;

// Shows the splash, which loads the main window without showing it.
using MainWindowLoad = std::function<void()>;
// The main window's entry: shows the window, with the document at strPath when there is one,
// and returns while the window stays open.
using MainWindowDisp = std::function<void(const std::optional<QString>& strPath)>;

// The program's start-up. A refused system gets its message and nothing is created (false).
// Otherwise the font table is built and load runs (the splash, loading the main window); then
// the rest of the process-wide state is built, the support library is loaded from "System Files"
// of the program's folder (a missing one only leaves QR codes blank), and disp is handed the
// first argument of the command line; the rest are ignored.
bool Main(const MainWindowLoad& load, const MainWindowDisp& disp,
          const QStringList& arguments = QCoreApplication::arguments(), const OsVersion& version = GetOsVersion());

// What the main window frees when it unloads: the digit glyphs and the library.
void ReleaseSharedState();
