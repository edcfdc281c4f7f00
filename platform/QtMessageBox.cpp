#include "platform/QtMessageBox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton ToQt(int code)
{
    switch (code) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(int lStyle)
{
    switch (lStyle & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageBox::Show(const QString& strText, const QString& strTitle, int lStyle)
{
    // Over the window that asked, as a box of the desktop's own programs opens.
    QMessageBox box(Icon(lStyle), strTitle, strText, QMessageBox::NoButton, QApplication::activeWindow());
    QHash<QAbstractButton*, int> codes;
    const QList<int> buttons = MessageBoxButtons(lStyle);
    for (const int code : buttons)
        codes.insert(static_cast<QAbstractButton*>(box.addButton(ToQt(code))), code);
    box.setDefaultButton(ToQt(MessageBoxDefaultButton(lStyle)));
    // Escape answers Cancel where there is one, and OK in a box that has nothing else.
    if (buttons.contains(IDCANCEL))
        box.setEscapeButton(ToQt(IDCANCEL));
    else if (buttons.size() == 1)
        box.setEscapeButton(ToQt(buttons.front()));
    box.exec();
    return codes.value(box.clickedButton(), buttons.contains(IDCANCEL) ? IDCANCEL : buttons.front());
}
