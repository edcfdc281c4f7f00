#pragma once
#include <QList>
#include <QString>

// The message box as the model asks for it: a text, a title and a style value made of a
// button set, an icon and a default button; the result is the code of the pressed button.
// The program shows a real box; tests put a recorder in its place (SetMessageBoxSink).

enum MessageBoxStyle : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_ABORTRETRYIGNORE = 2,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONHAND = 16,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONASTERISK = 64,
    MB_DEFBUTTON2 = 256,
    MB_DEFBUTTON3 = 512,
};

enum MessageBoxResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// The button codes of a style, in the order they stand in the box; an unknown button set
// counts as OK alone.
QList<int> MessageBoxButtons(int lStyle);
// The code of the button that Enter presses.
int MessageBoxDefaultButton(int lStyle);

class MessageBoxSink {
public:
    virtual ~MessageBoxSink() = default;
    virtual int Show(const QString& strText, const QString& strTitle, int lStyle) = 0;
};

// Shows a modal box through the current sink.
int ShowMessageBox(const QString& strText, const QString& strTitle, int lStyle);
// Puts a sink in place and returns the one it replaces; nullptr gives back the real box.
MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink);
