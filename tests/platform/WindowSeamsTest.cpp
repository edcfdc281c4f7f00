/*
 * Checks the file dialog and the colour conversion. Filters arrive as one string of descriptions
 * and patterns split by bars and have to become Qt name filters. ShowFileDialog is then run twice
 * over: with a recorder that answers in its place, and with the dialog itself, into which a name
 * is typed. The last test turns colour numbers into QColor.
 */
#include "platform/FileDialog.h"
#include "platform/SysColor.h"
#include "support/FileDialogRecorder.h"
#include "support/TypeInFileDialog.h"
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(FileDialog, FilterPairsBecomeNameFiltersWithoutRepeatingThePatterns)
{
    // The description already ends in its patterns, so they are replaced and not added a second
    // time. Qt separates patterns by spaces, so the semicolons of the next case turn into spaces.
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
    // One answer is queued for two calls, so the second finds none and counts as cancelled. Both
    // requests are recorded all the same.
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

TEST(FileDialog, ANameTypedWithoutExtensionGetsTheChosenFileTypes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strPictures = QStringLiteral("JPEG(*.jpg)|*.jpg|BMP(*.bmp)|*.bmp|GIF(*.gif)|*.gif");
    const QString strTemplates = QStringLiteral("Template(*.kvt)|*.kvt|All(*.*)|*.*");
    // nRow counts the file types from 0. With row 1 of the pictures, BMP is chosen and "lab"
    // becomes "lab.bmp", although the default extension is jpg. A typed extension is kept, as
    // "lab.png" shows. The default extension may be given with or without its dot, and the result
    // has just one.
    const struct {
        QString strFilter;
        QString strDefaultExt;
        int nRow;
        QString strTyped;
        QString strChosen;
    } rows[] = {
        {strPictures, QStringLiteral("jpg"), 1, QStringLiteral("lab"), QStringLiteral("lab.bmp")},
        {strPictures, QStringLiteral("jpg"), 2, QStringLiteral("lab"), QStringLiteral("lab.gif")},
        {strPictures, QStringLiteral("jpg"), 0, QStringLiteral("lab"), QStringLiteral("lab.jpg")},
        {strPictures, QStringLiteral("jpg"), 1, QStringLiteral("lab.png"), QStringLiteral("lab.png")},
        // A type that names no extension leaves the default one.
        {strTemplates, QStringLiteral(".kvt"), 1, QStringLiteral("sheet"), QStringLiteral("sheet.kvt")},
        // Without a default extension the name is taken as typed.
        {strPictures, QString(), 1, QStringLiteral("lab"), QStringLiteral("lab")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.strTyped + QLatin1Char(' ') + QString::number(row.nRow)).toStdString());
        FileDialogRequest request;
        request.bSave = true;
        request.strFilter = row.strFilter;
        request.strDefaultExt = row.strDefaultExt;
        request.strInitDir = dir.path();
        // The folder is new and empty, so the overwrite prompt has no file to ask about.
        request.lFlags = OFN_OVERWRITEPROMPT;
        // The typing has to be arranged first, because ShowFileDialog does not return until the
        // dialog is finished.
        TypeInFileDialog(row.nRow, row.strTyped);
        const FileDialogResult result = ShowFileDialog(request);
        EXPECT_FALSE(result.bCancelled);
        EXPECT_EQ(result.strFileName, dir.filePath(row.strChosen));
        // The result counts file types from 1, so row 0 comes back as 1.
        EXPECT_EQ(result.nFilterIndex, row.nRow + 1);
    }
}

TEST(SysColor, RgbValuesHaveRedInTheLowByteAndSystemValuesComeFromThePalette)
{
    EXPECT_EQ(WindowColor(0x0000FFu), QColor(255, 0, 0));
    // The low byte 0x56 is red, 0x34 green and the high byte 0x12 blue, the reverse of the usual
    // RRGGBB reading.
    EXPECT_EQ(WindowColor(0x123456u), QColor(0x56, 0x34, 0x12));
    const QPalette palette = QGuiApplication::palette();
    // These constants stand for roles and not for fixed colours, so the expected values are read
    // from the palette in use.
    EXPECT_EQ(WindowColor(vbButtonFace), palette.color(QPalette::Button));
    EXPECT_EQ(WindowColor(vbWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(WindowColor(vbHighlight), palette.color(QPalette::Highlight));
    EXPECT_EQ(WindowColor(vbHighlightText), palette.color(QPalette::HighlightedText));
}
