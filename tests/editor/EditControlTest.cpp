/*
 * Checks how EditControl gives one text interface to a multi-line box, a line edit and an editable
 * combo box. Each test wraps a bare widget, changes it through the wrapper or directly, and
 * compares text, selection, undo state and remaining room. Text goes in and out with CR LF breaks,
 * while positions count a break as one character. The paste test goes through the application's
 * clipboard, so each row sets it first.
 */
#include "editor/EditControl.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>

TEST(EditControlTest, ABoxOfSeveralLinesHandsOutCrLfAndCountsABreakAsOneCharacter)
{
    QPlainTextEdit box;
    EditControl edit(&box);
    edit.SetText(QStringLiteral("ab\r\ncd\u00A0e"));
    EXPECT_EQ(box.blockCount(), 2);
    EXPECT_EQ(edit.Text(), QStringLiteral("ab\r\ncd\u00A0e"));
    // a, b, the break, c, d, the no-break space and e make 7, although the text handed out has 8
    // characters.
    EXPECT_EQ(edit.TextLength(), 7);
    EXPECT_FALSE(edit.CanUndo());

    QTextCursor cursor = box.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 3);
    EXPECT_EQ(edit.SelText(), QStringLiteral("b\r\nc"));

    edit.Delete();
    EXPECT_EQ(edit.Text(), QStringLiteral("ad\u00A0e"));
    EXPECT_TRUE(edit.CanUndo());
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.Text(), QStringLiteral("ad\u00A0e"));
}

TEST(EditControlTest, ForgettingTheUndoOfALineKeepsItsTextAndSelection)
{
    QLineEdit line;
    EditControl edit(&line);
    line.insert(QStringLiteral("12345"));
    // Selects backwards from 4 to 1, so the cursor stands at the start of the selection and must
    // still be there afterwards.
    line.setSelection(4, -3);
    ASSERT_TRUE(edit.CanUndo());
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.Text(), QStringLiteral("12345"));
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 3);
    EXPECT_EQ(line.cursorPosition(), 1);
}

TEST(EditControlTest, RoomIsWhatTheLimitLeavesBesideTheSelection)
{
    QPlainTextEdit box;
    EditControl edit(&box);
    edit.SetText(QStringLiteral("a\r\nb"));
    EXPECT_GT(edit.Room(), 1000000);
    EditControl::SetMaxLength(&box, 6);
    // Here the break counts as two: a, CR, LF and b use 4 of the 6.
    EXPECT_EQ(edit.Room(), 2);
    box.selectAll();
    EXPECT_EQ(edit.Room(), 6);

    QComboBox combo;
    combo.setEditable(true);
    EditControl::SetMaxLength(&combo, 3);
    EditControl field(&combo);
    combo.setEditText(QStringLiteral("1"));
    EXPECT_EQ(field.Text(), QStringLiteral("1"));
    EXPECT_EQ(field.Room(), 2);

    // A wrapper around no widget accepts calls and reads as empty.
    EditControl none(nullptr);
    none.Delete();
    EXPECT_TRUE(none.Text().isEmpty());
}

TEST(EditControlTest, APasteTakesWhatFitsAndAOneLineFieldOnlyTheFirstLine)
{
    const struct {
        const char* name;
        bool bLine;
        std::int32_t lLimit;
        QString strClip;
        QString strPasted;
    } rows[] = {
        {"line: first line only", true, 7, QStringLiteral("12\r\n34"), QStringLiteral("ab12")},
        {"line: a lone line feed ends the line too", true, 7, QStringLiteral("12\n34"), QStringLiteral("ab12")},
        {"line: cut to the limit", true, 4, QStringLiteral("123"), QStringLiteral("ab12")},
        {"line: nothing on the clipboard keeps the text", true, 7, QString(), QStringLiteral("ab")},
        {"box: lines kept", false, 10, QStringLiteral("1\n2"), QStringLiteral("ab1\r\n2")},
        {"box: a line break that does not fit is left out whole", false, 4, QStringLiteral("1\r\n2"), QStringLiteral("ab1")},
        {"box: a character is not split", false, 3, QStringLiteral("\U00020BB7"), QStringLiteral("ab")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit line;
        QPlainTextEdit box;
        QWidget* field = row.bLine ? static_cast<QWidget*>(&line) : &box;
        EditControl edit(field);
        // With a limit of 4, "ab" leaves 2: "1" fits, but the CR LF after it needs two more, so
        // neither half goes in. With a limit of 3 one unit is left, too few for a character stored
        // as a surrogate pair.
        EditControl::SetMaxLength(field, row.lLimit);
        edit.SetText(QStringLiteral("ab"));
        line.end(false);
        box.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(row.strClip);
        edit.Paste();
        EXPECT_EQ(edit.Text(), row.strPasted);
    }
}
