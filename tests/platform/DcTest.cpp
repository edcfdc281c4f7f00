/*
 * Draws through Dc into small in-memory images and checks the resulting pixels. A test sets a
 * mapping mode, extents and origins, which decide how logical units become pixels, then selects
 * pen and brush and draws. Tests that inspect drawn pixels end the block of the Dc that drew them
 * first, so its painting is over by then. The Dc refers to the caller's QImage instead of owning
 * one, so the image has to outlive it. DcSaver is tested as a scope guard around pen, brush and
 * clip.
 */
#include "platform/Dc.h"
#include "platform/DcSaver.h"
#include "platform/RuntimeError.h"
#include <QImage>
#include <QPainterPath>
#include <gtest/gtest.h>

namespace {

// Colours have red in the low byte and blue in the high one, the reverse of Qt's order, so they
// pass through Dc::ToRgb before being compared with a pixel.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The match is exact, with no tolerance for blended colours. An RGB32 pixel reads back with alpha
// 255, so ToRgb has to give an opaque value too.
bool Is(const QImage& image, int x, int y, std::uint32_t cr)
{
    return image.pixel(x, y) == Dc::ToRgb(cr);
}

// The label image's mapping: hundredths of a millimetre, y upward, the origin at the centre.
void SetLabelMapping(Dc& dc, int cx, int cy, int w, int h)
{
    // The mode goes first because changing it resets the extents. The negative viewport height
    // turns y upward.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(w, h);
    dc.SetViewportExt(cx, -cy);
    dc.SetViewportOrg(cx / 2, cy / 2);
}

} // namespace

TEST(DcTest, HeadlessScreenIs96DotsPerInch)
{
    EXPECT_EQ(Dc::ScreenDpiX(), 96);
    EXPECT_EQ(Dc::ScreenDpiY(), 96);
    QImage image = WhiteImage(4, 4);
    Dc dc(image);
    EXPECT_EQ(dc.LogPixelsX(), 96);
    // The address is compared: the context draws into the caller's image itself.
    EXPECT_EQ(dc.Image(), &image);
}

TEST(DcTest, IsotropicMappingKeepsTheSmallerScaleAndRoundsHalvesToEven)
{
    QImage image = WhiteImage(10, 10);
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(200, -100); // x would be 0.2, y 0.1: both take 0.1
    EXPECT_DOUBLE_EQ(dc.ScaleX(), 0.1);
    EXPECT_DOUBLE_EQ(dc.ScaleY(), -0.1);
    // Halves go to even below zero too: x of -25 gives -2.5 and becomes -2, and y of 25 under the
    // scale of -0.1 does the same.
    struct Row {
        QPoint lp, dp;
    } rows[] = {
        {{0, 0}, {0, 0}},     {{15, 0}, {2, 0}},   // 1.5 goes to 2
        {{25, 0}, {2, 0}},    {{35, -25}, {4, 2}}, // 2.5 goes to 2, 3.5 to 4
        {{-25, 25}, {-2, -2}}, {{1000, -500}, {100, 50}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(dc.LPtoDP(row.lp), row.dp) << row.lp.x() << "," << row.lp.y();
    // The window origin is subtracted before scaling and the viewport origin added after it.
    // Backwards, x of 7 gives (7 - 5) / 0.1 + 100 = 120, and y of 8 gives (8 - 5) / -0.1 = -30.
    dc.SetWindowOrg(100, 0);
    dc.SetViewportOrg(5, 5);
    EXPECT_EQ(dc.LPtoDP(100, 0), QPoint(5, 5));
    EXPECT_EQ(dc.DPtoLP(7, 5), QPoint(120, 0));
    EXPECT_EQ(dc.DPtoLP(5, 8), QPoint(100, -30));
}

TEST(DcTest, MappingModeChangeResetsExtentsAndZeroExtentsAreRefused)
{
    QImage image = WhiteImage(10, 10);
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    // The window extent is the divisor of the scale, so a zero must be turned down.
    EXPECT_FALSE(dc.SetWindowExt(0, 5));
    EXPECT_TRUE(dc.SetWindowExt(50, 50));
    // The 50 x 50 extent set above is dropped with the mode; in text mode one unit is one pixel.
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.WindowExt(), QSize(1, 1));
    EXPECT_EQ(dc.LPtoDP(3, 4), QPoint(3, 4));
}

TEST(DcTest, HimetricFollowsTheDeviceResolutionWithYUpward)
{
    QImage image = WhiteImage(10, 10);
    // An inch is 2540 units, so 254 dots per inch make 0.1 pixel a unit across and 508 make 0.2
    // down: 1000 units give 100 and 200 pixels. The two directions keep separate scales here.
    Dc dc(image, 254, 508);
    dc.SetMapMode(MM_HIMETRIC);
    EXPECT_EQ(dc.LPtoDP(1000, -1000), QPoint(100, 200));
    EXPECT_EQ(dc.DPtoLP(7, 0).x(), 70);
}

TEST(DcTest, ConversionBeyond32BitsRaisesOverflow)
{
    QImage image = WhiteImage(10, 10);
    Dc dc(image);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(1000, 1000);
    try {
        // At a scale of 1000 this gives 2147483000, which still fits 32 bits. The next call would
        // give 2147484000, past 2147483647, and has to raise before FAIL is reached.
        dc.LPtoDP(2147483, 0);
        dc.LPtoDP(2147484, 0);
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), errOverflow);
    }
}

// A rectangle and an ellipse at 350 dots per inch land where their document coordinates say.
TEST(DcTest, ShapesAt350DpiLandWithinOnePixel)
{
    const int W = 5600, H = 3600;
    // The size follows from the document's: 56 mm / 25.4 x 350 is 771.7 and 36 mm / 25.4 x 350 is
    // 496.1 pixels.
    const int cx = 772, cy = 496; // 350 dpi
    QImage image = WhiteImage(cx, cy);
    {
        Dc dc(image);
        SetLabelMapping(dc, cx, cy, W, H);
        // Without an outline, the pixels checked below show the fill alone.
        dc.SelectPen(Pen(PS_NULL, 0, 0));
        dc.SelectBrush(Brush::Solid(kRed));
        dc.Rectangle(-2000, 1000, 0, -1000);
        dc.Ellipse(500, 1500, 2500, -500);
    }
    // This is the horizontal scale, 0.13786, whereas isotropic mapping keeps the smaller vertical
    // one, 496 / 3600 = 0.13778. Over 2500 units they differ by 0.2 pixel, which the margins of
    // one to three pixels below absorb.
    const double s = double(cx) / W;
    auto px = [&](int x) { return int(std::lround(cx / 2 + x * s)); };
    auto py = [&](int y) { return int(std::lround(cy / 2 - y * s)); };
    // Rectangle: filled inside its edges, white one pixel outside.
    EXPECT_TRUE(Is(image, px(-1000), py(0), kRed));
    EXPECT_TRUE(Is(image, px(-2000) + 1, py(0), kRed));
    EXPECT_TRUE(Is(image, px(0) - 2, py(0), kRed));
    EXPECT_TRUE(Is(image, px(-2000) - 2, py(0), 0xFFFFFF));
    EXPECT_TRUE(Is(image, px(0) + 1, py(0), 0xFFFFFF));
    // With y upward, 1000 is the top edge: one pixel further down is inside it, while one pixel
    // below the edge at -1000 is already outside.
    EXPECT_TRUE(Is(image, px(-1000), py(1000) + 1, kRed));
    EXPECT_TRUE(Is(image, px(-1000), py(1000) - 2, 0xFFFFFF));
    EXPECT_TRUE(Is(image, px(-1000), py(-1000) + 1, 0xFFFFFF));
    // Ellipse: filled at the centre and just inside its extreme points, empty in the corners.
    EXPECT_TRUE(Is(image, px(1500), py(500), kRed));
    EXPECT_TRUE(Is(image, px(500) + 2, py(500), kRed));
    EXPECT_TRUE(Is(image, px(2500) - 2, py(500), kRed));
    EXPECT_TRUE(Is(image, px(1500), py(1500) + 2, kRed));
    EXPECT_TRUE(Is(image, px(500) + 3, py(1500) + 3, 0xFFFFFF));
    EXPECT_TRUE(Is(image, px(2500) - 3, py(-500) - 3, 0xFFFFFF));
}

TEST(DcTest, PenWidthFollowsTheMappingAndWidthZeroIsOnePixel)
{
    QImage image = WhiteImage(200, 100);
    {
        Dc dc(image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(100, -100); // one unit a pixel, y upward from the top edge
        dc.SelectBrush(Brush::Hollow());
        dc.SelectPen(Pen(PS_SOLID, 0, kBlue));
        const QPoint thin[] = {{10, -20}, {90, -20}};
        dc.Polyline(thin);
        // One unit is one pixel here, so this width should cover about nine rows.
        dc.SelectPen(Pen(PS_SOLID, 9, kBlue));
        const QPoint wide[] = {{10, -60}, {90, -60}};
        dc.Polyline(wide);
        // A patterned pen ignores the width.
        dc.SelectPen(Pen(PS_DASH, 9, kGreen));
        const QPoint dashed[] = {{100, -60}, {190, -60}};
        dc.Polyline(dashed);
        dc.SelectPen(Pen(PS_NULL, 9, kRed));
        const QPoint none[] = {{10, -90}, {90, -90}};
        dc.Polyline(none);
    }
    // Column 50 crosses both blue lines, told apart by rows above and below 40. Column 105 lies
    // beyond their end at 90, so it meets just the dashed one.
    int thinRows = 0, wideRows = 0, dashedRows = 0;
    for (int y = 0; y < 100; ++y) {
        thinRows += y < 40 && Is(image, 50, y, kBlue);
        wideRows += y >= 40 && Is(image, 50, y, kBlue);
        dashedRows += Is(image, 105, y, kGreen);
    }
    EXPECT_EQ(thinRows, 1);
    EXPECT_NEAR(wideRows, 9, 1);
    EXPECT_EQ(dashedRows, 1);
    int dashGaps = 0;
    for (int x = 100; x < 190; ++x)
        dashGaps += Is(image, x, 60, 0xFFFFFF);
    EXPECT_GT(dashGaps, 10);
    // The null pen was given a width and a colour, and must still leave no red on its row.
    for (int x = 0; x < 200; ++x)
        EXPECT_FALSE(Is(image, x, 90, kRed));
}

TEST(DcTest, PolygonUsesAlternateFillAndHollowBrushFillsNothing)
{
    QImage image = WhiteImage(100, 100);
    {
        Dc dc(image);
        dc.SelectPen(Pen(PS_NULL, 0, 0));
        dc.SelectBrush(Brush::Solid(kRed));
        // Two overlapping squares as one polygon: the overlap is outside under even-odd.
        const QPoint pts[] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}, {10, 10},
                              {30, 30}, {80, 30}, {80, 80}, {30, 80}, {30, 30}};
        // Each square returns to its first corner. The edge over to (30, 30) and the closing edge
        // back to (10, 10) therefore run along the same line and enclose nothing of their own.
        dc.Polygon(pts);
        dc.SelectBrush(Brush::Hollow());
        dc.SelectPen(Pen(PS_SOLID, 0, kBlue));
        // Hollow affects the inside alone: the edge at x = 85 is still drawn by the blue pen while
        // the middle stays white.
        dc.Rectangle(85, 85, 95, 95);
    }
    EXPECT_TRUE(Is(image, 20, 20, kRed));
    EXPECT_TRUE(Is(image, 45, 45, 0xFFFFFF));
    EXPECT_TRUE(Is(image, 70, 70, kRed));
    EXPECT_TRUE(Is(image, 90, 90, 0xFFFFFF));
    EXPECT_TRUE(Is(image, 85, 90, kBlue));
}

// Bars that share an edge in document units share it in pixels at any scale: no white seam
// between them and no overlap.
TEST(DcTest, AdjacentBarsMeetWithoutSeams)
{
    QImage image = WhiteImage(300, 20);
    {
        Dc dc(image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(2540, 2540);
        dc.SetViewportExt(350, -350);
        dc.SelectPen(Pen(PS_NULL, 0, 0));
        for (int i = 0; i < 40; ++i) {
            dc.SelectBrush(Brush::Solid(i % 2 ? kRed : kBlue));
            // A bar is 33 x 350 / 2540 = 4.55 pixels wide, so its edges fall between pixels.
            // Neighbours pass the same value for the shared edge, and it has to land on the same
            // pixel column for both.
            dc.Rectangle(i * 33, 0, (i + 1) * 33, -100);
        }
    }
    // The bars end at 181.9, cut to 181. The last column checked is 179, which leaves out the
    // right edge of the last bar.
    const int end = int(40 * 33 * 350 / 2540.0);
    for (int x = 0; x < end - 1; ++x)
        EXPECT_FALSE(Is(image, x, 5, 0xFFFFFF)) << x;
}

TEST(DcTest, FillRectAndRoundRect)
{
    QImage image = WhiteImage(100, 100);
    {
        Dc dc(image);
        // FillRect takes its brush as an argument and leaves out the right and bottom edges: pixel
        // 19 is filled, pixel 20 is not.
        dc.FillRect(10, 10, 20, 20, Brush::Solid(kGreen));
        dc.FillRect(30, 30, 40, 40, Brush::Hollow());
        dc.SelectPen(Pen(PS_NULL, 0, 0));
        dc.SelectBrush(Brush::Solid(kRed));
        // Corner ellipses of 20 x 20 give a radius of 10 around (60, 60). The pixel (51, 51) is
        // 12.7 away from there and stays white, while (70, 51) lies under the straight part of the
        // top edge.
        dc.RoundRect(50, 50, 90, 90, 20, 20);
    }
    EXPECT_TRUE(Is(image, 10, 10, kGreen));
    EXPECT_TRUE(Is(image, 19, 19, kGreen));
    EXPECT_TRUE(Is(image, 20, 20, 0xFFFFFF));
    EXPECT_TRUE(Is(image, 35, 35, 0xFFFFFF));
    EXPECT_TRUE(Is(image, 70, 70, kRed));
    EXPECT_TRUE(Is(image, 70, 51, kRed));
    EXPECT_TRUE(Is(image, 51, 51, 0xFFFFFF)); // the rounded corner
}

// A clip narrows what the caller allowed and the saver gives the caller its clip back.
TEST(DcTest, ClipIntersectsAndIsRestored)
{
    QImage image = WhiteImage(100, 100);
    {
        Dc dc(image);
        const QPoint callerClip[] = {{0, 0}, {50, 0}, {50, 100}, {0, 100}};
        dc.IntersectClipPolygon(callerClip);
        {
            DcSaver saver(dc);
            dc.IntersectClipEllipse(20, 20, 80, 80);
            dc.SelectPen(Pen(PS_NULL, 0, 0));
            // The fill covers the whole image, so the red that remains shows the clip: the ellipse
            // has centre (50, 50) and radius 30, cut off at x = 50 by the caller's polygon.
            dc.FillRect(0, 0, 100, 100, Brush::Solid(kRed));
        }
        EXPECT_TRUE(dc.HasClip());
        EXPECT_EQ(dc.CurrentPen(), Pen());
        // Again a fill wider than the clip. Blue at (10, 95) shows that the ellipse is gone, since
        // that point lies outside it, and white at (60, 95) shows that the polygon is back.
        dc.FillRect(0, 90, 100, 100, Brush::Solid(kBlue));
    }
    EXPECT_TRUE(Is(image, 45, 50, kRed));
    EXPECT_TRUE(Is(image, 60, 50, 0xFFFFFF)); // outside the caller's clip
    EXPECT_TRUE(Is(image, 22, 22, 0xFFFFFF)); // outside the ellipse
    EXPECT_TRUE(Is(image, 10, 95, kBlue));
    EXPECT_TRUE(Is(image, 60, 95, 0xFFFFFF)); // the caller's clip still holds
}

TEST(DcTest, SaverRestoresAfterAnError)
{
    QImage image = WhiteImage(10, 10);
    Dc dc(image);
    try {
        DcSaver saver(dc);
        dc.SelectPen(Pen(PS_DOT, 0, kRed));
        dc.SelectBrush(Brush::Hollow());
        const QPoint clip[] = {{0, 0}, {5, 0}, {5, 5}};
        dc.IntersectClipPolygon(clip);
        // The exception leaves the block through the saver's destructor, so the state is already
        // restored when the handler is entered.
        RaiseError(errOverflow);
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(dc.CurrentPen(), Pen());
    EXPECT_EQ(dc.CurrentBrush(), Brush());
    EXPECT_FALSE(dc.HasClip());
}

TEST(DcTest, StretchBltIsNearestNeighbourAndMirrors)
{
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixel(0, 0, Dc::ToRgb(kRed));
    src.setPixel(1, 0, Dc::ToRgb(kBlue));
    src.setPixel(0, 1, Dc::ToRgb(kGreen));
    src.setPixel(1, 1, Dc::ToRgb(0));
    QImage image = WhiteImage(60, 20);
    {
        Dc dc(image);
        dc.StretchBlt(0, 0, 20, 20, src, 0, 0, 2, 2);
        // A negative width runs leftward from x = 40, so the source's left column lands on the
        // right: blue at 25, red at 35.
        dc.StretchBlt(40, 0, -20, 20, src, 0, 0, 2, 2); // mirrored onto 20..40
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // Averaging neighbours would produce a fifth colour somewhere, so each pixel must be
            // one of the four source colours.
            const QRgb c = image.pixel(x, y);
            EXPECT_TRUE(c == Dc::ToRgb(kRed) || c == Dc::ToRgb(kBlue) || c == Dc::ToRgb(kGreen) || c == Dc::ToRgb(0))
                << x << "," << y;
        }
    EXPECT_TRUE(Is(image, 5, 5, kRed));
    EXPECT_TRUE(Is(image, 15, 5, kBlue));
    EXPECT_TRUE(Is(image, 5, 15, kGreen));
    EXPECT_TRUE(Is(image, 25, 5, kBlue));
    EXPECT_TRUE(Is(image, 35, 5, kRed));
}

TEST(DcTest, HalftoneShrinkAveragesWhatItEliminates)
{
    // One-pixel black columns at 1, 5, ..., 17 of a white 40 x 8 bitmap shrunk fourfold: each
    // group of four source columns holding a line gives a pixel a quarter dark, the others stay
    // white, mirrored or not. Dropping columns would have lost every line or kept it whole.
    QImage src = WhiteImage(40, 8);
    for (int x = 1; x < 20; x += 4)
        for (int y = 0; y < 8; ++y)
            src.setPixel(x, y, Dc::ToRgb(0));
    for (const bool bMirror : {false, true}) {
        QImage image = WhiteImage(10, 2);
        {
            Dc dc(image);
            // The setter returns the mode it replaces, which shows that COLORONCOLOR is what a new
            // context starts with.
            EXPECT_EQ(dc.SetStretchBltMode(HALFTONE), COLORONCOLOR);
            dc.StretchBlt(bMirror ? 10 : 0, 0, bMirror ? -10 : 10, 2, src, 0, 0, 40, 8);
        }
        for (int x = 0; x < 10; ++x) {
            // The lines fall in the first five groups of four columns, so they darken pixels 0 to
            // 4, or 5 to 9 when mirrored. One black column in four leaves 255 x 3 / 4 = 191, which
            // is BF in each channel.
            const bool bLine = bMirror ? x >= 5 : x < 5;
            EXPECT_TRUE(Is(image, x, 1, bLine ? 0xBFBFBF : 0xFFFFFF)) << bMirror << " column " << x;
        }
    }
}

TEST(DcTest, StretchBltFromAContextTakesItsLogicalUnits)
{
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(Dc::ToRgb(kBlue));
    glyph.setPixel(0, 0, Dc::ToRgb(kRed));
    Dc source(glyph);
    source.SetMapMode(MM_ISOTROPIC);
    source.SetWindowExt(100, 100);
    source.SetViewportExt(4, -4); // 25 units a pixel, y upward
    QImage image = WhiteImage(8, 8);
    {
        Dc dc(image);
        // The source rectangle is in the source's units: 100 by -100 runs down from its top edge
        // and covers all 4 x 4 pixels. Each one doubles in size, so the red corner fills pixels 0
        // and 1 both ways.
        dc.StretchBlt(0, 0, 8, 8, source, 0, 0, 100, -100);
    }
    EXPECT_TRUE(Is(image, 0, 0, kRed));
    EXPECT_TRUE(Is(image, 1, 1, kRed));
    EXPECT_TRUE(Is(image, 2, 2, kBlue));
}

TEST(DcTest, EllipseFarLargerThanTheDeviceFillsWhatItCovers)
{
    // Rectangles in device pixels (text mapping): one covering the whole bitmap many times
    // over, one whose outline crosses it; each must look as the painter itself draws it.
    const QRect cases[] = {{-20000, -30000, 40100, 60100}, {-10, -10, 120, 120}};
    for (const QRect& rc : cases) {
        QImage ours = WhiteImage(100, 100);
        {
            Dc dc(ours);
            const QPoint leftHalf[] = {{0, 0}, {50, 0}, {50, 100}, {0, 100}};
            dc.IntersectClipPolygon(leftHalf);
            dc.SelectPen(Pen(PS_NULL, 0, 0));
            dc.SelectBrush(Brush::Solid(kRed));
            // Right and bottom are computed from the width and height because QRect::right() and
            // bottom() lie one less than left plus width and top plus height.
            dc.Ellipse(rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height());
        }
        QImage painter = WhiteImage(100, 100);
        {
            QPainter p(&painter);
            // The same left half as the polygon clip above, so the comparison also requires a huge
            // ellipse to respect the clip.
            p.setClipRect(0, 0, 50, 100);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(Dc::ToRgb(kRed)));
            p.drawEllipse(QRectF(rc));
        }
        EXPECT_EQ(ours, painter) << rc.width();
    }
    QImage hollow = WhiteImage(100, 100);
    {
        Dc dc(hollow);
        dc.SelectBrush(Brush::Hollow());
        // The outline passes far outside the bitmap and the brush fills nothing, so the image must
        // stay white although the ellipse covers it.
        dc.Ellipse(-20000, -30000, 20100, 30100);
    }
    EXPECT_EQ(hollow, WhiteImage(100, 100));
}
