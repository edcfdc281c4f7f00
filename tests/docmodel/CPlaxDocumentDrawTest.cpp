/*
 * Paints documents into a QImage and checks the result by single pixels or by counting a colour
 * along a row or column. Most tests set up a CPlaxDocument, let Paint run Draw through a mapped
 * Dc, and use Px and Py to turn document units into pixels. The printing test calls DrawContent
 * itself, because it needs the print and debug arguments, and the image test checks the size and
 * resolution GetDocImage gives. The tests share constants and helpers but no state.
 */
#include "DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxRectObject.h"
#include "platform/Dc.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The canvas: 400 x 400 pixels, 10 document units a pixel, y upward, showing x from -1500
// to 2500 and y from 1500 down to -2500. Document point (x, y) lands on pixel
// ((x + 1500) / 10, (1500 - y) / 10).
constexpr int kSide = 400;
// Left, top, right, bottom; the top is the larger y because y runs upward.
const CRect2 kRegion{-1500, 1500, 2500, -2500};
// No shape or picture below uses this colour, so counting it counts grid pixels alone.
const QRgb kGrid = qRgb(50, 100, 150);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Ten units share a pixel: x from -800 to -791 gives 70.
int Px(std::int32_t x) { return (x + 1500) / 10; }
int Py(std::int32_t y) { return (1500 - y) / 10; }

void MapCanvas(Dc& dc)
{
    // The mode comes first: in GDI the extents count only in a scalable mode. 4000 units map to
    // 400 pixels, and the negative viewport height turns y upward.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kSide * 10, kSide * 10);
    dc.SetViewportExt(kSide, -kSide);
}

QImage Paint(const CPlaxDocument& doc, std::int32_t lFlags = 0)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // Magenta is expected nowhere, so a white result proves that Draw painted the pixel.
    image.fill(Qt::magenta);
    Dc dc(image);
    MapCanvas(dc);
    doc.Draw(dc, CSize{kSide, kSide}, kRegion, lFlags);
    return image;
}

// A cell 1600 x 1000 around the centre: pixels 70 to 230 across, 100 to 200 down.
void SetUpCell(CPlaxDocument& doc)
{
    doc.ResetContent();
    doc.SetCellWidth(1600);
    doc.SetCellHeight(1000);
}

int CountInColumn(const QImage& image, int x, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixel(x, y) == colour;
    return n;
}

int CountInRow(const QImage& image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == colour;
    return n;
}

TEST(DocumentDraw, GridLinesAtTheirStepsWithSolidLinesThroughTheCentre)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetShowGrid(true);
    doc.SetGridSize(1000);
    const QImage image = Paint(doc);
    EXPECT_EQ(CountInColumn(image, Px(0), kGrid), kSide);
    EXPECT_EQ(CountInRow(image, Py(0), kGrid), kSide);
    // Dashed lines: more than 100 of the 400 pixels, yet fewer than the 395 a nearly solid line
    // would have.
    for (const std::int32_t x : {-1000, 1000, 2000}) {
        const int n = CountInColumn(image, Px(x), kGrid);
        EXPECT_GT(n, kSide / 4) << x;
        EXPECT_LT(n, kSide - 5) << x;
    }
    for (const std::int32_t y : {1000, -1000, -2000})
        EXPECT_GT(CountInRow(image, Py(y), kGrid), kSide / 4) << y;
    // Between the vertical lines a column meets the grid only where the horizontal ones at 1000,
    // 0, -1000 and -2000 cross it, so at most 4 pixels.
    for (const std::int32_t x : {-500, 500, 1500, 2200})
        EXPECT_LE(CountInColumn(image, Px(x), kGrid), 4) << x;
    EXPECT_EQ(image.pixel(Px(500), Py(500)), kWhite);

    // The flag wins over SetShowGrid(true).
    EXPECT_EQ(CountInColumn(Paint(doc, pdfNoGrid), Px(0), kGrid), 0);
    doc.SetShowGrid(false);
    EXPECT_EQ(CountInColumn(Paint(doc), Px(0), kGrid), 0);
}

TEST(DocumentDraw, NoGridForAStepOfZeroOrFinerThanAPixel)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetShowGrid(true);
    // A pixel is 10 units wide, so steps 1 and 5 would put several lines into one pixel; zero and
    // negative steps give no lines either.
    for (const std::int32_t lStep : {0, -100, 1, 5}) {
        doc.SetGridSize(lStep);
        const QImage image = Paint(doc);
        EXPECT_EQ(CountInColumn(image, Px(0), kGrid), 0) << lStep;
        EXPECT_EQ(image.pixel(10, 10), kWhite) << lStep;
    }
}

TEST(DocumentDraw, CellOutlineForEachShape)
{
    struct Case {
        std::int32_t lShape;
        DocValue vData;
        QRgb edgeMiddle;
        QRgb corner;
    };
    // Shape 0 has square corners. Shapes 1 and 2 touch the middle of each side but miss the
    // corner, and shape 3 with empty picture bytes draws no outline.
    const Case cases[] = {
        {0, 0, kBlack, kBlack},
        {1, 400, kBlack, kWhite},
        {2, 0, kBlack, kWhite},
        {3, QByteArray(), kWhite, kWhite},
    };
    for (const Case& c : cases) {
        CPlaxDocument doc;
        SetUpCell(doc);
        doc.SetCellShapeInfo(c.lShape, c.vData);
        const QImage image = Paint(doc);
        EXPECT_EQ(image.pixel(Px(-800), Py(0)), c.edgeMiddle) << c.lShape;
        EXPECT_EQ(image.pixel(Px(0), Py(500)), c.edgeMiddle) << c.lShape;
        EXPECT_EQ(image.pixel(Px(-800), Py(500)), c.corner) << c.lShape;
        EXPECT_EQ(image.pixel(Px(-900), Py(0)), kWhite) << c.lShape;
        EXPECT_EQ(Paint(doc, pdfNoSheetMarks).pixel(Px(-800), Py(0)), kWhite) << c.lShape;
    }
}

TEST(DocumentDraw, SheetBackgroundStretchedOverTheCell)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(255, 255, 0));
    CPlaxDocument doc;
    SetUpCell(doc);
    doc.SetSheetBackData(DocBytes::Bmp(picture));
    const QImage image = Paint(doc);
    // One colour per quarter shows that the picture is neither mirrored nor upside down. The
    // points lie 100 units in from the corners, well away from the seams.
    EXPECT_EQ(image.pixel(Px(-700), Py(400)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(Px(700), Py(400)), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(Px(-700), Py(-400)), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(Px(700), Py(-400)), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(Px(-850), Py(0)), kWhite);
    EXPECT_EQ(image.pixel(Px(-800), Py(0)), kBlack);

    const QImage plain = Paint(doc, pdfNoSheetMarks);
    EXPECT_EQ(plain.pixel(Px(-700), Py(400)), kWhite);
    EXPECT_EQ(Paint(doc, pdfNoGrid).pixel(Px(-700), Py(400)), qRgb(255, 0, 0));
}

TEST(DocumentDraw, CellShapePictureAtItsOwnSizeCentredOnTheCell)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    picture.setDotsPerMeterX(3780); // 96 dpi: 20 pixels are 529 units, 10 are 265
    picture.setDotsPerMeterY(3780);
    CPlaxDocument doc;
    SetUpCell(doc);
    doc.SetCellShapeInfo(3, DocBytes::Bmp(picture));
    const QImage image = Paint(doc);
    EXPECT_EQ(image.pixel(Px(0), Py(0)), qRgb(0, 128, 0));
    // Half of 529 by 265 is about 264 by 132, so (240, 110) is inside, while x = 300 and y = 160
    // are outside.
    EXPECT_EQ(image.pixel(Px(240), Py(110)), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(Px(300), Py(0)), kWhite);
    EXPECT_EQ(image.pixel(Px(0), Py(160)), kWhite);
    EXPECT_EQ(Paint(doc, pdfNoSheetMarks).pixel(Px(0), Py(0)), kWhite);

    // At twice the resolution the same physical size holds twice the pixels, all shown.
    QImage fine(40, 20, QImage::Format_RGB32);
    fine.fill(qRgb(0, 128, 0));
    // Only the last quarter is red, from about x = 132 on. Showing just the first 20 columns would
    // leave x = 200 green.
    for (int y = 0; y < 20; ++y)
        for (int x = 30; x < 40; ++x)
            fine.setPixel(x, y, qRgb(200, 0, 0));
    fine.setDotsPerMeterX(7560);
    fine.setDotsPerMeterY(7560);
    doc.SetCellShapeInfo(3, DocBytes::Bmp(fine));
    const QImage shown = Paint(doc);
    EXPECT_EQ(shown.pixel(Px(-200), Py(0)), qRgb(0, 128, 0));
    EXPECT_EQ(shown.pixel(Px(200), Py(0)), qRgb(200, 0, 0));
    EXPECT_EQ(shown.pixel(Px(300), Py(0)), kWhite);
}

TEST(DocumentDraw, PrintingLeavesOutTheScreenParts)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    CPlaxDocument doc;
    SetUpCell(doc);
    doc.SetSheetBackData(DocBytes::Bmp(picture));
    doc.SetShowGrid(true);
    doc.SetGridSize(1000);
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetVisible(true);
    rect->SetPrintable(true);
    rect->SetLeft(100);
    rect->SetTop(300);
    rect->SetWidth(300);
    rect->SetHeight(300);
    rect->SetBackColor(0x00FF00);
    doc.AddObject(rect);
    const CRect2 region = kRegion;
    for (const bool bDebug : {false, true}) {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        // White, because plain printing leaves the background unpainted and the checks below
        // expect white there.
        image.fill(Qt::white);
        {
            Dc dc(image);
            MapCanvas(dc);
            // The origin moves by 1500 units each way to pixel (150, 150), where Px and Py put
            // document point (0, 0).
            doc.DrawContent(dc, CPoint{1500, -1500}, CSize{}, true, bDebug, &region, 0);
        }
        // Document point (250, 150) is the middle of the rectangle, which prints with and without
        // bDebug.
        EXPECT_EQ(image.pixel(Px(250), Py(150)), qRgb(0, 255, 0)) << bDebug;
        EXPECT_EQ(image.pixel(Px(-700), Py(400)), bDebug ? qRgb(255, 0, 0) : kWhite) << bDebug;
        EXPECT_EQ(CountInColumn(image, Px(0), kGrid) > 0, bDebug) << bDebug;
    }
}

TEST(DocumentDraw, OddCellWidthRoundsTheHalfToEven)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(4001);
    doc.SetCellHeight(1000);
    // One unit a pixel and the centre at pixel 2500: the left edge 2500 - 2000.5 goes to the
    // even 500, the right one lies the whole width further.
    QImage image(5000, 20, QImage::Format_RGB32);
    Dc dc(image);
    doc.Draw(dc, CSize{5000, 20}, CRect2{-2500, 10, 2500, -10}, 0);
    EXPECT_EQ(image.pixel(500, 5), kBlack);
    EXPECT_EQ(image.pixel(499, 5), kWhite);
    // Rounding 4500.5 on its own would give the even 4500; 4501 shows that the right edge is 500
    // plus 4001.
    EXPECT_EQ(image.pixel(4501, 5), kBlack);
    EXPECT_EQ(image.pixel(4502, 5), kWhite);
}

TEST(DocumentImage, AnyResolutionWithAPixelSize)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(5000);
    doc.SetCellHeight(3000);
    const struct {
        // An inch is 0.0254 m: 350 / 0.0254 rounds to 13780. INT32_MAX would give about 8.5e10,
        // too large for an int, and a negative value is not recorded either.
        std::int32_t lResolution;
        int dotsPerMetre; // 0: not recorded, the bitmap keeps its own
    } rows[] = {{350, 13780}, {50000000, 1968503937}, {INT32_MAX, 0}, {-350, 0}};
    // The default depends on the platform, so it is taken from a fresh image.
    const int lOwn = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
    for (const auto& r : rows) {
        const QImage image = doc.GetDocImage(0x6F, r.lResolution, 40, 30);
        ASSERT_EQ(image.size(), QSize(40, 30)) << r.lResolution;
        EXPECT_EQ(image.dotsPerMeterX(), r.dotsPerMetre ? r.dotsPerMetre : lOwn) << r.lResolution;
        EXPECT_EQ(image.dotsPerMeterY(), r.dotsPerMetre ? r.dotsPerMetre : lOwn) << r.lResolution;
    }
}

} // namespace
