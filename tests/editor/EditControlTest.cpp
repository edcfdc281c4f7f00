#include "editor/EditControl.h"
#include <QComboBox>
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

    EditControl none(nullptr);
    none.Delete();
    EXPECT_TRUE(none.Text().isEmpty());
}
