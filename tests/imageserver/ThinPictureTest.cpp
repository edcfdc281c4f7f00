#include "TestDocuments.h"
#include "docmodel/CPlaxDocument.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "objects/CPlaxImageObject.h"
#include "support/CanvasPaint.h"
#include "support/HonestPictures.h"
#include "support/PillowDecode.h"
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <utility>
#include <vector>

namespace {

// The box a picture of sizPixels fills on its label: 50 mm along its longer side, the other at
// its proportions but no less than lLeast hundredths of a millimetre.
QSize FiftyMillimetreBox(const QSize& sizPixels, int lLeast)
{
    const double dLong = std::max(sizPixels.width(), sizPixels.height());
    const auto side = [&](int n) { return std::max(lLeast, int(std::lround(5000 * n / dLong))); };
    return QSize(side(sizPixels.width()), side(sizPixels.height()));
}

// The mean difference of every colour channel of the pixels the two bitmaps (of one size) have
// away from their edges: two pixels are left out at each end of a side longer than four, where
// the drawing meets the white around it.
double InnerMeanDifference(const QImage& a, const QImage& b)
{
    const auto inner = [](int n) { return n > 4 ? std::pair{2, n - 2} : std::pair{0, n}; };
    const auto [x0, x1] = inner(a.width());
    const auto [y0, y1] = inner(a.height());
    qint64 total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return double(total) / (3.0 * (x1 - x0) * (y1 - y0));
}

// Adds the picture in a box 50 mm long whose other side is no less than lLeastSide hundredths
// of a millimetre, saves it, and draws the document as the library, the export and the editor's
// view at its largest zoom draw it, each after opening it: what each draws in the box is within
// 8 in mean difference of Pillow's area reduction of the whole picture to the pixels drawn.
void ExpectDrawnCloseToAnAreaReduction(const HostilePictures::Fixture& f, int lLeastSide)
{
    SCOPED_TRACE(f.name);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("thin.") + f.extension);
    const QString document = dir.filePath("thin.kvd");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(f.bytes) == f.bytes.size());
    file.close();
    auto image = std::make_shared<CPlaxImageObject>();
    ASSERT_TRUE(image->ReplaceImage(picture));
    const QSize box = FiftyMillimetreBox(image->OrgPicture()->Pixels(), lLeastSide);
    image->SetLeft(-box.width() / 2);
    image->SetTop(box.height() / 2);
    image->SetWidth(box.width());
    image->SetHeight(box.height());
    image->SetVisible(true);
    image->SetPrintable(true);
    ASSERT_TRUE(SaveDocumentWith(document, 6000, 6000, {image}));

    const auto library = [&](int dpi) {
        const auto label = CKVDFile().GetImage(document, 0x6F, dpi, 0, 0);
        return label ? *label : QImage();
    };
    const auto opened = [&](const std::function<QImage(CPlaxDocument&)>& draw) {
        CPlaxDocument doc;
        EXPECT_TRUE(doc.OpenDocument(document));
        return draw(doc);
    };
    const struct {
        const char* how;
        QImage label;
    } drawn[] = {
        {"library, 300 dpi", library(300)},
        {"library, 350 dpi", library(350)},
        {"export", opened([](CPlaxDocument& doc) { return doc.GetDocImage(0x6F, 350, 0, 0); })},
        {"view at its largest zoom", opened([](CPlaxDocument& doc) {
             QImage window(900, 900, QImage::Format_RGB32);
             window.fill(Qt::white);
             PaintCanvas(doc, window, kZoomSteps.back());
             return window;
         })},
    };
    std::vector<std::pair<const char*, QImage>> pictures;
    std::vector<QSize> sizes;
    for (const auto& d : drawn) {
        const QRect ink = d.label.isNull() ? QRect() : InkBounds(d.label);
        if (ink.isEmpty()) {
            ADD_FAILURE() << d.how << ": nothing drawn";
            continue;
        }
        pictures.emplace_back(d.how, d.label.copy(ink));
        sizes.push_back(ink.size());
    }
    if (pictures.empty())
        return;
    const std::vector<QImage> reductions = PillowAreaReductions(picture, sizes);
    ASSERT_EQ(reductions.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [how, drawing] = pictures[i];
        const double difference = InnerMeanDifference(drawing, reductions[i]);
        std::cout << f.name << ", " << how << ": " << drawing.width() << " x " << drawing.height()
                  << ", mean difference " << difference << "\n";
        EXPECT_LE(difference, 8.0) << how;
    }
}

} // namespace

// A long thin picture, with a side longer than a bitmap may have, is drawn after its document is
// saved and opened again, as close to an area reduction as any other picture: ramps along the
// long side in a box at their proportions (at least 1 mm across, the least the editor gives a
// picture it adds), and strips of two or three coloured rows in a box 5 mm across, whose every
// row must stay a band of its own.
TEST(ThinPicture, DrawnCloseToAnAreaReduction)
{
    ASSERT_TRUE(EnterApartment());
    for (const HostilePictures::Fixture& f : HonestPictures::ThinPictures())
        ExpectDrawnCloseToAnAreaReduction(f, 100);
    for (const HostilePictures::Fixture& f : HonestPictures::ThinBands())
        ExpectDrawnCloseToAnAreaReduction(f, 500);
}
