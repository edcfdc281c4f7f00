/*
 * Renders whole labels to images and checks them by position, colour and content. PixelOf maps
 * document coordinates to pixels, and Sample and InkIn build on it to look at single points or
 * areas of the sample label. Other tests send the image through the JPEG, BMP and GIF exports and
 * examine the files, or check the bounding rectangle, the list of pictures and that a saved
 * document reopens unchanged. The sample label must be prepared once before the tests use it, and
 * files go to a temporary directory owned by the fixture.
 */
#include "LabelSample.h"
#include "SymbolTestSupport.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "pictures/PictureExport.h"
#include "platform/Arith.h"
#include "docmodel/ColorValue.h"
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The export's flags: no sheet marks, text frames, grid or handles, digits for 350 dpi.
constexpr std::int32_t kExportFlags = 0x6F;

// Where a document point lands in a label image of a cell of lCellW x lCellH.
QPoint PixelOf(const QImage& image, std::int32_t lCellW, std::int32_t lCellH, std::int32_t x, std::int32_t y)
{
    // The image shows the cell with a margin of 300 units on every side, hence the 600. The origin
    // is the cell's centre and y grows upwards. On the 772 x 496 image of a 5000 x 3000 cell,
    // (-2150, -700) lands at 650 * 772 / 5600 = 89 and 2500 * 496 / 3600 = 344.
    const double sx = image.width() / double(lCellW + 600);
    const double sy = image.height() / double(lCellH + 600);
    return QPoint(int(std::floor((x + (lCellW + 600) / 2.0) * sx)), int(std::floor(((lCellH + 600) / 2.0 - y) * sy)));
}

QRgb Sample(const QImage& image, std::int32_t x, std::int32_t y)
{
    // Fits only images of a label with the sample's cell size; others would be read at the wrong
    // place.
    return image.pixel(PixelOf(image, kSampleCellWidth, kSampleCellHeight, x, y));
}

// How many pixels of the document rectangle are not white.
int InkIn(const QImage& image, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
{
    // Takes the top as the larger y, as document coordinates do. With top and bottom exchanged the
    // loops would not run and the count would be 0. The right and bottom pixels are excluded, so a
    // rectangle may end exactly at the image's edge.
    const QPoint p1 = PixelOf(image, kSampleCellWidth, kSampleCellHeight, l, t);
    const QPoint p2 = PixelOf(image, kSampleCellWidth, kSampleCellHeight, r, b);
    int n = 0;
    for (int y = p1.y(); y < p2.y(); ++y)
        for (int x = p1.x(); x < p2.x(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, for which GlobalColourTable returns an
    // empty set.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The colours of a GIF's global colour table.
QSet<QRgb> GlobalColourTable(const QByteArray& gif)
{
    QSet<QRgb> colours;
    // The signature and the screen descriptor take 13 bytes. The top bit of byte 10 tells whether
    // a global table follows them.
    if (gif.size() < 13 || (std::uint8_t(gif[10]) & 0x80) == 0)
        return colours;
    // The low three bits hold the size as a power of two less one: 7 gives 2 << 7 = 256 entries of
    // three bytes, red first.
    const int n = 2 << (std::uint8_t(gif[10]) & 7);
    for (int at = 13; at < 13 + 3 * n && at + 2 < gif.size(); at += 3)
        colours.insert(qRgb(std::uint8_t(gif[at]), std::uint8_t(gif[at + 1]), std::uint8_t(gif[at + 2])));
    return colours;
}

class DocImageTest : public ::testing::Test {
protected:
    // Done once for the suite, while each test gets its own fixture object and with it a fresh
    // m_dir, deleted with its files when the test ends.
    static void SetUpTestSuite() { PrepareLabelSample(); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(DocImageTest, SizeFollowsTheCellAndTheResolution)
{
    // Without a given size, each side is (cell + 600) * dpi / 2540, rounded: 5600 * 350 / 2540 =
    // 771.7 gives 772, and 3600 gives 496. A cell width of -600 leaves nothing once the margins
    // are added. Refused sizes come back as a null image, whose size is 0 x 0.
    struct Row {
        std::int32_t lCellW, lCellH, lResolution, lWidth, lHeight;
        QSize expected;
    } rows[] = {
        {5000, 3000, 350, 0, 0, {772, 496}},
        {5000, 3000, 350, 200, 0, {772, 496}}, // only both sizes replace the resolution
        {5000, 3000, 350, 0, 100, {772, 496}},
        {5000, 3000, 350, 200, 100, {200, 100}},
        {5000, 3000, 96, 0, 0, {212, 136}},
        {5000, 3000, 0, 0, 0, {0, 0}},              // no resolution and no size: no bitmap
        {5000, 3000, 350, -5, 10, {0, 0}},
        {5000, 3000, 350, 40000, 10, {0, 0}},
        {5000000, 3000, 350, 0, 0, {0, 0}},         // 68 906 pixels wide: refused
        {-600, 3000, 350, 0, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetCellWidth(r.lCellW);
        doc.SetCellHeight(r.lCellH);
        const QImage image = doc.GetDocImage(kExportFlags, r.lResolution, r.lWidth, r.lHeight);
        EXPECT_EQ(image.size(), r.expected) << r.lCellW << " at " << r.lResolution << " dpi";
        if (!image.isNull()) {
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
            EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255));
        }
    }
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(5000);
    doc.SetCellHeight(3000);
    // Dots per metre: 350 / 0.0254 = 13779.5, rounded up.
    EXPECT_EQ(doc.GetDocImage(kExportFlags, 350, 0, 0).dotsPerMeterX(), 13780);
}

TEST_F(DocImageTest, EveryKindLandsWhereItsCoordinatesSay)
{
    CPlaxDocument doc;
    FillLabelSample(doc, m_dir);
    const QImage image = doc.GetDocImage(kExportFlags, 350, 0, 0);
    ASSERT_EQ(image.size(), QSize(772, 496));

    EXPECT_EQ(Sample(image, -2150, -700), qRgb(255, 0, 0));   // rectangle
    EXPECT_EQ(Sample(image, -1550, -700), qRgb(0, 255, 0));   // ellipse's centre
    // The point lies 230 left of and 180 above the centre, inside the ellipse's box but outside
    // its curve, so a shape drawn as a rectangle would fail here.
    EXPECT_EQ(Sample(image, -1780, -520), qRgb(255, 255, 255)); // the ellipse's box corner
    EXPECT_EQ(Sample(image, -1000, -700), qRgb(0, 0, 255));   // picture
    EXPECT_EQ(Sample(image, -1700, -1300), qRgb(0, 0, 0));    // line
    // Lower limits instead of exact counts: they show that something substantial was drawn in the
    // area without fixing its exact pixels.
    EXPECT_GT(InkIn(image, -2400, 400, -1000, -200), 100);    // text
    EXPECT_GT(InkIn(image, -2400, 1400, -1000, 600), 2000);   // QR code
    EXPECT_GT(InkIn(image, -500, 1400, 2400, -1400), 10000);  // barcode
    // Nothing drawn: white, also in the margin where the cell outline would be.
    EXPECT_EQ(Sample(image, 0, -1450), qRgb(255, 255, 255));
    // This point lies on the cell's left edge and the next one out in the margin.
    EXPECT_EQ(Sample(image, -2500, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Sample(image, 2700, 1700), qRgb(255, 255, 255));
}

TEST_F(DocImageTest, HiddenObjectsAreLeftOut)
{
    CPlaxDocument doc;
    FillLabelSample(doc, m_dir);
    for (std::int32_t v = 0; v <= 3; ++v)
        for (auto obj = doc.GetLayer(v)->PlaxGetFirstObject(0); obj; obj = doc.GetLayer(v)->PlaxGetNextObject(obj.get(), 0))
            obj->SetVisible(false);
    const QImage image = doc.GetDocImage(kExportFlags, 350, 0, 0);
    // The rectangle is the cell plus its margins, that is the whole image.
    EXPECT_EQ(InkIn(image, -2800, 1800, 2800, -1800), 0);
}

TEST_F(DocImageTest, ExportedJpegDecodesItsBarcodeAndQrCode)
{
    CPlaxDocument doc;
    FillLabelSample(doc, m_dir);
    const QString path = m_dir.filePath(QStringLiteral("label.jpg"));
    std::int32_t lErr = 0;
    ASSERT_EQ(SaveAsJPEG(doc.GetDocImage(kExportFlags, 350, 0, 0), path, 100, 350, 350, lErr), psOk);
    QStringList found = DecodeWithZbar(path);
    // Sorted so that the order in which the decoder reports the symbols does not matter; the
    // expected list has to be in ascending order too.
    found.sort();
    EXPECT_EQ(found, (QStringList{QString(kSampleJan), QString(kSampleQrText)}));
}

// A GIF holds 256 colours and the label more: its gradient may be dithered, but the white
// ground, the red of the text and the blue of the picture come out as in the BMP export, as
// does every colour the GIF's palette holds.
TEST_F(DocImageTest, ExportedGifKeepsEveryColourItsPaletteHolds)
{
    using namespace label_sample;
    CPlaxDocument doc;
    NewLabel(doc);
    // The wide gradient supplies the many colours needed to overfill a GIF palette.
    auto gradient = Rect(-2400, 1400, std::uint32_t(cfGradient));
    gradient->SetWidth(4800);
    gradient->SetHeight(1000);
    gradient->SetBackGraPattern(1);
    gradient->SetBackGraColor1(0x00FFFF);
    gradient->SetBackGraColor2(0xFF0080);
    doc.AddObject(gradient);
    auto text = Text(QStringLiteral("赤い文字 ABC"), -2400, 0);
    // Document colours keep red in the lowest byte, so 0x0000FF is the red that qRgb(255, 0, 0)
    // stands for below.
    text->SetForeColor(0x0000FF);
    doc.AddObject(text);
    doc.AddObject(PictureAt(BluePicture(m_dir), 500, -200));
    const QImage image = doc.GetDocImage(kExportFlags, 350, 0, 0);
    const QString bmpPath = m_dir.filePath(QStringLiteral("label.bmp"));
    const QString gifPath = m_dir.filePath(QStringLiteral("label.gif"));
    std::int32_t lErr = 0;
    ASSERT_EQ(SaveAsBMP(image, bmpPath, 350, 350, lErr), psOk);
    ASSERT_EQ(SaveAsGIF(image, gifPath, 350, 350, lErr), psOk);
    // Both files come from the same image and are brought to one pixel format, so they can be
    // compared pixel by pixel.
    const QImage bmp = QImage(bmpPath).convertToFormat(QImage::Format_RGB32);
    const QImage gif = QImage(gifPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gif.size(), bmp.size());

    QSet<QRgb> colours;
    const QSet<QRgb> palette = GlobalColourTable(ReadAll(gifPath));
    int nChanged = 0;
    std::int64_t sum[3] = {};
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const QRgb b = bmp.pixel(x, y), g = gif.pixel(x, y);
            colours.insert(b);
            // Counts only pixels whose exact colour was available in the palette and which still
            // came out different. Colours missing from the palette may change freely here.
            nChanged += b != g && palette.contains(b);
            // Signed differences, so that a pixel too bright and one too dark cancel out.
            sum[0] += qRed(g) - qRed(b);
            sum[1] += qGreen(g) - qGreen(b);
            sum[2] += qBlue(g) - qBlue(b);
        }
    // Guards the test itself: with 256 colours or fewer the palette could hold them all and
    // nothing would need dithering.
    ASSERT_GT(colours.size(), 256);
    for (const QRgb c : {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)})
        EXPECT_TRUE(palette.contains(c)) << std::hex << c;
    EXPECT_EQ(nChanged, 0);
    // Where colours are dithered, the errors even out.
    const double nPixels = double(bmp.width()) * bmp.height();
    // The mean error of each channel must stay below half a level.
    for (const std::int64_t s : sum)
        EXPECT_LT(std::abs(s / nPixels), 0.5);
}

TEST_F(DocImageTest, MBRHoldsTheCellAndEveryVisibleObject)
{
    CPlaxDocument doc;
    // Starts with values other than zero, so a GetMBR that left the rectangle untouched would be
    // noticed.
    CRect2 rc{1, 2, 3, 4};
    doc.ResetContent();
    doc.GetMBR(rc);
    EXPECT_EQ(std::make_tuple(rc.Left, rc.Top, rc.Right, rc.Bottom), std::make_tuple(0, 0, 0, 0));

    // A label read from a file, with every kind added: all inside the cell.
    label_sample::NewLabel(doc);
    const QString path = m_dir.filePath(QStringLiteral("mbr.kvd"));
    ASSERT_TRUE(doc.SaveDocument(path));
    CPlaxDocument opened;
    ASSERT_TRUE(opened.OpenDocument(path)) << opened.ErrMsg().toStdString();
    AddLabelObjects(opened, m_dir);
    opened.GetMBR(rc);
    EXPECT_EQ(std::make_tuple(rc.Left, rc.Top, rc.Right, rc.Bottom), std::make_tuple(-2500, 1500, 2500, -1500));

    // A line reaching 1000 beyond the right edge moves only Right; a hidden one nothing.
    auto line = std::make_shared<CPlaxLineObject>();
    line->SetPoints({{0, 0}, {3500, 100}});
    line->SetVisible(true);
    opened.AddObject(line);
    auto hidden = std::make_shared<CPlaxLineObject>();
    // Never made visible, and a new object starts out hidden. If it counted, Left would become
    // -9000 and Top 9000.
    hidden->SetPoints({{0, 0}, {-9000, 9000}});
    opened.AddObject(hidden);
    opened.GetMBR(rc);
    EXPECT_EQ(std::make_tuple(rc.Left, rc.Top, rc.Right, rc.Bottom), std::make_tuple(-2500, 1500, 3500, -1500));
}

TEST_F(DocImageTest, ImgObjListNamesThePicturesInLayerOrder)
{
    CPlaxDocument doc;
    doc.ResetContent();
    // Without any picture the result is an empty optional, not an empty list.
    EXPECT_FALSE(doc.GetImgObjList().has_value());
    FillLabelSample(doc, m_dir);
    auto second = std::make_shared<CPlaxImageObject>();
    second->SetImgName(QStringLiteral("front.gif"));
    doc.AddObject(second);
    // An empty optional becomes an empty list, so that the size check reports it before any
    // element is accessed.
    const std::vector<CImgObjInfo> list = doc.GetImgObjList().value_or(std::vector<CImgObjInfo>{});
    ASSERT_EQ(list.size(), 2u);
    // The picture added last is listed first, ahead of the one the sample brought.
    EXPECT_EQ(list[0].ImgName, QStringLiteral("front.gif"));
    EXPECT_EQ(list[0].ObjectId, second->ObjectId());
    EXPECT_EQ(list[1].ImgName, QStringLiteral("blue.bmp"));
}

TEST_F(DocImageTest, DocumentWithEveryKindReopensByteIdentically)
{
    CPlaxDocument doc;
    FillLabelSample(doc, m_dir);
    const QString first = m_dir.filePath(QStringLiteral("first.kvd"));
    const QString second = m_dir.filePath(QStringLiteral("second.kvd"));
    ASSERT_TRUE(doc.SaveDocument(first)) << doc.ErrMsg().toStdString();
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(first)) << back.ErrMsg().toStdString();
    ASSERT_TRUE(back.SaveDocument(second)) << back.ErrMsg().toStdString();
    // Comparing the two saved files shows any field that reading drops or alters, provided it was
    // written the first time.
    EXPECT_EQ(ReadAll(first), ReadAll(second));
    // The reopened document draws the same label.
    EXPECT_EQ(back.GetDocImage(kExportFlags, 350, 0, 0), doc.GetDocImage(kExportFlags, 350, 0, 0));
}
