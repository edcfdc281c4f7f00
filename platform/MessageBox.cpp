/*
 * Passes a message to the installed sink, or to a QtMessageBox made for that one call when there
 * is none. The sink is held as a bare pointer and not owned, so it must outlive its time in place.
 */
#include "platform/MessageBox.h"
#include "platform/QtMessageBox.h"

namespace {
MessageBoxSink*& CurrentSink()
{
    static MessageBoxSink* sink = nullptr;
    return sink;
}
}

QList<int> MessageBoxButtons(int lStyle)
{
    // The low four bits choose the set: 36 (32 + 4) gives 4, Yes and No.
    switch (lStyle & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefaultButton(int lStyle)
{
    const QList<int> buttons = MessageBoxButtons(lStyle);
    const int index = (lStyle & MB_DEFBUTTON3) ? 2 : (lStyle & MB_DEFBUTTON2) ? 1 : 0;
    // Style 516 (512 + 4) asks for index 2 of two buttons and so falls back to IDYES.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int ShowMessageBox(const QString& strText, const QString& strTitle, int lStyle)
{
    if (MessageBoxSink* sink = CurrentSink())
        return sink->Show(strText, strTitle, lStyle);
    QtMessageBox box;
    return box.Show(strText, strTitle, lStyle);
}

MessageBoxSink* SetMessageBoxSink(MessageBoxSink* sink)
{
    MessageBoxSink* previous = CurrentSink();
    CurrentSink() = sink;
    return previous;
}
