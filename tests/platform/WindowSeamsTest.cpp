#include "platform/FileDialog.h"
#include "platform/SysColor.h"
#include "support/FileDialogRecorder.h"
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(FileDialog, FilterPairsBecomeNameFiltersWithoutRepeatingThePatterns)
{
    EXPECT_EQ(FileDialogNameFilters(QStringLiteral("ペルカファイル(*.kvd)|*.kvd|すべてのファイル(*.*)|*.*")),
              (QStringList{QStringLiteral("ペルカファイル (*.kvd)"), QStringLiteral("すべてのファイル (*.*)")}));
    EXPECT_EQ(FileDialogNameFilters(QStringLiteral("画像ファイル(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif")),
              QStringList{QStringLiteral("画像ファイル (*.bmp *.jpg *.gif)")});
    // A description without patterns, and a pair left open at the end.
    EXPECT_EQ(FileDialogNameFilters(QStringLiteral("Text|*.txt|dangling")), QStringList{QStringLiteral("Text (*.txt)")});
    EXPECT_TRUE(FileDialogNameFilters(QString()).isEmpty());
}

TEST(FileDialog, RecorderAnswersInOrderThenCancels)
{
    FileDialogRecorder recorder;
    recorder.Choose(QStringLiteral("/tmp/a.kvd"), 2);
    FileDialogRequest request;
    request.bSave = true;
    request.strFilter = QStringLiteral("x|*.x");
    const FileDialogResult first = ShowFileDialog(request);
    EXPECT_FALSE(first.bCancelled);
    EXPECT_EQ(first.strFileName, QStringLiteral("/tmp/a.kvd"));
    EXPECT_EQ(first.nFilterIndex, 2);
    EXPECT_TRUE(ShowFileDialog(request).bCancelled);
    ASSERT_EQ(recorder.Requests.size(), 2);
    EXPECT_TRUE(recorder.Requests[0].bSave);
}

TEST(SysColor, RgbValuesHaveRedInTheLowByteAndSystemValuesComeFromThePalette)
{
    EXPECT_EQ(WindowColor(0x0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(WindowColor(0x123456u), QColor(0x56, 0x34, 0x12));
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(WindowColor(vbButtonFace), palette.color(QPalette::Button));
    EXPECT_EQ(WindowColor(vbWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(WindowColor(vbHighlight), palette.color(QPalette::Highlight));
    EXPECT_EQ(WindowColor(vbHighlightText), palette.color(QPalette::HighlightedText));
}
