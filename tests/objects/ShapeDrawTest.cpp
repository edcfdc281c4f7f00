#include "docmodel/ColorValue.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/DrawGradient.h"
#include "platform/DcSaver.h"
#include "tests/objects/LabelImage.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

template <class T>
void Place(T& obj, std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h)
{
    obj.SetLeft(l);
    obj.SetTop(t);
    obj.SetWidth(w);
    obj.SetHeight(h);
    obj.SetVisible(true);
}

QRgb Rgb(std::uint32_t cr) { return Dc::ToRgb(cr); }

} // namespace

TEST(ShapeDrawTest, RectangleAndEllipseLandWhereTheirCoordinatesSay)
{
    LabelImage label(10000, 6000);
    CPlaxRectObject rect;
    Place(rect, -4000, 2000, 3000, 2000);
    rect.SetBackColor(kRed);
    rect.SetEdgeColor(kBlue);
    CPlaxEllipseObject ellipse;
    Place(ellipse, 1000, 2000, 3000, 2000);
    ellipse.SetBackColor(kGreen);
    ellipse.SetEdgeColor(kBlue);
    rect.Draw(label.dc(), label.off());
    ellipse.Draw(label.dc(), label.off());

    // Rectangle: fill at the centre, outline on every edge, white just outside.
    EXPECT_EQ(label.At(-2500, 1000), Rgb(kRed));
    const QPoint tl = label.Pixel(-4000, 2000);
    const QPoint br = label.Pixel(-1000, 0);
    const int midY = (tl.y() + br.y()) / 2, midX = (tl.x() + br.x()) / 2;
    EXPECT_TRUE(label.NearX(tl.x(), midY, kBlue));
    EXPECT_TRUE(label.NearX(br.x(), midY, kBlue));
    EXPECT_EQ(label.AtPixel(midX, tl.y()), Rgb(kBlue));
    EXPECT_EQ(label.AtPixel(midX, br.y()), Rgb(kBlue));
    EXPECT_EQ(label.AtPixel(tl.x() + 4, midY), Rgb(kRed));
    EXPECT_EQ(label.AtPixel(tl.x() - 4, midY), Rgb(kWhite));
    EXPECT_EQ(label.AtPixel(br.x() + 4, midY), Rgb(kWhite));

    // Ellipse: fill at the centre, outline at its extreme points, corners of its box empty.
    EXPECT_EQ(label.At(2500, 1000), Rgb(kGreen));
    const QPoint etl = label.Pixel(1000, 2000);
    const QPoint ebr = label.Pixel(4000, 0);
    const int eMidY = (etl.y() + ebr.y()) / 2;
    EXPECT_TRUE(label.NearX(etl.x(), eMidY, kBlue));
    EXPECT_TRUE(label.NearX(ebr.x(), eMidY, kBlue));
    EXPECT_EQ(label.AtPixel(etl.x() + 4, eMidY), Rgb(kGreen));
    EXPECT_EQ(label.AtPixel(etl.x() + 5, etl.y() + 5), Rgb(kWhite));
    EXPECT_EQ(label.AtPixel(ebr.x() - 5, ebr.y() - 5), Rgb(kWhite));
}

TEST(ShapeDrawTest, NewRectangleHasABlackQuarterMillimetreOutlineAndNoFill)
{
    LabelImage label(6000, 6000);
    CPlaxRectObject rect;
    Place(rect, -2000, 2000, 4000, 4000);
    rect.Draw(label.dc(), label.off());
    EXPECT_EQ(label.At(0, 0), Rgb(kWhite));
    const QPoint left = label.Pixel(-2000, 0);
    int black = 0;
    for (int x = left.x() - 5; x <= left.x() + 5; ++x)
        black += label.AtPixel(x, left.y()) == Rgb(kBlack);
    EXPECT_NEAR(black, 25 * 350 / 2540.0, 1); // 3.4 pixels
}

TEST(ShapeDrawTest, FillSwitchedOffKeepsItsColourForLater)
{
    CPlaxRectObject rect;
    Place(rect, -2000, 2000, 4000, 4000);
    rect.SetBackColor(static_cast<std::int32_t>(0xFF0000FFu));
    {
        LabelImage label(6000, 6000);
        rect.Draw(label.dc(), label.off());
        EXPECT_EQ(label.At(0, 0), Rgb(kWhite));
    }
    rect.SetBackColor(rect.BackColor() & 0xFFFFFF);
    LabelImage label(6000, 6000);
    rect.Draw(label.dc(), label.off());
    EXPECT_EQ(label.At(0, 0), Rgb(kRed));
}

TEST(ShapeDrawTest, NoOutlineColourAndNoOutlineStyleDrawNoOutline)
{
    for (const bool bNoColour : {true, false}) {
        CPlaxEllipseObject ellipse;
        Place(ellipse, -2000, 2000, 4000, 4000);
        if (bNoColour)
            ellipse.SetEdgeColor(static_cast<std::int32_t>(0xFF000000u));
        else
            ellipse.SetLineType(PS_NULL);
        LabelImage label(6000, 6000);
        ellipse.Draw(label.dc(), label.off());
        const QImage& image = label.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), Rgb(kWhite)) << x << "," << y;
    }
}

// On screen the visible objects draw with their handles; on the printer the printable ones
// without; a drag shows the blue outline instead of the handles.
TEST(ShapeDrawTest, ScreenPrinterHandlesAndDragOutline)
{
    struct Row {
        const char* what;
        bool bVisible, bPrintable, bSelected, bDragging, bPrint;
        std::int32_t lFlags;
        bool bBody, bHandles, bOutline;
    } rows[] = {
        {"visible on screen", true, false, false, false, false, 0, true, false, false},
        {"hidden on screen", false, true, true, false, false, 0, false, false, false},
        {"hidden but printable, printed", false, true, true, false, true, 0, true, false, false},
        {"visible, not printable, printed", true, false, false, false, true, 0, false, false, false},
        {"selected on screen", true, false, true, false, false, 0, true, true, false},
        {"selected, no handles flag", true, false, true, false, false, 8, true, false, false},
        {"dragged", true, false, true, true, false, 8, true, false, true},
    };
    for (const Row& r : rows) {
        LabelImage label(6000, 6000);
        g_HandleSize = label.dc().DPtoLP(7, 0).x() - label.dc().DPtoLP(0, 0).x();
        CPlaxRectObject rect;
        Place(rect, -2000, 2000, 4000, 4000);
        rect.SetBackColor(kRed);
        rect.SetEdgeColor(kGreen);
        rect.SetVisible(r.bVisible);
        rect.SetPrintable(r.bPrintable);
        rect.SetShowResizeBox(r.bSelected);
        if (r.bDragging) {
            rect.DragStart(nullptr, 0, 0, 1, 0);
            rect.DragMouseMove(nullptr, 500, 0, CRect2{});
        }
        rect.Draw(label.dc(), label.off(), nullptr, r.bPrint, false, r.lFlags);
        EXPECT_EQ(label.At(0, 0) == Rgb(kRed), r.bBody) << r.what;
        // The handle square at the right middle reaches 3 pixels outside the box.
        const QPoint right = label.Pixel(2000, 0);
        EXPECT_EQ(label.AtPixel(right.x() + 2, right.y()) == Rgb(kBlue), r.bHandles) << r.what;
        // The drag outline is the box moved right by 500.
        const QPoint moved = label.Pixel(2500, 0);
        EXPECT_EQ(label.NearX(moved.x(), moved.y() + 10, kBlue), r.bOutline) << r.what;
    }
    g_HandleSize = 7;
}

// A box whose coordinates overflow while drawing is left out; the rest of the label draws and
// the context keeps its state.
TEST(ShapeDrawTest, OverflowingBoxIsLeftOutOfTheRepaint)
{
    LabelImage label(6000, 6000);
    CPlaxRectObject far;
    Place(far, 2147480000, 1000, 1000, 1000);
    far.SetBackColor(kRed);
    CPlaxRectObject near;
    Place(near, -1000, 1000, 2000, 2000);
    near.SetBackColor(kGreen);
    label.dc().SelectPen(Pen(PS_DOT, 0, kBlue));
    ASSERT_NO_THROW(far.Draw(label.dc(), label.off()));
    near.Draw(label.dc(), label.off());
    EXPECT_EQ(label.At(0, 0), Rgb(kGreen));
    EXPECT_EQ(label.dc().CurrentPen(), Pen(PS_DOT, 0, kBlue));
}

// A gradient clips itself to the shape and gives the caller's clip back unchanged.
TEST(ShapeDrawTest, GradientKeepsTheCallersClip)
{
    LabelImage label(6000, 6000);
    Dc& dc = label.dc();
    const QPoint mid = label.Pixel(0, 0);
    const QPoint leftHalf[] = {{0, 0}, {mid.x(), 0}, {mid.x(), label.image().height()}, {0, label.image().height()}};
    dc.IntersectClipPolygon(leftHalf);
    CPlaxEllipseObject ellipse;
    Place(ellipse, -2000, 2000, 4000, 4000);
    ellipse.SetLineType(PS_NULL);
    ellipse.SetBackColor(cfGradient);
    ellipse.SetBackGraColor1(kRed);
    ellipse.SetBackGraColor2(kRed);
    ellipse.Draw(dc, label.off());
    EXPECT_TRUE(dc.HasClip());
    dc.FillRect(-3000 + label.off().X, -2500 + label.off().Y, 3000 + label.off().X, -2800 + label.off().Y,
                Brush::Solid(kBlue));
    EXPECT_EQ(label.At(-1000, 0), Rgb(kRed));
    EXPECT_EQ(label.At(1000, 0), Rgb(kWhite));        // outside the caller's clip
    EXPECT_EQ(label.At(-1950, 1950), Rgb(kWhite));    // outside the ellipse
    EXPECT_EQ(label.At(-2500, -2600), Rgb(kBlue));
    EXPECT_EQ(label.At(2500, -2600), Rgb(kWhite));    // the caller's clip still holds
}

namespace {

// Where band j of n = 4 shows on an unturned box, as fractions u (from the left edge) and v
// (down from the top edge); j < 0 where the band shows nowhere along the sampled line.
using BandSpot = std::function<std::pair<double, double>(int j)>;

struct PatternRow {
    int pattern;
    BandSpot spot;
    int firstVisible;
};

const PatternRow kPatterns[] = {
    {0, [](int j) { return std::pair{0.5, (j + 0.5) / 4}; }, 0},
    {1, [](int j) { return std::pair{(j + 0.5) / 4, 0.5}; }, 0},
    {2, [](int j) { return std::pair{(2 * j + 1) / 8.0, (2 * j + 1) / 8.0}; }, 0},
    {3, [](int j) { const double d = (2 * (4 - j) - 1) / 4.0 - 1; return std::pair{0.5 + d / 2, 0.5 - d / 2}; }, 0},
    {4, [](int j) { return std::pair{0.5 + 1.5 * (3.5 - j) / 8, 0.5}; }, 1},
    {5, [](int j) { return std::pair{0.5, 0.5 - (3.5 - j) / 8}; }, 0},
    {6, [](int j) { return std::pair{0.5 - (3.5 - j) / 8, 0.5}; }, 0},
    {7, [](int j) { return std::pair{(j + 0.5) / 8, (j + 0.5) / 8}; }, 0},
    {8, [](int j) { const double d = (j + 0.5) / 4 - 1; return std::pair{0.5 + d / 2, 0.5 - d / 2}; }, 0},
    {9, [](int j) { return std::pair{0.5 + (3.5 - j) / 8, 0.5}; }, 0},
};

} // namespace

// Colour 1 differs from colour 2 by 4 in red: four visible bands, red 0x30 to 0x33.
TEST(ShapeDrawTest, EveryGradientPatternShowsItsBandsWhereTheyBelong)
{
    constexpr std::int32_t L = -10000, T = 5000, W = 20000, H = 10000;
    for (const PatternRow& row : kPatterns) {
        LabelImage label(W, H);
        CPlaxRectObject rect;
        Place(rect, L, T, W, H);
        rect.SetLineType(PS_NULL);
        rect.SetBackColor(cfGradient | 0xFFFFFF);
        rect.SetBackGraPattern(std::uint8_t(row.pattern));
        rect.SetBackGraColor1(0x102030);
        rect.SetBackGraColor2(0x102034);
        rect.Draw(label.dc(), label.off());
        for (int j = row.firstVisible; j < 4; ++j) {
            const auto [u, v] = row.spot(j);
            const std::int32_t x = L + std::int32_t(u * W), y = T - std::int32_t(v * H);
            EXPECT_EQ(label.At(x, y), Rgb(0x102030 + j)) << "pattern " << row.pattern << " band " << j;
        }
        // Nothing outside the box.
        EXPECT_EQ(label.At(L - 100, T + 100), Rgb(kWhite)) << "pattern " << row.pattern;
        EXPECT_EQ(label.At(L + W + 100, T - H - 100), Rgb(kWhite)) << "pattern " << row.pattern;
    }
}

// Two equal colours fill the whole box with that colour in every pattern.
TEST(ShapeDrawTest, EqualGradientColoursFillTheBox)
{
    for (int pattern = 0; pattern < 10; ++pattern) {
        LabelImage label(4000, 4000);
        CPlaxRectObject rect;
        Place(rect, -2000, 2000, 4000, 4000);
        rect.SetLineType(PS_NULL);
        rect.SetBackColor(cfGradient);
        rect.SetBackGraPattern(std::uint8_t(pattern));
        rect.SetBackGraColor1(0x10ABCDEF); // the flag byte plays no part
        rect.SetBackGraColor2(0xFFABCDEF);
        rect.Draw(label.dc(), label.off());
        for (const auto& [x, y] : {std::pair{0, 0}, {-1950, 1950}, {1950, -1950}, {-1950, -1950}, {1950, 1950}})
            EXPECT_EQ(label.At(x, y), Rgb(0xABCDEF)) << "pattern " << pattern << " at " << x << "," << y;
    }
}

TEST(ShapeDrawTest, GradientBandColoursStepByTheChannelDifference)
{
    // Red from 0 to 255 over 255 pixels, left to right: band j fills pixel j with red j.
    QImage image(255, 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Dc dc(image);
        const CPoint box[] = {{128, 0}, {0, 0}, {0, 1}, {255, 1}, {255, 0}};
        DrawGradient(dc, box, 1, 0x000000, 0x0000FF);
        // Patterns past 9 draw nothing and leave the pen and brush as they were.
        dc.SelectBrush(Brush::Solid(kGreen));
        DrawGradient(dc, box, 10, 0x0000FF, 0x000000);
        EXPECT_EQ(dc.CurrentBrush(), Brush::Solid(kGreen));
        EXPECT_EQ(dc.CurrentPen(), Pen());
    }
    for (int x : {0, 1, 2, 100, 254})
        EXPECT_EQ(qRed(image.pixel(x, 0)), x) << x;
}

TEST(ShapeDrawTest, TopToBottomBandsOfAThreeStepGradient)
{
    // 1000 x 600 at one unit a pixel, y upward: bands at Top, Top - 200, Top - 400.
    QImage image(1000, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Dc dc(image);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(1000, 600);
        dc.SetViewportExt(1000, -600);
        const CPoint box[] = {{500, -300}, {0, 0}, {0, -600}, {1000, -600}, {1000, 0}};
        DrawGradient(dc, box, 0, 0x000000, 0x000003);
    }
    for (auto [y, red] : {std::pair{0, 0}, {199, 0}, {200, 1}, {399, 1}, {400, 2}, {599, 2}})
        EXPECT_EQ(qRed(image.pixel(500, y)), red) << y;
}
