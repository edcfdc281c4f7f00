#include "platform/CPrintInfo.h"
#include "support/PdfFile.h"
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The whole road from a document's sheet to a printed page, on the PDF printer.
TEST(CPrintInfoPdf, PrinterDcPrintsOnTheSheetsPaper)
{
    const struct {
        std::int32_t width, height;
    } sheets[] = {
        {21000, 29700}, {29700, 21000}, {18200, 25700}, {36400, 25700}, {10000, 14800}, {12000, 8000}, {9100, 5500},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CPrintInfo pi;
    pi.SetPrinterName(PdfPrinterName);
    for (const auto& sheet : sheets) {
        const QString name = QString("%1x%2").arg(sheet.width).arg(sheet.height);
        const QString path = folder.filePath(name + ".pdf");
        PrinterSystem::SetPdfOutputPath(path);
        pi.SetPaperSize(sheet.width, sheet.height);
        // As printing does: the orientation follows the sheet's proportions.
        pi.SetOrientation(sheet.height < sheet.width ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        pi.SetCopies(2);

        const auto pdc = pi.CreatePrinterDC();
        ASSERT_NE(pdc, nullptr) << name.toStdString();
        EXPECT_EQ(pdc->Printer().copyCount(), 2);
        pi.SetCopies(1); // the job keeps the copy of the settings it was made from
        EXPECT_EQ(pdc->Printer().copyCount(), 2);
        ASSERT_TRUE(pdc->StartDoc(name));
        ASSERT_TRUE(pdc->StartPage());
        ASSERT_TRUE(pdc->EndPage());
        ASSERT_TRUE(pdc->EndDoc());

        const QSizeF page = PdfPageSizeMm(path);
        EXPECT_NEAR(page.width(), sheet.width / 100.0, 0.4) << name.toStdString();
        EXPECT_NEAR(page.height(), sheet.height / 100.0, 0.4) << name.toStdString();
    }
}
