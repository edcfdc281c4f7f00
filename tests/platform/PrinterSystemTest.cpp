#include "platform/PrinterSystem.h"
#include <QPrinter>
#include <gtest/gtest.h>

TEST(PrinterSystem, AlwaysOffersThePdfPrinter)
{
    const PrinterSystem& system = PrinterSystem::Instance();
    const QStringList names = system.PrinterNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.back(), PdfPrinterName);
    EXPECT_TRUE(names.contains(system.DefaultPrinterName()));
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

    PrinterSettings merged = *settings;
    EXPECT_TRUE(PrinterSystem::Instance().MergeSettings(PdfPrinterName, merged));
    EXPECT_EQ(merged, *settings);
}

TEST(PrinterSystem, AnUnknownPrinterHasNoSettingsAndNoJob)
{
    const PrinterSystem& system = PrinterSystem::Instance();
    const QString unknown = "no such printer";
    EXPECT_FALSE(system.CurrentSettings(unknown));
    PrinterSettings settings{.dmOrientation = 1, .dmPaperSize = DMPAPER_A4, .dmCopies = 1, .dmPrintQuality = 300};
    EXPECT_FALSE(system.MergeSettings(unknown, settings));
    EXPECT_EQ(system.CreatePrinter(unknown, settings), nullptr);
}

TEST(PrinterSystem, PdfJobIsMadeFromTheSettings)
{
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
        PrinterSystem::SetPdfOutputPath(path);
        const auto printer = PrinterSystem::Instance().CreatePrinter(PdfPrinterName, r.settings);
        ASSERT_NE(printer, nullptr) << r.name;
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat) << r.name;
        EXPECT_EQ(printer->outputFileName(), path) << r.name;
        EXPECT_EQ(printer->copyCount(), r.settings.dmCopies) << r.name;
        EXPECT_EQ(printer->resolution(), r.settings.dmPrintQuality) << r.name;
        const QSizeF paper = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
        EXPECT_NEAR(paper.width(), r.widthMm, 0.05) << r.name;
        EXPECT_NEAR(paper.height(), r.heightMm, 0.05) << r.name;
        // A file has no unprintable edge.
        const QPageLayout layout = printer->pageLayout();
        EXPECT_EQ(layout.paintRect(QPageLayout::Millimeter), layout.fullRect(QPageLayout::Millimeter)) << r.name;
    }
}
