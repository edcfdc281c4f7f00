#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "support/CanvasPaint.h"
#include "support/EncodedPicture.h"
#include "support/HonestPictures.h"
#include "support/JpegFiles.h"
#include "support/PhotoLabel.h"
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <dlfcn.h>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <spng.h>
#include <vector>

// Every decode the program starts, counted where each library begins one: these stand in for
// the libraries' own entry points within this test program, and hand each call on to them.
namespace {

std::atomic<int> g_nDecodes{0};

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" boolean jpeg_start_decompress(j_decompress_ptr cinfo)
{
    static const auto next = Next<boolean (*)(j_decompress_ptr)>("jpeg_start_decompress");
    ++g_nDecodes;
    return next(cinfo);
}

extern "C" int spng_decode_image(spng_ctx* ctx, void* out, size_t len, int fmt, int flags)
{
    static const auto next = Next<int (*)(spng_ctx*, void*, size_t, int, int)>("spng_decode_image");
    ++g_nDecodes;
    return next(ctx, out, len, fmt, flags);
}

extern "C" GifFileType* DGifOpen(void* userData, InputFunc readFunc, int* error)
{
    static const auto next = Next<GifFileType* (*)(void*, InputFunc, int*)>("DGifOpen");
    ++g_nDecodes;
    return next(userData, readFunc, error);
}

namespace {

// A photograph-like JPEG of w x h pixels, as coding writes it.
QByteArray PhotoJpeg(int w, int h, const JpegCoding& coding)
{
    return EncodedJpeg(w, h, coding, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < coding.nChannels; ++c)
                samples[x * coding.nChannels + c] = JSAMPLE((x * 7 + y * (c + 3) + (x * y) % 13) & 0xFF);
    });
}

// A label 20 mm wider and taller than a square box of lSide hundredths of a millimetre, holding
// the picture file at strPicture in that box at its centre, saved at strDocument.
bool SaveLabel(const QString& strPicture, std::int32_t lSide, const QString& strDocument)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(lSide + 2000);
    doc.SetCellHeight(lSide + 2000);
    auto image = PlacedPicture(strPicture, -lSide / 2, lSide / 2, lSide, lSide);
    return image && doc.AddObject(image) && doc.SaveDocument(strDocument);
}

// A label as large as an A4 sheet whose sheet background is the picture, saved at strDocument.
bool SaveSheetBackground(const QByteArray& picture, const QString& strDocument)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(21000);
    doc.SetCellHeight(29700);
    doc.SetSheetBackData(picture);
    return doc.GetSheetBackImage() != nullptr && doc.SaveDocument(strDocument);
}

struct Draw {
    const char* name;
    std::function<void(const CPlaxDocument&)> draw;
};

// A label image at 350 dots per inch, with or without the sheet's marks, and the editor's view.
std::vector<Draw> DrawsOnce(std::int32_t lImageFlags)
{
    return {
        {"label image", [=](const CPlaxDocument& doc) { EXPECT_FALSE(doc.GetDocImage(lImageFlags, 350, 0, 0).isNull()); }},
        {"editor's view", [](const CPlaxDocument& doc) {
             QImage window(1200, 900, QImage::Format_RGB32);
             PaintCanvas(doc, window, 1.0);
         }},
    };
}

// The decodes that opening the document at strDocument and drawing it once start.
int DecodesToOpenAndDraw(const QString& strDocument, const Draw& d)
{
    const int nBefore = g_nDecodes;
    CPlaxDocument doc;
    EXPECT_TRUE(doc.OpenDocument(strDocument));
    d.draw(doc);
    return g_nDecodes - nBefore;
}

} // namespace

// Opening a label and drawing it once, as a label image at 350 dots per inch or on the editor's
// view, decodes each picture once: the decode that finds the picture good when the label opens
// is made to serve the box it is drawn in, a JPEG's too, for boxes from 10 to 200 mm.
TEST(OneDecode, OpeningALabelAndDrawingItOnceDecodesEachPictureOnce)
{
    const JpegCoding baseline{};
    const JpegCoding progressive{.bProgressive = true};
    const JpegCoding cmyk{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1};
    const QByteArray camera = PhotoJpeg(6000, 4000, baseline);
    const QByteArray png = EncodedPicture(Photograph(3000, 2000), "png");
    const QByteArray gif = EncodedPicture(Photograph(3000, 2000), "gif");
    const struct {
        const char* name;
        QByteArray bytes;
        std::int32_t lSide;
    } cases[] = {
        {"3000 x 2000 photograph in a 50 mm box", PhotoJpeg(3000, 2000, baseline), 5000},
        {"3000 x 2000 progressive photograph in a 50 mm box", PhotoJpeg(3000, 2000, progressive), 5000},
        {"640 x 420 picture in a 10 mm box", PhotoJpeg(640, 420, baseline), 1000},
        {"640 x 420 picture in a 50 mm box", PhotoJpeg(640, 420, baseline), 5000},
        {"1200 x 900 CMYK picture in a 50 mm box", PhotoJpeg(1200, 900, cmyk), 5000},
        {"6000 x 4000 progressive photograph in a 57 mm box", PhotoJpeg(6000, 4000, progressive), 5700},
        {"6000 x 4000 photograph in a 10 mm box", camera, 1000},
        {"6000 x 4000 photograph in a 117 mm box", camera, 11700},
        {"6000 x 4000 photograph in a 200 mm box", camera, 20000},
        {"3000 x 2000 PNG photograph in a 50 mm box", png, 5000},
        {"3000 x 2000 PNG photograph in a 117 mm box", png, 11700},
        {"3000 x 2000 PNG photograph in a 200 mm box", png, 20000},
        {"3000 x 2000 GIF in a 50 mm box", gif, 5000},
        {"3000 x 2000 GIF in a 117 mm box", gif, 11700},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString picture = dir.filePath(c.bytes.startsWith("GIF") ? "picture.gif" : "picture.jpg");
        const QString document = dir.filePath("label.kvd");
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        ASSERT_TRUE(SaveLabel(picture, c.lSide, document)) << c.name;
        for (const Draw& d : DrawsOnce(111)) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << d.name);
            EXPECT_EQ(DecodesToOpenAndDraw(document, d), 1);
        }
    }
}

// A picture behind a whole A4 sheet is decoded once too when the label is opened and drawn
// once with the sheet's marks.
TEST(OneDecode, ASheetBackgroundIsDecodedOnceToo)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"A4 scan at 300 dots per inch", PhotoJpeg(2480, 3508, JpegCoding{})},
        {"3000 x 2000 GIF", EncodedPicture(Photograph(3000, 2000), "gif")},
    };
    QTemporaryDir dir;
    const QString document = dir.filePath("sheet.kvd");
    for (const auto& c : cases) {
        ASSERT_TRUE(SaveSheetBackground(c.bytes, document)) << c.name;
        for (const Draw& d : DrawsOnce(pdfNoGrid)) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << d.name);
            EXPECT_EQ(DecodesToOpenAndDraw(document, d), 1);
        }
    }
}

// Every zoom of the editor's view draws a sheet background longer than a bitmap can be from the
// one decode made when the label opens, as it does any other picture.
TEST(OneDecode, EveryZoomOfASheetBackgroundLongerThanABitmapComesFromOneDecode)
{
    QTemporaryDir dir;
    const QString document = dir.filePath("sheet.kvd");
    ASSERT_TRUE(SaveSheetBackground(HonestPictures::RampGif(33000, 20), document));
    const int nBefore = g_nDecodes;
    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(document));
    for (const double dZoom : kZoomSteps) {
        QImage window(1200, 900, QImage::Format_RGB32);
        PaintCanvas(doc, window, dZoom);
    }
    EXPECT_EQ(g_nDecodes - nBefore, 1);
}
