#include "dialogs/CPrintInfo.h"
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxRectObject.h"
#include "support/PdfFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

// Printing goes to the PDF printer and is read back with poppler at 254 dots per inch, where
// one pixel is a tenth of a millimetre measured from the paper's top-left corner.
namespace {

struct Sheet {
    std::int32_t lPaperWidth, lPaperHeight;
    std::int32_t lCountH, lCountV;
};

// The sheet's cells: 80 x 40 mm, 15 mm from the left edge and 20 mm from the top, 5 mm and
// 7 mm apart.
constexpr std::int32_t kLeftMargin = 1500, kTopMargin = 2000;
constexpr std::int32_t kCellWidth = 8000, kCellHeight = 4000;
constexpr std::int32_t kSpacingH = 500, kSpacingV = 700;
constexpr std::int32_t kMarkSide = 300;

constexpr Sheet kPortrait2x2{21000, 29700, 2, 2};
constexpr Sheet kPortrait2x5{21000, 29700, 2, 5};
constexpr Sheet kLandscape4x3{36400, 25700, 4, 3};

struct Cell {
    std::int32_t lColumn, lRow;
    bool operator==(const Cell&) const = default;
};

std::shared_ptr<CPlaxRectObject> Square(std::int32_t lLeft, std::int32_t lTop, std::int32_t lSide, bool bPrintable)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetWidth(lSide);
    rect->SetHeight(lSide);
    rect->SetLeft(lLeft);
    rect->SetTop(lTop);
    rect->SetBackColor(0x000000);
    rect->SetEdgeColor(0x000000);
    rect->SetVisible(true);
    rect->SetPrintable(bPrintable);
    return rect;
}

// The bounding boxes of the dark areas of a page, each found by filling from its first pixel.
std::vector<QRect> DarkAreas(const QImage& page)
{
    const QImage img = page.convertToFormat(QImage::Format_Grayscale8);
    const int w = img.width(), h = img.height();
    std::vector<bool> seen(std::size_t(w) * h);
    const auto dark = [&](int x, int y) { return img.constScanLine(y)[x] < 128; };
    std::vector<QRect> areas;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[std::size_t(y) * w + x] || !dark(x, y))
                continue;
            QRect box(x, y, 1, 1);
            stack.push_back({x, y});
            seen[std::size_t(y) * w + x] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h || seen[std::size_t(q.y()) * w + q.x()]
                        || !dark(q.x(), q.y()))
                        continue;
                    seen[std::size_t(q.y()) * w + q.x()] = true;
                    stack.push_back(q);
                }
            }
            areas.push_back(box);
        }
    return areas;
}

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath("print.pdf");
        PrinterSystem::SetPdfOutputPath(path);
        pi.SetPrinterName(PdfPrinterName);
    }

    // A label with a small printable square at the cell's centre and a larger one beside it
    // that shows on screen only.
    void MakeSheet(const Sheet& sheet)
    {
        doc.ResetContent();
        doc.SetPaperWidth(sheet.lPaperWidth);
        doc.SetPaperHeight(sheet.lPaperHeight);
        doc.SetLeftMargin(kLeftMargin);
        doc.SetTopMargin(kTopMargin);
        doc.SetCellWidth(kCellWidth);
        doc.SetCellHeight(kCellHeight);
        doc.SetCellSpacingH(kSpacingH);
        doc.SetCellSpacingV(kSpacingV);
        doc.SetCellCountH(sheet.lCountH);
        doc.SetCellCountV(sheet.lCountV);
        doc.AddObject(Square(-kMarkSide / 2, kMarkSide / 2, kMarkSide, true));
        doc.AddObject(Square(1500, 1500, 800, false));
        pi.SetPaperSize(sheet.lPaperWidth, sheet.lPaperHeight);
    }

    // The centres of the printed squares on a page must be the centres of these cells, moved
    // by ptOffset; every square is the printable one.
    void ExpectLabels(int page, const std::vector<Cell>& cells, const CPoint& ptOffset = {0, 0})
    {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const QImage image = RenderPdfPage(path, page, 254);
        ASSERT_FALSE(image.isNull());
        EXPECT_NEAR(image.width(), doc.PaperWidth() / 10, 2);
        EXPECT_NEAR(image.height(), doc.PaperHeight() / 10, 2);
        std::vector<QRect> areas = DarkAreas(image);
        ASSERT_EQ(areas.size(), cells.size());
        std::vector<bool> matched(cells.size());
        for (const QRect& area : areas) {
            EXPECT_NEAR(area.width(), kMarkSide / 10, 2);
            EXPECT_NEAR(area.height(), kMarkSide / 10, 2);
            const double cx = area.left() + area.width() / 2.0, cy = area.top() + area.height() / 2.0;
            bool found = false;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const double ex = (ptOffset.X + kLeftMargin + kCellWidth / 2
                                   + cells[k].lColumn * (kCellWidth + kSpacingH)) / 10.0;
                const double ey = (-ptOffset.Y + kTopMargin + kCellHeight / 2
                                   + cells[k].lRow * (kCellHeight + kSpacingV)) / 10.0;
                if (!matched[k] && std::abs(cx - ex) <= 1.5 && std::abs(cy - ey) <= 1.5) {
                    matched[k] = found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "a square at (" << cx << ", " << cy << ") in no expected cell";
        }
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

    pi.SetPrinterName(QStringLiteral("no-such-printer"));
    EXPECT_FALSE(doc.PrintDocument(pi, {0, 0}));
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
