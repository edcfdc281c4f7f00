#include "dialogs/FEditMS.h"
#include "dialogs/UiFont.h"
#include "docmodel/Conversions.h"
#include "docmodel/ShowMsg.h"
#include "platform/AnsiCodePage.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const int kMaxLength = 1000;
const QString kCrLf = QStringLiteral("\r\n");

// The length the sentence has once stored, where a line break is CR LF.
int StoredLength(const QString& strPlain)
{
    return static_cast<int>(strPlain.size() + strPlain.count(QLatin1Char('\n')));
}

} // namespace

FEditMS::FEditMS(const QString& strSentence, QWidget* parent) : QDialog(parent), m_strSentence(strSentence)
{
    setWindowTitle(QStringLiteral("文例編集"));
    setFont(UiFont());
    setFixedSize(420, 222);

    auto* lblInput = new QLabel(QStringLiteral("文面："), this);
    lblInput->setGeometry(8, 10, 40, 17);
    txtInput = new QPlainTextEdit(this);
    txtInput->setGeometry(48, 8, 364, 150);
    txtInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInput->setTabChangesFocus(true);
    auto* lblNote = new QLabel(QStringLiteral("※ 入力した文例は [ユーザー登録] 分類に登録されます。"), this);
    lblNote->setGeometry(8, 166, 404, 17);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(254, 191, 75, 23);
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setGeometry(337, 191, 75, 23);
    cmdCancel->setAutoDefault(false);

    // A CR LF of the stored text becomes one line break of the box.
    txtInput->setPlainText(m_strSentence);
    txtInput->moveCursor(QTextCursor::End);
    txtInput->installEventFilter(this);

    connect(txtInput->document(), &QTextDocument::contentsChange, this,
            [this](int lPos, int, int lAdded) { txtInput_Change(lPos, lAdded); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool FEditMS::Disp(QString& strSentence, QWidget* parent)
{
    FEditMS dlg(strSentence, parent);
    dlg.exec();
    if (dlg.m_bOK)
        strSentence = dlg.m_strSentence;
    return dlg.m_bOK;
}

QString FEditMS::InputText() const
{
    return txtInput->toPlainText().replace(QLatin1Char('\n'), kCrLf);
}

void FEditMS::cmdOK_Click()
{
    const QString strText = InputText();
    if (TrimBlanks(QString(strText).remove(kCrLf)).isEmpty()) {
        ShowMsg(QStringLiteral("文面を入力してください。"), 48);
        return;
    }
    m_strSentence = strText;
    m_bOK = true;
    accept();
}

void FEditMS::cmdCancel_Click()
{
    m_bOK = false;
    reject();
}

void FEditMS::txtInput_KeyPress(int& lKeyAscii)
{
    if (lKeyAscii == 13 && StoredLength(txtInput->toPlainText()) >= kMaxLength - 1)
        lKeyAscii = 0;
}

// What was just typed or pasted is first made what the sentence file will hold, then held
// to the length. Changes made here raise no change signal of their own.
void FEditMS::txtInput_Change(int lPos, int lAdded)
{
    if (lAdded > 0)
        LimitLength(lPos, KeepToCodePage(lPos, lAdded));
}

// The sentence file is in the ANSI code page, which holds only some of the characters that
// can be typed. Each one it cannot hold shows at once as the "?" the file would keep, so
// the box never shows a text that would come back from the file changed. Returns the length
// of the added text once replaced.
int FEditMS::KeepToCodePage(int lPos, int lAdded)
{
    const QString strPlain = txtInput->toPlainText();
    const int lEnd = std::min(lPos + lAdded, static_cast<int>(strPlain.size()));
    const QString strAdded = strPlain.mid(lPos, lEnd - lPos);
    const QString strHeld = FromAnsi(ToAnsi(strAdded));
    if (strHeld == strAdded)
        return lAdded;
    QTextCursor cursor(txtInput->document());
    cursor.setPosition(lPos);
    cursor.setPosition(lEnd, QTextCursor::KeepAnchor);
    cursor.insertText(strHeld);
    return static_cast<int>(strHeld.size());
}

// Text that would pass the limit is cut from the end of what was just typed or pasted; a text
// that came longer keeps its length, but nothing more goes in.
void FEditMS::LimitLength(int lPos, int lAdded)
{
    const QString strPlain = txtInput->toPlainText();
    int lOver = StoredLength(strPlain) - kMaxLength;
    if (lOver <= 0)
        return;
    const int lEnd = std::min(lPos + lAdded, static_cast<int>(strPlain.size()));
    int lCut = lEnd;
    while (lCut > lPos && lOver > 0) {
        --lCut;
        lOver -= strPlain[lCut] == QLatin1Char('\n') ? 2 : 1;
    }
    QTextCursor cursor(txtInput->document());
    cursor.setPosition(lCut);
    cursor.setPosition(lEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool FEditMS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtInput && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int lKeyAscii = 13;
            txtInput_KeyPress(lKeyAscii);
            return lKeyAscii == 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Without a cancel button, Esc leaves the dialog open, and the text with it.
void FEditMS::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
