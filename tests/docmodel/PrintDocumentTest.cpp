#include "platform/CPrintInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "support/LabelSheet.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// Printing goes to the PDF printer and is read back from the file.
namespace {

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("print.pdf");
        PrinterSystem::SetPdfOutputPath(path);
        pi.SetPrinterName(PdfPrinterName);
    }

    void MakeSheet(const Sheet& sheet)
    {
        MakeLabelSheet(doc, sheet);
        pi.SetPaperSize(sheet.lPaperWidth, sheet.lPaperHeight);
    }

    void ExpectLabels(int page, const std::vector<Cell>& cells, const CPoint& ptOffset = {0, 0})
    {
        ::ExpectLabels(path, doc, page, cells, ptOffset);
    }

    bool PrintRun(std::int32_t lStart, std::int16_t nCount, const CPoint& ptOffset = {0, 0})
    {
        pi.SetCopies(nCount);
        return doc.PrintDocumentCell(pi, lStart, ptOffset);
    }

    QTemporaryDir folder;
    QString path;
    CPlaxDocument doc;
    CPrintInfo pi;
};

} // namespace

TEST_F(PrintDocumentTest, SheetHasTheLabelInEveryCell)
{
    MakeSheet(Sheet{21000, 29700, 2, 3});
    ASSERT_TRUE(doc.PrintDocument(pi, {0, 0}));
    EXPECT_EQ(pi.Orientation(), DMORIENT_PORTRAIT);
    ASSERT_EQ(PdfPageCount(path), 1);
    ExpectLabels(1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}});
}

TEST_F(PrintDocumentTest, AdjustmentMovesEveryLabel)
{
    const CPoint ptOffset{100, -200}; // 1 mm right, 2 mm down
    MakeSheet(kPortrait2x2);
    ASSERT_TRUE(doc.PrintDocument(pi, ptOffset));
    ExpectLabels(1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, ptOffset);

    MakeSheet(kLandscape4x3);
    ASSERT_TRUE(PrintRun(1, 2, ptOffset));
    ExpectLabels(1, {{0, 2}, {0, 1}}, ptOffset);
}

TEST_F(PrintDocumentTest, RunsFillCellsInSheetOrderAndTurnThePageWhenFull)
{
    const struct {
        const char* name;
        Sheet sheet;
        std::int32_t lStart;
        std::int16_t nCount;
        std::vector<std::vector<Cell>> pages;
    } runs[] = {
        {"portrait, into a second sheet", kPortrait2x5, 9, 4, {{{0, 4}, {1, 4}}, {{0, 0}, {1, 0}}}},
        {"portrait, ending on the last cell", kPortrait2x2, 3, 2, {{{0, 1}, {1, 1}}}},
        {"portrait, two full sheets", kPortrait2x2, 1, 8, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
        {"landscape, columns from the bottom up", kLandscape4x3, 1, 4, {{{0, 2}, {0, 1}, {0, 0}, {1, 2}}}},
        {"landscape, into a second sheet", kLandscape4x3, 11, 3, {{{3, 1}, {3, 0}}, {{0, 2}}}},
        {"landscape, ending on the last cell", kLandscape4x3, 12, 1, {{{3, 0}}}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        MakeSheet(run.sheet);
        ASSERT_TRUE(PrintRun(run.lStart, run.nCount));
        EXPECT_EQ(pi.Copies(), 1);
        EXPECT_EQ(pi.Orientation(), run.sheet.lPaperHeight < run.sheet.lPaperWidth ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
        ASSERT_EQ(PdfPageCount(path), int(run.pages.size()));
        for (std::size_t p = 0; p < run.pages.size(); ++p)
            ExpectLabels(int(p) + 1, run.pages[p]);
    }
}

// A run that could never reach its last label, a printer that cannot be opened or a file
// that cannot be written prints nothing, says so, and leaves an earlier file as it was.
TEST_F(PrintDocumentTest, FailedJobsPrintNothingAndSaySo)
{
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier job");
    }
    const auto earlierIsWhole = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "earlier job";
    };
    const struct {
        const char* name;
        std::int32_t lCountH;
        std::int32_t lStart;
        std::int16_t nCount;
    } refused[] = {
        {"no labels", 2, 1, 0},
        {"a negative count", 2, 1, -3},
        {"start cell 0", 2, 0, 1},
        {"start cell beyond the sheet", 2, 5, 1},
        {"no cells across", 0, 1, 1},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        MakeSheet(kPortrait2x2);
        doc.SetCellCountH(row.lCountH);
        EXPECT_FALSE(PrintRun(row.lStart, row.nCount));
        EXPECT_TRUE(earlierIsWhole());
    }

    // Cells so far apart that the second lies outside the coordinates.
    MakeSheet(kPortrait2x2);
    doc.SetCellSpacingH(2147480000);
    EXPECT_FALSE(doc.PrintDocument(pi, {0, 0}));
    EXPECT_FALSE(PrintRun(1, 2));
    EXPECT_TRUE(earlierIsWhole());

    MakeSheet(kPortrait2x2);
    PrinterSystem::SetPdfOutputPath(folder.filePath("missing folder/print.pdf"));
    EXPECT_FALSE(doc.PrintDocument(pi, {0, 0}));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing folder/print.pdf")));
    // The file is what failed, so the system's reason is left to show.
    EXPECT_EQ(doc.ErrMsg(), QStringLiteral("指定されたファイルまたはフォルダーが見つかりません。"));

    pi.SetPrinterName(QStringLiteral("no-such-printer"));
    EXPECT_FALSE(doc.PrintDocument(pi, {0, 0}));
    EXPECT_EQ(doc.ErrMsg(), QString());
    EXPECT_FALSE(PrintRun(1, 1));
}

// A sheet of more cells than a 32-bit count holds still starts its run where it is asked to.
TEST_F(PrintDocumentTest, RunOnASheetOfBillionsOfCellsStartsAtItsCell)
{
    MakeSheet(kPortrait2x2);
    doc.SetCellCountH(65536);
    doc.SetCellCountV(65536);
    ASSERT_TRUE(PrintRun(1, 1));
    ExpectLabels(1, {{0, 0}});
}

// The PDF printer makes no copies of its own, so each copy is a sheet of its own in the file.
TEST_F(PrintDocumentTest, SheetIsPrintedOnceForEveryCopy)
{
    MakeSheet(kPortrait2x2);
    pi.SetCopies(3);
    ASSERT_TRUE(doc.PrintDocument(pi, {0, 0}));
    ASSERT_EQ(PdfPageCount(path), 3);
    for (int page = 1; page <= 3; ++page)
        ExpectLabels(page, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}
