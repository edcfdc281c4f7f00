#include "TestDocuments.h"
#include "docmodel/CPlaxDocument.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "objects/CPlaxImageObject.h"
#include "support/CanvasPaint.h"
#include "support/PillowDecode.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// A page of text in DejaVu Sans as Pillow draws it, framed in black so that where the page lands
// on a label can be read back: an A4 page scanned at 300 dpi, or a poster of lines in four
// sizes; saved as a JPEG of the quality such a file has, or as a PNG.
constexpr char kTextPage[] = R"(
import sys, random
from PIL import Image, ImageDraw, ImageFont
kind, fmt, path = sys.argv[1], sys.argv[2], sys.argv[3]
face = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
rng = random.Random(7)
words = ['Invoice', 'total', '3,400', '7', '1,777', 'net', 'Qty', '0.75', 'delivery', 'No.', '2,930',
         'item', '47', 'stock', '8,316', 'WMQ', 'label', '1/7']
def line(n):
    return ' '.join(rng.choice(words) for _ in range(n))
if kind == 'scan':
    im = Image.new('RGB', (2480, 3508), 'white')
    d = ImageDraw.Draw(im)
    font = ImageFont.truetype(face, 42)
    for y in range(150, 3508 - 150, 58):
        d.text((150, y), line(14), font=font, fill=(20, 20, 20))
elif kind == 'greyscan':
    im = Image.new('RGB', (2480, 3508), (245, 245, 245))
    d = ImageDraw.Draw(im)
    font = ImageFont.truetype(face, 34)
    for y in range(150, 3508 - 150, 50):
        d.text((150, y), line(17), font=font, fill=(0, 0, 0))
else:
    im = Image.new('RGB', (3872, 2592), 'white')
    d = ImageDraw.Draw(im)
    y = 80
    while y < 2592 - 160:
        size = rng.choice([40, 56, 72, 96])
        d.text((80, y), line(3600 // (size * 3)), font=ImageFont.truetype(face, size), fill=(0, 0, 0))
        y += size * 5 // 4
d.rectangle((0, 0, im.width - 1, im.height - 1), outline=(0, 0, 0), width=4)
if fmt == 'JPEG':
    im.save(path, 'JPEG', quality=85 if kind == 'scan' else 95)
elif fmt == 'BMP8':
    im.convert('L').save(path, 'BMP')
elif fmt == 'GIF':
    im.convert('L').save(path, 'GIF')
elif fmt == 'BMP1':
    im.convert('L').point(lambda v: 255 if v >= 128 else 0).convert('1').save(path, 'BMP')
else:
    im.save(path, 'PNG')
)";

struct TextPage {
    const char* name;
    const char* kind;
    const char* format;
    std::int32_t lWidth, lHeight; // the box it fills on its label
    double limit300, limit350;    // the largest mean difference from Pillow allowed
};

// Each page on a label it fills, at its own proportions, about two source pixels to a pixel
// drawn at 300 dpi.
const TextPage kPages[] = {
    {"A4 scan, JPEG q85", "scan", "JPEG", 10000, 14145, 6.8, 10.8},
    {"A4 scan, PNG", "scan", "PNG", 10000, 14145, 6.8, 10.8},
    {"poster, JPEG q95", "poster", "JPEG", 15000, 10041, 10.1, 12.5},
    {"poster, PNG", "poster", "PNG", 15000, 10041, 10.1, 12.5},
};

// The mean difference of every colour channel of every pixel.
double MeanDifference(const QImage& a, const QImage& b)
{
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(total) / (3.0 * a.width() * a.height());
}

// A document whose label is lWidth x lHeight and lMargin more on each side, with the picture file
// strPicture filling a box of lWidth x lHeight in its middle, saved at strDocument.
bool SaveLabelFilledBy(const QString& strPicture, std::int32_t lWidth, std::int32_t lHeight, const QString& strDocument,
                       std::int32_t lMargin = 0)
{
    auto image = std::make_shared<CPlaxImageObject>();
    if (!image->ReplaceImage(strPicture))
        return false;
    Centre(*image, lWidth, lHeight);
    return SaveDocumentWith(strDocument, lWidth + 2 * lMargin, lHeight + 2 * lMargin, {image});
}

// A page of the kind made by Pillow in the format given, saved in dir under strName, filling a
// box of lWidth x lHeight in the middle of its label, lMargin from its edges; the document's path.
QString PageDocument(const QTemporaryDir& dir, const char* kind, const char* format, const QString& strName,
                     std::int32_t lWidth, std::int32_t lHeight, std::int32_t lMargin = 0)
{
    const QString picture = dir.filePath(strName);
    const QString document = dir.filePath(strName + QStringLiteral(".kvd"));
    RunPillow(QString::fromLatin1(kTextPage), {kind, format, picture});
    EXPECT_TRUE(SaveLabelFilledBy(picture, lWidth, lHeight, document, lMargin));
    return document;
}
// Each label's pages: the part of it that is not white.
std::vector<QImage> Pages(const std::vector<QImage>& labels)
{
    std::vector<QImage> pages;
    for (const QImage& label : labels)
        pages.push_back(label.copy(InkBounds(label)));
    return pages;
}

// The mean difference of each drawn page from Pillow's area reduction of the picture to its size.
std::vector<double> DifferencesFromAreaReductions(const QString& strPicture, const std::vector<QImage>& drawnPages)
{
    std::vector<QSize> sizes;
    for (const QImage& page : drawnPages)
        sizes.push_back(page.size());
    const std::vector<QImage> reductions = PillowAreaReductions(strPicture, sizes);
    EXPECT_EQ(reductions.size(), drawnPages.size());
    std::vector<double> differences;
    for (std::size_t i = 0; i < reductions.size(); ++i)
        differences.push_back(MeanDifference(drawnPages[i], reductions[i]));
    return differences;
}

} // namespace

// Text in a picture keeps its strokes on a label drawn at a printer's 300 dpi and at the export's
// 350 dpi: what the library and the editor's export draw of the page is close to Pillow's area
// reduction of the whole page to the size drawn.
TEST(PictureSharpness, TextInPicturesStaysCloseToAnAreaReduction)
{
    ASSERT_TRUE(EnterApartment());
    for (const TextPage& page : kPages) {
        SCOPED_TRACE(page.name);
        QTemporaryDir dir;
        // A PNG takes a JPEG's name: the picture object reads other kinds than BMP and GIF only
        // under it.
        const QString document = PageDocument(dir, page.kind, page.format, QStringLiteral("page.jpg"), page.lWidth,
                                              page.lHeight);
        const struct {
            const char* how;
            QImage label;
            double limit;
        } drawn[] = {
            {"library, 300 dpi", *CKVDFile().GetImage(document, 0x6F, 300, 0, 0), page.limit300},
            {"library, 350 dpi", *CKVDFile().GetImage(document, 0x6F, 350, 0, 0), page.limit350},
            {"export after opening", [&] {
                 CPlaxDocument doc;
                 EXPECT_TRUE(doc.OpenDocument(document));
                 return doc.GetDocImage(0x6F, 350, 0, 0);
             }(),
             page.limit350},
            {"export after a preview", [&] {
                 CPlaxDocument doc;
                 EXPECT_TRUE(doc.OpenDocument(document));
                 doc.GetDocImage(0x6F, 96, 0, 0);
                 return doc.GetDocImage(0x6F, 350, 0, 0);
             }(),
             page.limit350},
        };
        std::vector<QImage> labels;
        for (const auto& d : drawn)
            labels.push_back(d.label);
        const std::vector<double> differences = DifferencesFromAreaReductions(dir.filePath("page.jpg"), Pages(labels));
        ASSERT_EQ(differences.size(), std::size(drawn));
        for (std::size_t i = 0; i < std::size(drawn); ++i) {
            std::cout << page.name << ", " << drawn[i].how << ": mean difference " << differences[i] << "\n";
            EXPECT_LE(differences[i], drawn[i].limit) << drawn[i].how;
        }
    }
}

// Grey and palette pictures are averaged as photographs are: a scanned page of text as an 8-bit
// grey BMP, a GIF or a 1-bit BMP keeps its strokes as well as the same page as an RGB PNG does,
// at a printer's 300 dpi and the export's 350.
TEST(PictureSharpness, PalettePicturesKeepTheirStrokesAsPhotographsDo)
{
    ASSERT_TRUE(EnterApartment());
    const struct {
        const char* name;
        const char* format;
        const char* file;
    } forms[] = {
        {"RGB PNG", "PNG", "page.jpg"},
        {"8-bit grey BMP", "BMP8", "page.bmp"},
        {"GIF", "GIF", "page.gif"},
        {"1-bit BMP", "BMP1", "page1.bmp"},
    };
    QTemporaryDir dir;
    std::vector<std::vector<double>> differences;
    for (const auto& form : forms) {
        const QString document =
            PageDocument(dir, "greyscan", form.format, QString::fromLatin1(form.file), 10000, 14145);
        differences.push_back(DifferencesFromAreaReductions(
            dir.filePath(QString::fromLatin1(form.file)),
            Pages({*CKVDFile().GetImage(document, 0x6F, 300, 0, 0), *CKVDFile().GetImage(document, 0x6F, 350, 0, 0)})));
        ASSERT_EQ(differences.back().size(), 2u);
        std::cout << form.name << ": mean difference " << differences.back()[0] << " at 300 dpi, "
                  << differences.back()[1] << " at 350 dpi\n";
    }
    for (std::size_t i = 1; i < std::size(forms); ++i)
        for (std::size_t d = 0; d < 2; ++d)
            EXPECT_LE(differences[i][d], differences[0][d] + 1.0) << forms[i].name << (d ? ", 350 dpi" : ", 300 dpi");
}

// The canvas averages a picture at every zoom from a decode kept for the largest: a page of text
// shown at the zooms that shrink it stays close to Pillow's area reduction of the whole page to
// the size shown.
TEST(PictureSharpness, CanvasZoomsStayCloseToAnAreaReduction)
{
    QTemporaryDir dir;
    const QString document = PageDocument(dir, "scan", "PNG", QStringLiteral("page.jpg"), 10000, 14145, 500);
    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(document));
    // Each zoom and the most its mean difference may be.
    const std::vector<std::pair<double, double>> zooms = {{0.33, 6.5}, {0.75, 11.0}, {1.0, 6.5}, {1.5, 11.5}};
    std::vector<QImage> pages;
    for (const auto& [zoom, limit] : zooms) {
        QImage window(int(480 * zoom) + 40, int(650 * zoom) + 40, QImage::Format_RGB32);
        PaintCanvas(doc, window, zoom);
        // The cell is what differs from the desk around the paper.
        const QRgb desk = window.pixel(0, 0);
        QRect page;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                if (window.pixel(x, y) != desk)
                    page |= QRect(x, y, 1, 1);
        // Inside the cell's outline, the page is what is not white.
        const QImage cell = window.copy(page.adjusted(1, 1, -1, -1));
        pages.push_back(cell.copy(InkBounds(cell)));
    }
    const std::vector<double> differences = DifferencesFromAreaReductions(dir.filePath("page.jpg"), pages);
    ASSERT_EQ(differences.size(), zooms.size());
    for (std::size_t i = 0; i < zooms.size(); ++i) {
        std::cout << "canvas at " << zooms[i].first * 100 << " %: mean difference " << differences[i] << "\n";
        EXPECT_LE(differences[i], zooms[i].second) << zooms[i].first;
    }
}

namespace {

// White with black lines a pixel wide every 6 pixels, up and down in the top half and across in
// the bottom half, saved as a JPEG of quality 85; Pillow's decode of it, whose mean it writes.
constexpr char kFineLines[] = R"(
import sys
from PIL import Image, ImageDraw, ImageStat
im = Image.new('RGB', (1800, 1200), 'white')
d = ImageDraw.Draw(im)
for x in range(0, 1800, 6):
    d.line((x, 0, x, 599), fill=(0, 0, 0))
for y in range(600, 1200, 6):
    d.line((0, y, 1799, y), fill=(0, 0, 0))
im.save(sys.argv[1], 'JPEG', quality=85)
print(sum(ImageStat.Stat(Image.open(sys.argv[1]).convert('RGB')).mean) / 3)
)";

double MeanLevel(const QImage& image)
{
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            total += qRed(p) + qGreen(p) + qBlue(p);
        }
    return double(total) / (3.0 * image.width() * image.height());
}

} // namespace

// Fine lines keep the picture's tone on a label drawn at 300 dpi, whatever share of its pixels
// the box shows: the label it fills is as light on average as Pillow's decode of the whole
// picture. The boxes are those the decoder once scaled the picture for to each of its eighths,
// three, five, six and seven among them, and the whole.
TEST(PictureSharpness, FineLinesKeepTheirTone)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("lines.jpg");
    const double pillowMean = RunPillow(QString::fromLatin1(kFineLines), {picture}).trimmed().toDouble();
    ASSERT_GT(pillowMean, 200);
    for (const int nWidth : {900, 700, 600, 500, 400, 300, 200}) {
        // The box in hundredths of a millimetre that is nWidth pixels wide at 300 dpi.
        const std::int32_t lWidth = nWidth * 2540 / 300, lHeight = lWidth * 2 / 3;
        SCOPED_TRACE(testing::Message() << "a box " << nWidth << " pixels wide");
        const QString document = dir.filePath("lines.kvd");
        ASSERT_TRUE(SaveLabelFilledBy(picture, lWidth, lHeight, document));
        const QImage label = *CKVDFile().GetImage(document, 0x6F, 300, 0, 0);
        // The picture without its edges, which the label's white blends into.
        const QImage drawn = label.copy(InkBounds(label).adjusted(2, 2, -2, -2));
        const double mean = MeanLevel(drawn);
        std::cout << "fine lines in a box " << nWidth << " pixels wide: " << drawn.width() << " x " << drawn.height()
                  << ", mean " << mean << " (Pillow " << pillowMean << ")\n";
        EXPECT_NEAR(mean, pillowMean, 3.0);
    }
}

namespace {

// Line art made for its print size, framed so that where it lands on a label can be read back:
// nested 1-px rectangles, a diagonal and 14-px DejaVu Sans text on 604 x 400, saved as a GIF of
// greys; or a ramp from black to white as a 1-bit Floyd-Steinberg dither of 600 x 400, saved as a
// 1-bit BMP.
constexpr char kLineArt[] = R"(
import sys
from PIL import Image, ImageDraw, ImageFont
kind, path = sys.argv[1], sys.argv[2]
if kind == 'drawing':
    im = Image.new('L', (604, 400), 255)
    d = ImageDraw.Draw(im)
    for i in range(8):
        d.rectangle((i * 13, i * 9, 603 - i * 13, 399 - i * 9), outline=0)
    d.line((110, 80, 493, 319), fill=0)
    font = ImageFont.truetype('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 14)
    for y in range(90, 300, 22):
        d.text((120, y), 'Lot 4711  net 0.75 kg  WMQ 1/7', font=font, fill=0)
    im.save(path, 'GIF')
else:
    ramp = Image.new('L', (600, 400))
    ramp.putdata([x * 255 // 599 for y in range(400) for x in range(600)])
    im = ramp.convert('1')
    ImageDraw.Draw(im).rectangle((0, 0, 599, 399), outline=0)
    im.save(path, 'BMP')
)";

// The standard deviation of the pixels' grey, the mean of their channels.
double GreyDeviation(const QImage& image)
{
    double sum = 0, squares = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3.0;
            sum += grey;
            squares += grey * grey;
        }
    const double n = double(image.width()) * image.height(), mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

// What the canvas shows of the one picture on the label of doc at dZoom, in a window that shows
// sizShown of it and a little more, all of it the label.
QImage ShownOnCanvas(const CPlaxDocument& doc, double dZoom, const QSize& sizShown)
{
    QImage window(sizShown.width() + 40, sizShown.height() + 40, QImage::Format_RGB32);
    window.fill(Qt::white);
    PaintCanvas(doc, window, dZoom);
    return window.copy(InkBounds(window));
}

} // namespace

// Line art, text and a dither drawn a little below their own size stay crisp: a 1-px line stays
// one dark pixel rather than becoming two grey ones, so what the library draws at 300 dpi, and the
// canvas at 90 to 99 % of the picture's size, keeps nearly all the grey contrast of Pillow's BOX
// reduction of the picture to the size drawn, and is close to it.
TEST(PictureSharpness, LineArtStaysCrispJustBelowItsSize)
{
    ASSERT_TRUE(EnterApartment());
    const struct {
        const char* name;
        const char* kind;
        const char* file;
        QSize sizPicture;
        int drawnWide;         // pixels at 300 dpi
        double canvasShare;    // of the picture's width shown on the canvas
        double limit;          // the largest mean difference allowed
    } cases[] = {
        {"drawing at 590 px", "drawing", "art.gif", {604, 400}, 590, 0.97, 20},
        {"drawing at 560 px", "drawing", "art.gif", {604, 400}, 560, 0.92, 20},
        {"dither at 590 px", "dither", "art.bmp", {600, 400}, 590, 0.95, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QString::fromLatin1(c.file));
        RunPillow(QString::fromLatin1(kLineArt), {QString::fromLatin1(c.kind), picture});
        // The box drawnWide pixels wide at 300 dpi, at the picture's proportions, on a label with
        // a margin of white.
        const std::int32_t lWidth = std::int32_t(std::lround(c.drawnWide * 2540.0 / 300));
        const std::int32_t lHeight = std::int32_t(std::lround(double(lWidth) * c.sizPicture.height() / c.sizPicture.width()));
        const QString document = dir.filePath("art.kvd");
        ASSERT_TRUE(SaveLabelFilledBy(picture, lWidth, lHeight, document, 1000));
        CPlaxDocument doc;
        ASSERT_TRUE(doc.OpenDocument(document));
        QImage probe(1, 1, QImage::Format_RGB32);
        const double dZoom = c.canvasShare * c.sizPicture.width() * 2540.0 / (Dc(probe).LogPixelsX() * lWidth);
        const std::vector<QImage> drawn = {Pages({*CKVDFile().GetImage(document, 0x6F, 300, 0, 0)})[0],
                                           ShownOnCanvas(doc, dZoom, c.sizPicture * c.canvasShare)};
        std::vector<QSize> sizes;
        for (const QImage& d : drawn)
            sizes.push_back(d.size());
        const std::vector<QImage> boxes = PillowAreaReductions(picture, sizes);
        ASSERT_EQ(boxes.size(), drawn.size());
        const char* where[] = {"library, 300 dpi", "canvas"};
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const double contrast = GreyDeviation(drawn[i]) / GreyDeviation(boxes[i]);
            const double difference = MeanDifference(drawn[i], boxes[i]);
            std::cout << c.name << ", " << where[i] << ": " << drawn[i].width() << " x " << drawn[i].height()
                      << ", contrast " << contrast << " of Pillow's, mean difference " << difference << "\n";
            EXPECT_GE(contrast, 0.93) << where[i];
            EXPECT_LE(difference, c.limit) << where[i];
        }
    }
}
