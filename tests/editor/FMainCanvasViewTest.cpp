/*
 * Checks how the editor's canvas maps a document to pixels: documents are attached to the main
 * window, then geometry, magnification, scroll bars and painted pixels are read back. The shared
 * state is the view rectangle m_rcPaper, in document units with y growing upwards, so Top is
 * larger than Bottom. In auto zoom its extent follows the document's bounds; in fixed zoom it
 * follows m_dZoom, and the scroll bars move it within -50000 to 50000 on both axes. Zoom is set
 * after a document is attached, and pixel checks repaint through Canvas and locate points through
 * DocToPixel.
 */
#include "EditorFixture.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "pictures/PictureLoader.h"
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using FMainCanvasView = EditorFixture;

// A pixel read from an RGB32 image comes back with alpha FF in its top byte, so the constants
// carry it too; without it an exact comparison would fail.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A red rectangle; the document's colours keep red in the low byte.
std::shared_ptr<CPlaxRectObject> RedRect(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth, std::int32_t lHeight)
{
    auto rect = PlacedRect(lLeft, lTop, lWidth, lHeight);
    rect->SetBackColor(0x0000FF);
    rect->SetForeColor(0x0000FF);
    return rect;
}

// The pointer is captured by value, so the object stays alive in the callback after With has
// returned.
std::function<void(CPlaxDocument&)> With(std::shared_ptr<CPlaxObject> obj)
{
    return [obj](CPlaxDocument& doc) { doc.AddObject(obj); };
}

// grab() runs the widget's paint code into a pixmap, so each call shows the window's state at that
// moment without waiting for a repaint on screen.
QImage Canvas(FMain& window)
{
    return window.wndDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A point outside the image gives 0, whose alpha is 0, so it equals neither colour constant: an
// equality check fails there, while an inequality check passes.
QRgb PixelAt(const QImage& image, const QPoint& pt)
{
    return image.valid(pt) ? image.pixel(pt) : 0;
}

// JPEG is lossy, so a decoded red may come out as 0xFFFE0000 and miss kRed; the thresholds accept
// such small shifts.
bool IsRed(QRgb rgb) { return qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60; }

QByteArray RedJpeg(int w, int h)
{
    QImage red(w, h, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes and must be open before save() can encode into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "JPEG");
    return bytes;
}

} // namespace

TEST_F(FMainCanvasView, WithoutADocumentTheCanvasFillsItsContainerInPixels)
{
    EXPECT_EQ(window->wndDraw->DC().MapMode(), MM_TEXT);
    // Under MM_TEXT one logical unit is one pixel, so the handle size is the plain pixel count.
    EXPECT_EQ(g_HandleSize, 7);
    EXPECT_FALSE(window->scrDrawH->isVisible());
    EXPECT_FALSE(window->scrDrawV->isVisible());
    EXPECT_EQ(window->wndDraw->geometry(), QRect(QPoint(0, 0), window->wndDrawBack->size()));
    const QImage image = Canvas(*window);
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), kWhite);
}

TEST_F(FMainCanvasView, AutoZoomCentresTheCellWithATenthOfMargin)
{
    // The cell reaches ±20000 on both axes.
    Attach(MakeDocument(40000, 40000));
    EXPECT_TRUE(window->m_bAutoZoom);
    // 40000 plus a tenth is 44000, which leaves 2000 units free on either side of the cell.
    EXPECT_EQ(window->m_sizWindowExt.CX, 44000);
    EXPECT_EQ(window->m_sizWindowExt.CY, 44000);
    EXPECT_LE(std::abs(window->m_rcPaper.HCenter()), window->m_lUnitsPerPixel);
    EXPECT_LE(std::abs(window->m_rcPaper.VCenter()), window->m_lUnitsPerPixel);
    EXPECT_FALSE(window->scrDrawH->isVisible());

    const Dc& dc = window->wndDraw->DC();
    // The tighter axis decides the scale, in pixels per unit, so that the whole extent fits on
    // both.
    const double dScale = std::min(double(window->wndDraw->width()) / 44000, double(window->wndDraw->height()) / 44000);
    // Magnification 1.0 means 2540 units to the inch. At 96 dpi, a canvas 440 pixels along its
    // tighter axis gives 0.01 pixels per unit, and 0.01 * 2540 / 96 is about 0.26.
    EXPECT_NEAR(window->m_dZoom, dScale * 2540 / dc.LogPixelsX(), 1e-2);
    // Handles keep their size on screen at any zoom, so their 7 pixels are converted to document
    // units.
    EXPECT_EQ(g_HandleSize, dc.DPtoLP(7, 0).x());
    EXPECT_EQ(window->m_lUnitsPerPixel, std::abs(dc.DPtoLP(1, 1).x()));
}

// Bounds beyond the scroll area, up to the edge of the coordinates, fit the scroll area.
TEST_F(FMainCanvasView, AutoZoomExtentStopsAtTheScrollArea)
{
    // In the first two rows the rectangle runs from 500 down to -500, inside the cell's ±1500, so
    // the height stays 3000 plus a tenth. A tenth added to 2000001000 would pass the 32-bit limit
    // of 2147483647, so the extreme rows also exercise the arithmetic before the cap.
    const struct {
        std::int32_t lLeft, lTop;
        std::int32_t lExtentX, lExtentY;
    } rows[] = {
        {60000, 500, 100000, 3300},
        {2'000'000'000, 500, 100000, 3300},
        {-2'000'000'000, 2'000'000'000, 100000, 100000},
    };
    for (const auto& r : rows) {
        Attach(MakeDocument(5000, 3000, With(RedRect(r.lLeft, r.lTop, 1000, 1000))));
        EXPECT_EQ(window->m_sizWindowExt.CX, r.lExtentX) << r.lLeft;
        EXPECT_EQ(window->m_sizWindowExt.CY, r.lExtentY) << r.lLeft;
        EXPECT_TRUE(boxes.Boxes.isEmpty()) << r.lLeft;
    }
}

TEST_F(FMainCanvasView, AutoZoomNarrowsTheCanvasRatherThanShowMoreThanTheScrollArea)
{
    // Bounds far above the cell make the fit tall: 100000 units fill the height, and the
    // canvas may be no wider than that.
    Attach(MakeDocument(5000, 3000, With(RedRect(-500, 60000, 1000, 1000))));
    const QRect canvas = window->wndDraw->geometry();
    const QSize back = window->wndDrawBack->size();
    // The expected numbers hold only for a container wider than it is high; otherwise the width
    // would be the tight side.
    ASSERT_LT(back.height(), back.width());
    EXPECT_EQ(canvas.height(), back.height());
    // Both axes share one scale, so 100000 units across take as many pixels as 100000 units down,
    // and the canvas becomes square.
    EXPECT_NEAR(canvas.width(), back.height(), 1);
    EXPECT_NEAR(canvas.left(), (back.width() - canvas.width()) / 2.0, 1);
    EXPECT_LE(window->m_rcPaper.Width(), 100000);
}

TEST_F(FMainCanvasView, ZoomCommandsWalkTheSteps)
{
    Attach(MakeDocument());
    // From a fit, zooming in takes the first step at or above the magnification: 1.0 stays 1.0 and
    // 0.3 becomes 0.33. From a fixed zoom the step must be larger, so 1.0 becomes 1.5. Auto zoom
    // ends only when a step is found.
    const struct {
        bool bAuto;
        double dZoom;
        bool bIn;
        bool bAutoAfter;
        double dZoomAfter;
    } rows[] = {
        {true, 1.0, true, false, 1.0},   // the step equal to the fit is taken
        {false, 1.0, true, false, 1.5},
        {false, 4.0, true, false, 4.0},  // nothing above the last step
        {false, 0.1, false, false, 0.1}, // nothing below the first
        {true, 5.0, true, true, 5.0},    // stays fitted
        {true, 5.0, false, false, 4.0},
        {true, 0.3, false, false, 0.25},
        {true, 0.3, true, false, 0.33},
        {false, 0.33, false, false, 0.25},
    };
    for (const auto& row : rows) {
        // Both members are written directly, so a row starts from its own magnification and not
        // from the fit or the previous row's result.
        window->m_bAutoZoom = row.bAuto;
        window->m_dZoom = row.dZoom;
        if (row.bIn)
            window->IDM_EDIT_ZOOMIN_Click();
        else
            window->IDM_EDIT_ZOOMOUT_Click();
        EXPECT_EQ(window->m_bAutoZoom, row.bAutoAfter) << row.dZoom << (row.bIn ? " in" : " out");
        EXPECT_DOUBLE_EQ(window->m_dZoom, row.dZoomAfter) << row.dZoom << (row.bIn ? " in" : " out");
    }
}

TEST_F(FMainCanvasView, FixedZoomShowsTheScrollBarsWithStepsFromTheView)
{
    Attach(MakeDocument());
    window->SetZoom(1.0);
    // Lets pending layout and resize events run before the geometry is read.
    QApplication::processEvents();
    EXPECT_FALSE(window->m_bAutoZoom);
    EXPECT_TRUE(window->scrDrawH->isVisible());
    EXPECT_TRUE(window->scrDrawV->isVisible());
    const CRect2 v = window->m_rcPaper;
    // 1.0 is actual size: a canvas pixel covers 2540 / dpi units.
    EXPECT_NEAR(v.Width(), window->wndDraw->width() * 2540.0 / window->wndDraw->DC().LogPixelsX(), 2);
    EXPECT_NEAR(v.HCenter(), 0, 1);
    EXPECT_NEAR(v.VCenter(), 0, 1);

    const QScrollBar& h = *window->scrDrawH;
    EXPECT_EQ(h.minimum(), 0);
    // Bar positions count tens of units. For a view 20000 wide the maximum is 8000, the single
    // step 20 and the page step 500; centred, its Left is -10000 and the value 4000, half way
    // along.
    EXPECT_EQ(h.maximum(), rnd((100000 - v.Width()) / 10.0));
    EXPECT_EQ(h.singleStep(), rnd(v.Width() / 1000.0));
    EXPECT_EQ(h.pageStep(), rnd(v.Width() / 40.0));
    EXPECT_EQ(h.value(), rnd((v.Left + 50000) / 10.0));
    const QScrollBar& vbar = *window->scrDrawV;
    EXPECT_EQ(vbar.maximum(), rnd((100000 - v.Height()) / 10.0));
    // The vertical bar runs against the y axis: position 0 puts the view's Top at 50000, and
    // larger values move the view down.
    EXPECT_EQ(vbar.value(), rnd((50000 - v.Top) / 10.0));
}

TEST_F(FMainCanvasView, SmallestZoomShrinksTheCanvasToTheScrollArea)
{
    Attach(MakeDocument());
    window->SetZoom(0.1);
    QApplication::processEvents();
    const Dc& dc = window->wndDraw->DC();
    // At 96 dpi the 100000 units need 100000 * 96 * 0.1 / 2540, about 378 pixels.
    const int expected = rnd(100000 * dc.LogPixelsX() * 0.1 / 2540);
    const int available = window->wndDrawBack->width() - window->scrDrawV->width();
    ASSERT_LT(expected, available);
    EXPECT_NEAR(window->wndDraw->width(), expected, 1);
    EXPECT_NEAR(window->wndDraw->x(), (available - window->wndDraw->width()) / 2.0, 1);
    // The full width of the scroll area is already in view, so the horizontal bar has no travel
    // left.
    EXPECT_EQ(window->scrDrawH->maximum(), 0);
}

TEST_F(FMainCanvasView, ScrollBarsMoveTheViewInTenUnitSteps)
{
    Attach(MakeDocument());
    window->SetZoom(2.0);
    const CRect2 before = window->m_rcPaper;
    // Seven positions move the view 70 units to the right; scrolling must leave its size alone.
    window->scrDrawH->setValue(window->scrDrawH->value() + 7);
    EXPECT_EQ(window->m_rcPaper.Left, 10 * window->scrDrawH->value() - 50000);
    EXPECT_EQ(window->m_rcPaper.Width(), before.Width());
    // A smaller value raises the view, here by 30 units.
    window->scrDrawV->setValue(window->scrDrawV->value() - 3);
    EXPECT_EQ(window->m_rcPaper.Top, 50000 - 10 * window->scrDrawV->value());
    EXPECT_EQ(window->m_rcPaper.Height(), before.Height());

    // In auto zoom the bars do nothing.
    window->IDM_EDIT_AUTOZOOM_Click();
    const CRect2 fitted = window->m_rcPaper;
    window->scrDrawH->setValue(0);
    EXPECT_EQ(window->m_rcPaper.Left, fitted.Left);
}

TEST_F(FMainCanvasView, FixedZoomKeepsTheViewCentreAcrossResizes)
{
    Attach(MakeDocument());
    window->SetZoom(1.5);
    // Moves the centre 2000 units right and 1000 down, so a resize that simply centred the view on
    // the origin again would be noticed.
    window->scrDrawH->setValue(window->scrDrawH->value() + 200);
    window->scrDrawV->setValue(window->scrDrawV->value() + 100);
    const CRect2 before = window->m_rcPaper;
    window->resize(820, 560);
    QApplication::processEvents();
    const CRect2 after = window->m_rcPaper;
    // Confirms that the resize really changed the view; otherwise the centre checks would prove
    // nothing. Their tolerance of 10 units is one scroll bar position.
    EXPECT_NE(after.Width(), before.Width());
    EXPECT_NEAR(after.HCenter(), before.HCenter(), 10);
    EXPECT_NEAR(after.VCenter(), before.VCenter(), 10);
}

TEST_F(FMainCanvasView, ScrollingAnObjectIntoView)
{
    const auto far = RedRect(30000, -20000, 2000, 1000);
    Attach(MakeDocument(5000, 3000, With(far)));
    window->SetZoom(1.0);
    const CRect2 v = window->m_rcPaper;
    // The object must start beyond the right and bottom edges, or the scroll below would have
    // nothing to do.
    ASSERT_LT(v.Right, 30000);
    ASSERT_GT(v.Bottom, -20000);

    // The view moves just far enough to show the far edges: 30000 + 2000 to the right and -20000 -
    // 1000 at the bottom.
    window->ScrollSelectionIntoView(far);
    EXPECT_NEAR(window->m_rcPaper.Right, 32000, 10) << "the right edge at the view's right";
    EXPECT_NEAR(window->m_rcPaper.Bottom, -21000, 10) << "the bottom edge at the view's bottom";

    // Centre inside the view on both axes: nothing moves, although part of it is hidden.
    const CRect2 shown = window->m_rcPaper;
    // Its centre lies 100 units inside the right edge and 200 below the top, while 300 units stick
    // out to the right.
    const auto partly = RedRect(shown.Right - 500, shown.Top - 100, 800, 200);
    window->ScrollSelectionIntoView(partly);
    EXPECT_EQ(window->m_rcPaper.Left, shown.Left);
    EXPECT_EQ(window->m_rcPaper.Top, shown.Top);

    // Wider than the view on both sides, its centre left of it, and above it: nothing moves.
    const auto wide = RedRect(shown.Left - 40000, shown.Top + 5000, shown.Width() + 41000, 1000);
    // The right edge lies 1000 units past the view's, and the centre 19500 units left of the
    // view's middle, which is outside a view narrower than 39000.
    window->ScrollSelectionIntoView(wide);
    EXPECT_EQ(window->m_rcPaper.Left, shown.Left);
    EXPECT_EQ(window->m_rcPaper.Top, shown.Top);
}

TEST_F(FMainCanvasView, TheLabelIsDrawnWhereTheViewRectangleSays)
{
    Attach(MakeDocument(5000, 3000, With(RedRect(-1000, 500, 1000, 800))));
    const auto check = [this](const char* when) {
        const QImage image = Canvas(*window);
        // The rectangle spans -1000 to 0 across and 500 to -300 down, so this point is its centre,
        // and x = 1000 lies clear of it.
        EXPECT_EQ(PixelAt(image, window->DocToPixel(CPoint{-500, 100})), kRed) << when;
        EXPECT_NE(PixelAt(image, window->DocToPixel(CPoint{1000, 100})), kRed) << when;
        const CPoint corner = window->PixelToDoc(0, 0);
        EXPECT_NEAR(corner.X, window->m_rcPaper.Left, window->m_lUnitsPerPixel) << when;
        EXPECT_NEAR(corner.Y, window->m_rcPaper.Top, window->m_lUnitsPerPixel) << when;
    };
    check("fitted");
    window->SetZoom(3.0);
    window->scrDrawH->setValue(window->scrDrawH->value() + 30);
    check("zoomed and scrolled");
}

TEST_F(FMainCanvasView, PaintingWhileLoadingShowsAnEmptyCanvas)
{
    Attach(MakeDocument(5000, 3000, With(RedRect(-2500, 1500, 5000, 3000))));
    // The rectangle covers the whole cell; seeing red here first shows that the white centre below
    // comes from the loading flag.
    ASSERT_EQ(PixelAt(Canvas(*window), window->DocToPixel(CPoint{0, 0})), kRed);
    window->m_bLoading = true;
    const QImage image = Canvas(*window);
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), kWhite);
    window->m_bLoading = false;
}

TEST_F(FMainCanvasView, TheObjectBeingSizedIsOutlined)
{
    Attach(MakeDocument());
    // The drag state is set by hand in place of mouse events: a line at y = 0 whose midpoint is
    // the origin.
    window->m_lMouseMode = mmSizing;
    window->m_lAddType = typLine;
    window->m_ptAdd = {CPoint{-2000, 0}, CPoint{2000, 0}};
    window->m_bAddOutlined = true;
    const QImage image = Canvas(*window);
    const QPoint mid = window->DocToPixel(CPoint{0, 0});
    EXPECT_EQ(PixelAt(image, mid), 0xFF0000FFu) << "the selection pen is blue";
    EXPECT_NE(PixelAt(image, window->DocToPixel(CPoint{0, 1000})), 0xFF0000FFu);

    // Anchored, before the pointer has moved: the end point is not worked out yet, and nothing
    // is drawn towards the cell centre.
    window->m_ptAdd = {CPoint{-2000, 0}, CPoint{}};
    window->m_bAddOutlined = false;
    // An unset CPoint is the origin, so a line drawn to it from (-2000, 0) would pass through this
    // point.
    EXPECT_NE(PixelAt(Canvas(*window), window->DocToPixel(CPoint{-1000, 0})), 0xFF0000FFu);
    window->m_lMouseMode = mmIdle;
}

TEST_F(FMainCanvasView, AnEmptyDocumentHasNothingToFitAndKeepsTheMapping)
{
    // Made in memory only, the document has no bounds: all zero.
    auto doc = std::make_shared<CPlaxDocument>();
    doc->ResetContent();
    ASSERT_TRUE(doc->IsEmpty());
    Attach(doc);
    EXPECT_TRUE(window->m_bAutoZoom);
    EXPECT_EQ(window->wndDraw->DC().MapMode(), MM_TEXT);
    // Fitting bounds of zero size would divide by zero and leave an infinity or NaN here.
    EXPECT_TRUE(std::isfinite(window->m_dZoom));
    Canvas(*window);
    window->IDM_EDIT_ZOOMIN_Click();
    EXPECT_FALSE(window->m_bAutoZoom);
    // Zooming in from a fit takes the first step not below the magnification, which here is the
    // lowest one.
    EXPECT_DOUBLE_EQ(window->m_dZoom, 0.1);
}

TEST_F(FMainCanvasView, ZoomingShowsAPictureWithoutDecodingItsFileAgain)
{
    const QByteArray jpeg = RedJpeg(1200, 800);
    Attach(MakeDocument(5000, 3000, [&](CPlaxDocument& doc) {
        auto image = std::make_shared<CPlaxImageObject>();
        image->SetImgBytes(jpeg);
        image->SetImgFormat(QStringLiteral("jpg"));
        image->SetImgName(QStringLiteral("red.jpg"));
        image->SetOrgPicture(LoadPicture(jpeg));
        image->SetLeft(-1800);
        image->SetTop(1200);
        image->SetWidth(3600);
        image->SetHeight(2400);
        image->SetVisible(true);
        doc.AddObject(image);
    }));
    // The picture the canvas draws reads its bytes from the test's own buffer, which is wiped
    // once the canvas has shown it: any later decode finds no picture to draw.
    std::vector<char> buffer(jpeg.begin(), jpeg.end());
    const auto image =
        std::dynamic_pointer_cast<CPlaxImageObject>(window->m_doc->PlaxGetFirstObjectOfLayer(3, potImage));
    ASSERT_TRUE(image);
    // fromRawData wraps the vector without copying it, so wiping the vector also wipes the bytes
    // behind the picture. A copied array would let a second decode succeed unnoticed.
    image->SetOrgPicture(std::make_shared<const Picture>(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())),
                                                         PictureKind::Jpeg, QSize(1200, 800), 3600, 2400));
    // This paint has to come before the wipe, since it is the one that may still decode the bytes.
    ASSERT_TRUE(IsRed(PixelAt(Canvas(*window), window->DocToPixel(CPoint{0, 0}))));
    std::fill(buffer.begin(), buffer.end(), 0);

    // Down to the smallest step, then up through every step to the largest, and back to the fit.
    for (QAction* zoom : {window->IDM_EDIT_ZOOMOUT, window->IDM_EDIT_ZOOMIN}) {
        // The action is disabled at the last step in its direction, which ends the loop; the count
        // of 10 bounds it if that never happens.
        for (int step = 0; step < 10 && zoom->isEnabled(); ++step) {
            zoom->trigger();
            EXPECT_TRUE(IsRed(PixelAt(Canvas(*window), window->DocToPixel(CPoint{0, 0})))) << window->m_dZoom;
        }
    }
    window->IDM_EDIT_AUTOZOOM->trigger();
    EXPECT_TRUE(IsRed(PixelAt(Canvas(*window), window->DocToPixel(CPoint{0, 0}))));
}
