#pragma once
#include "support/FakePrinterDriver.h"
#include "platform/CPrintInfo.h"
#include "platform/SettingsStore.h"
#include "support/FileDialogRecorder.h"
#include "support/LabelSheet.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What the tests of both print dialogs stand on: two printers of the test's own, the user's
// settings in a file of the test's own, a sheet of several labels, and the message boxes
// recorded.

inline const QString kCountMsg = QStringLiteral("印刷枚数は1～999の整数で指定してください。");
inline const QString kAdjustMsg = QStringLiteral("ずれ調整の値は 0～30 の整数で入力してください");

class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest()
    {
        PrinterSettings settings;
        settings.dmPaperSize = DMPAPER_A4;
        settings.dmCopies = 1;
        driver.printers = {{"Office", settings}, {"Label", settings}};
        driver.defaultName = "Label";
    }
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetSettingsFile(folder.filePath("settings.ini"));
        MakeLabelSheet(doc, kPortrait2x2);
        doc.SetMulti(true);
    }
    void TearDown() override { SetSettingsFile(QString()); }

    QString Stored(const QString& key) { return GetSetting("Print", key, "none"); }

    FakePrinterDriver driver;
    QTemporaryDir folder;
    CPlaxDocument doc;
    MessageBoxRecorder boxes;
    // Answers the PDF printer's question for the file to write.
    FileDialogRecorder files;
};

// Characters typed into a box, one key each.
inline void Type(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}
