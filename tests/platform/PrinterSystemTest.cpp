/*
 * Runs PrinterSystem through its printer list, the settings of a printer, the making of a QPrinter
 * and the properties dialog. The tests share the one Instance() and work mostly on PdfPrinterName,
 * so no real device has to be installed. Settings travel as PrinterSettings, whose paper sizes
 * count tenths of a millimetre. The PDF output path is not part of those settings but static
 * state, which the job test sets before each CreatePrinter call.
 */
#include "platform/PrinterSystem.h"
#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PrinterSystem, AlwaysOffersThePdfPrinter)
{
    const PrinterSystem& system = PrinterSystem::Instance();
    const QStringList names = system.PrinterNames();
    // back() on an empty list is undefined, so the test has to stop here when there are no names.
    ASSERT_FALSE(names.isEmpty());
    // The PDF printer has to stay the last entry; real printers, when there are some, come before
    // it.
    EXPECT_EQ(names.back(), PdfPrinterName);
    EXPECT_TRUE(names.contains(system.DefaultPrinterName()));
    // Only zero is ruled out here, so a negative quality would pass, while the PDF printer's own
    // quality is held to be positive in the next test.
    EXPECT_NE(system.DefaultPrintQuality(), 0);
}

TEST(PrinterSystem, PdfPrinterStartsOnOneCopyOfA4Portrait)
{
    const auto settings = PrinterSystem::Instance().CurrentSettings(PdfPrinterName);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(settings->dmPaperWidth, 2100);
    EXPECT_EQ(settings->dmPaperLength, 2970);
    EXPECT_EQ(settings->dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(settings->dmCopies, 1);
    EXPECT_GT(settings->dmPrintQuality, 0);

    // Merging settings that are already complete has to succeed and change nothing, so the copy is
    // compared with the original field by field through operator==.
    PrinterSettings merged = *settings;
    EXPECT_TRUE(PrinterSystem::Instance().MergeSettings(PdfPrinterName, merged));
    EXPECT_EQ(merged, *settings);
}

TEST(PrinterSystem, AnUnknownPrinterHasNoSettingsAndNoJob)
{
    const PrinterSystem& system = PrinterSystem::Instance();
    const QString unknown = "no such printer";
    EXPECT_FALSE(system.CurrentSettings(unknown));
    // These values are the ones the "A4 portrait" row below prints with, so the unknown name is
    // the only reason for the two calls to fail.
    PrinterSettings settings{.dmOrientation = 1, .dmPaperSize = DMPAPER_A4, .dmCopies = 1, .dmPrintQuality = 300};
    EXPECT_FALSE(system.MergeSettings(unknown, settings));
    EXPECT_EQ(system.CreatePrinter(unknown, settings), nullptr);
}

TEST(PrinterSystem, PdfJobIsMadeFromTheSettings)
{
    // Paper length and width describe the upright sheet, and the orientation alone turns it. The
    // last row is 123.4 mm wide and 200 mm long, and in landscape the page becomes 200 mm wide and
    // 123.4 mm high. For the named papers no length or width is given, so the size has to come
    // from the paper code.
    const struct {
        const char* name;
        PrinterSettings settings;
        double widthMm, heightMm;
    } rows[] = {
        {"A4 portrait", {.dmOrientation = 1, .dmPaperSize = DMPAPER_A4, .dmCopies = 1, .dmPrintQuality = 300}, 210, 297},
        {"A4 landscape", {.dmOrientation = 2, .dmPaperSize = DMPAPER_A4, .dmCopies = 1, .dmPrintQuality = 300}, 297, 210},
        {"A3", {.dmOrientation = 1, .dmPaperSize = DMPAPER_A3, .dmCopies = 2, .dmPrintQuality = 600}, 297, 420},
        {"A5", {.dmOrientation = 1, .dmPaperSize = DMPAPER_A5, .dmCopies = 1, .dmPrintQuality = 600}, 148, 210},
        {"B4 landscape", {.dmOrientation = 2, .dmPaperSize = DMPAPER_B4, .dmCopies = 1, .dmPrintQuality = 600}, 364, 257},
        {"B5", {.dmOrientation = 1, .dmPaperSize = DMPAPER_B5, .dmCopies = 3, .dmPrintQuality = 600}, 182, 257},
        {"custom portrait",
         {.dmOrientation = 1, .dmPaperSize = DMPAPER_USER, .dmPaperLength = 1480, .dmPaperWidth = 1000, .dmCopies = 1,
          .dmPrintQuality = 600},
         100, 148},
        {"custom landscape",
         {.dmOrientation = 2, .dmPaperSize = DMPAPER_USER, .dmPaperLength = 2000, .dmPaperWidth = 1234, .dmCopies = 1,
          .dmPrintQuality = 600},
         200, 123.4},
    };
    for (const auto& r : rows) {
        const QString path = QString("/tmp/%1.pdf").arg(r.name);
        // The path is picked up when the printer is created, so it is set first. Each row has a
        // path of its own, and one left over from the row before would fail the outputFileName
        // check.
        PrinterSystem::SetPdfOutputPath(path);
        const auto printer = PrinterSystem::Instance().CreatePrinter(PdfPrinterName, r.settings);
        ASSERT_NE(printer, nullptr) << r.name;
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat) << r.name;
        EXPECT_EQ(printer->outputFileName(), path) << r.name;
        EXPECT_EQ(printer->copyCount(), r.settings.dmCopies) << r.name;
        EXPECT_EQ(printer->resolution(), r.settings.dmPrintQuality) << r.name;
        // fullRect already has the orientation applied, which is why the expected width and height
        // of the landscape rows are swapped.
        const QSizeF paper = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
        // The tolerance is half of the 0.1 mm unit of the settings: it lets rounding inside the
        // page layout through but catches a size that is off by one whole unit.
        EXPECT_NEAR(paper.width(), r.widthMm, 0.05) << r.name;
        EXPECT_NEAR(paper.height(), r.heightMm, 0.05) << r.name;
        // A file has no unprintable edge.
        const QPageLayout layout = printer->pageLayout();
        EXPECT_EQ(layout.paintRect(QPageLayout::Millimeter), layout.fullRect(QPageLayout::Millimeter)) << r.name;
    }
}

// The PDF printer's properties: its papers by name and size, the sheet's own size when it has
// no code, and the orientation; OK hands back the choice, Cancel nothing.
TEST(PrinterSystem, PdfPropertiesOfferPaperAndOrientation)
{
    // Each row gives the starting settings, the paper text the dialog has to show first, what the
    // user does, and the settings afterwards. OK also fills in dmFields and the paper's length and
    // width. Those stay upright sizes in landscape: A5 comes back as 2100 long and 1480 wide with
    // orientation 2. dmCopies has to pass through untouched.
    const struct {
        const char* name;
        PrinterSettings start;
        const char* shownPaper;
        const char* choosePaper; // nullptr: leave the paper
        bool chooseLandscape;
        bool ok;
        PrinterSettings result;
    } rows[] = {
        {"A4 to A5 landscape",
         {.dmOrientation = 1, .dmPaperSize = DMPAPER_A4, .dmCopies = 2},
         "A4 (210 × 297 mm)",
         "A5 (148 × 210 mm)",
         true,
         true,
         {.dmFields = 0xF, .dmOrientation = 2, .dmPaperSize = DMPAPER_A5, .dmPaperLength = 2100, .dmPaperWidth = 1480,
          .dmCopies = 2}},
        {"a custom sheet kept, turned upright",
         {.dmOrientation = 2, .dmPaperSize = DMPAPER_USER, .dmPaperLength = 1480, .dmPaperWidth = 1005},
         "ユーザー定義サイズ (100.5 × 148 mm)",
         nullptr,
         false,
         true,
         {.dmFields = 0xF, .dmOrientation = 1, .dmPaperSize = DMPAPER_USER, .dmPaperLength = 1480,
          .dmPaperWidth = 1005}},
        {"cancelled",
         {.dmOrientation = 1, .dmPaperSize = DMPAPER_B5},
         "B5 (JIS) (182 × 257 mm)",
         "A3 (297 × 420 mm)",
         true,
         false,
         {.dmOrientation = 1, .dmPaperSize = DMPAPER_B5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // PromptSettings writes into its argument, so it gets a copy and the row stays as it was.
        PrinterSettings settings = row.start;
        // PromptSettings blocks while its modal dialog is open, so the user's part is queued
        // beforehand and runs from the dialog's own event loop. The references captured here stay
        // valid because the call returns only after that.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "PDF file のプロパティ");
            // findChild takes a combo box of any name, so a second one added to the dialog could
            // be found in place of the paper list.
            auto* paper = dialog->findChild<QComboBox*>();
            ASSERT_NE(paper, nullptr);
            EXPECT_EQ(paper->currentText(), QString::fromUtf8(row.shownPaper));
            if (row.choosePaper) {
                paper->setFocus();
                const int index = paper->findText(QString::fromUtf8(row.choosePaper));
                // Without this check a missing text would give index -1, which the key presses
                // below could never reach, and the loop would not end.
                ASSERT_GE(index, 0);
                // The list is moved one entry at a time with real key presses, so the dialog sees
                // the change as it would from a user and not as a call to setCurrentIndex.
                while (paper->currentIndex() != index)
                    QTest::keyClick(paper, paper->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
            }
            for (auto* button : dialog->findChildren<QRadioButton*>()) {
                // text() still contains the & of the shortcut, so the labels are compared with it.
                if (button->text() == (row.chooseLandscape ? "横(&L)" : "縦(&P)"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            for (auto* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == (row.ok ? "OK" : "キャンセル"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
            // The button should have closed the dialog. If it did not, closing it here lets
            // PromptSettings return, and the test fails instead of hanging.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->close();
            }
        });
        EXPECT_EQ(PrinterSystem::Instance().PromptSettings(nullptr, PdfPrinterName, settings), row.ok);
        // The cancelled row had already picked A3 and landscape in the dialog, so equality with
        // its start shows that nothing is written back before OK, dmFields included.
        EXPECT_EQ(settings, row.result);
    }
}
