#pragma once
#include "platform/MessageBox.h"

// The real message box: a modal QMessageBox with the style's buttons, icon and default
// button, centred over the active window.
class QtMessageBox : public MessageBoxSink {
public:
    int Show(const QString& strText, const QString& strTitle, int lStyle) override;
};
