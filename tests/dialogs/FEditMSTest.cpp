/*
 * Drives the sentence editing dialog through its real widgets, with key events, pasted text and
 * button clicks, and checks the text it gives back. InputText reads the box at any moment, while
 * m_strSentence and m_bOK are checked after OK. Some tests show the dialog directly; the others go
 * through the modal Disp, for which the work has to be queued before the call. Message boxes are
 * recorded, so a refusal can be checked by its text.
 */
#include "dialogs/FEditMS.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kNoText = QStringLiteral("文面を入力してください。");

// sendEvent delivers the key before it returns, so the box can be checked at once. The text
// argument is what gets inserted; the key code alone types nothing.
void Key(QWidget* target, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

// Runs work on the modal dialog once it shows.
void OnModal(const std::function<void(FEditMS&)>& work)
{
    // The timer fires only when an event loop runs, which is inside Disp, so OnModal must be
    // called before it. The work is captured by copy because it runs after OnModal has returned.
    QTimer::singleShot(0, [work] {
        auto* dlg = dynamic_cast<FEditMS*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        work(*dlg);
    });
}

class FEditMSTest : public ::testing::Test {
protected:
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(FEditMSTest, ShowsTheStoredLinesAndGivesThemBackWithCrLf)
{
    FEditMS dlg(QStringLiteral("要冷蔵\r\n10℃以下"));
    EXPECT_EQ(dlg.windowTitle(), "文例編集");
    EXPECT_EQ(dlg.txtInput->document()->blockCount(), 2);
    EXPECT_EQ(dlg.InputText(), "要冷蔵\r\n10℃以下");
    // Neither button may react to Enter, which belongs to the text box.
    EXPECT_FALSE(dlg.cmdOK->isDefault() || dlg.cmdOK->autoDefault());
    EXPECT_FALSE(dlg.cmdCancel->isDefault() || dlg.cmdCancel->autoDefault());

    // Pasted line ends of any kind become line breaks, never a CR of its own.
    dlg.txtInput->setPlainText(QString());
    dlg.txtInput->insertPlainText(QStringLiteral("a\r\nb\rc\nd"));
    EXPECT_EQ(dlg.InputText(), "a\r\nb\r\nc\r\nd");
}

TEST_F(FEditMSTest, OkRefusesATextOfBlanksAndLineBreaksOnly)
{
    struct Row {
        QString input;
        bool accepted;
    } rows[] = {
        {"", false},
        {"   ", false},
        {"\r\n \r\n  ", false},
        {"  leading blanks stay", true},
        {"\r\nx\r\n", true},
        {"\u3000", true}, // the ideographic space is text
    };
    for (const Row& row : rows) {
        // The recorder serves all rows, so it is emptied first; otherwise an earlier refusal would
        // count against this row.
        boxes.Boxes.clear();
        FEditMS dlg(row.input);
        dlg.show();
        dlg.cmdOK->click();
        EXPECT_EQ(dlg.m_bOK, row.accepted) << row.input.toStdString();
        EXPECT_EQ(dlg.isVisible(), !row.accepted) << row.input.toStdString();
        if (row.accepted) {
            EXPECT_TRUE(boxes.Boxes.isEmpty());
            // The check for blanks does not alter the text: leading blanks and outer line breaks
            // are stored as entered.
            EXPECT_EQ(dlg.m_strSentence, row.input);
        } else {
            ASSERT_EQ(boxes.Boxes.size(), 1);
            EXPECT_EQ(boxes.Boxes[0].strText, kNoText);
            EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        }
    }
}

TEST_F(FEditMSTest, DispGivesTheNewTextOnlyAfterOk)
{
    QString strSentence = QStringLiteral("old");
    OnModal([](FEditMS& dlg) {
        dlg.txtInput->setPlainText(QStringLiteral("new\nlines"));
        dlg.cmdOK->click();
    });
    // The argument is both the initial text and the result.
    EXPECT_TRUE(FEditMS::Disp(strSentence));
    EXPECT_EQ(strSentence, "new\r\nlines");

    const std::function<void(FEditMS&)> ways[] = {
        [](FEditMS& dlg) { dlg.cmdCancel->click(); },
        [](FEditMS& dlg) { dlg.close(); },
    };
    // Cancelling and closing the window must each return false and leave the argument at the value
    // the OK above gave it.
    for (const auto& way : ways) {
        OnModal([way](FEditMS& dlg) {
            dlg.txtInput->setPlainText(QStringLiteral("dropped"));
            way(dlg);
        });
        EXPECT_FALSE(FEditMS::Disp(strSentence));
        EXPECT_EQ(strSentence, "new\r\nlines");
    }
}

TEST_F(FEditMSTest, EnterStartsALineAndEscKeepsTheDialogOpen)
{
    FEditMS dlg(QStringLiteral("a"));
    dlg.show();
    Key(dlg.txtInput, Qt::Key_Return, QStringLiteral("\r"));
    Key(dlg.txtInput, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(dlg.InputText(), "a\r\nb");
    // QDialog closes on Escape by default, and a key the text box ignores travels on to it, so
    // this has to be held back on the way.
    Key(dlg.txtInput, Qt::Key_Escape, QString());
    EXPECT_TRUE(dlg.isVisible());
}

// The sentence file holds only what the ANSI code page holds; a character it cannot hold
// shows as "?" as soon as it is typed or pasted, so the box holds what the file will.
TEST_F(FEditMSTest, CharactersTheFileCannotHoldShowAsTheyWillBeStored)
{
    const QString strFace = QString::fromUcs4(U"\U0001F600");
    FEditMS dlg(QStringLiteral("要冷蔵"));
    dlg.show();
    // The key code is 0 because only the text matters; the character is two UTF-16 units but must
    // become a single "?".
    Key(dlg.txtInput, 0, strFace);
    Key(dlg.txtInput, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(dlg.InputText(), "要冷蔵?x");

    struct Row {
        QString pasted;
        QString held;
    } rows[] = {
        {QStringLiteral("10℃以下\u3000①"), QStringLiteral("10℃以下\u3000①")}, // all in the code page
        {QStringLiteral("a") + strFace + QStringLiteral("b\n\u00E9c"), QStringLiteral("a?b\r\n?c")},
    };
    for (const Row& row : rows) {
        dlg.txtInput->setPlainText(QString());
        dlg.txtInput->insertPlainText(row.pasted);
        EXPECT_EQ(dlg.InputText(), row.held) << row.pasted.toStdString();
    }
    // The box still holds the last row's text, and OK stores it with the "?" already in place.
    dlg.cmdOK->click();
    EXPECT_EQ(dlg.m_strSentence, "a?b\r\n?c");
}

TEST_F(FEditMSTest, TheTextStopsAtAThousandCharactersCountingALineBreakAsTwo)
{
    // Enter adds two to the stored length: 998 becomes 1000 and fits, 999 would become 1001 and is
    // refused. The stored text of 1005 is not cut, but nothing can be added.
    struct Row {
        const char* name;
        int lLength; // characters in the box before the key
        int key;
        QString text;
        int lAfter; // stored length after it
    } rows[] = {
        {"Enter at 998", 998, Qt::Key_Return, "\r", 1000},
        {"Enter at 999", 999, Qt::Key_Return, "\r", 999},
        {"letter at 999", 999, Qt::Key_X, "x", 1000},
        {"letter at 1000", 1000, Qt::Key_X, "x", 1000},
        {"letter in a longer stored text", 1005, Qt::Key_X, "x", 1005},
    };
    for (const Row& row : rows) {
        FEditMS dlg(QString(row.lLength, QLatin1Char('a')));
        Key(dlg.txtInput, row.key, row.text);
        EXPECT_EQ(dlg.InputText().size(), row.lAfter) << row.name;
    }

    // A paste is cut to what still fits: here the line break, which takes two, does not.
    FEditMS dlg(QString(997, QLatin1Char('a')));
    // With "bc" the length is 999, so the line break would make 1001. The paste ends there, and
    // the "d" behind it is dropped although it would fit alone.
    dlg.txtInput->insertPlainText(QStringLiteral("bc\nd"));
    EXPECT_EQ(dlg.InputText(), QString(997, QLatin1Char('a')) + QStringLiteral("bc"));
    dlg.txtInput->insertPlainText(QStringLiteral("ef"));
    EXPECT_EQ(dlg.InputText(), QString(997, QLatin1Char('a')) + QStringLiteral("bce"));

    // A character the file cannot hold counts as the one "?" it becomes.
    FEditMS last(QString(998, QLatin1Char('a')));
    // 998 plus "?" and "b" makes 1000, so "c" is dropped; counted as two units, the character
    // would have left no room for "b".
    last.txtInput->insertPlainText(QString::fromUcs4(U"\U0001F600") + QStringLiteral("bc"));
    EXPECT_EQ(last.InputText(), QString(998, QLatin1Char('a')) + QStringLiteral("?b"));
}
