#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "support/CanvasPaint.h"
#include "support/EncodedPicture.h"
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

// A label of 70 x 70 mm holding the picture file at strPicture in a square box of lSide
// hundredths of a millimetre at its centre, saved at strDocument.
bool SaveLabel(const QString& strPicture, std::int32_t lSide, const QString& strDocument)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(7000);
    doc.SetCellHeight(7000);
    auto image = std::make_shared<CPlaxImageObject>();
    if (!image->ReplaceImage(strPicture))
        return false;
    image->SetLeft(-lSide / 2);
    image->SetTop(lSide / 2);
    image->SetWidth(lSide);
    image->SetHeight(lSide);
    image->SetVisible(true);
    image->SetPrintable(true);
    return doc.AddObject(image) && doc.SaveDocument(strDocument);
}

} // namespace

// Opening a label and drawing it once, as a label image at 350 dots per inch or on the editor's
// view, decodes each picture once: the decode that finds the picture good when the label opens
// is made to serve the box it is drawn in, a JPEG's too.
TEST(OneDecode, OpeningALabelAndDrawingItOnceDecodesEachPictureOnce)
{
    const JpegCoding baseline{};
    const JpegCoding progressive{.bProgressive = true};
    const JpegCoding cmyk{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1};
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
        {"3000 x 2000 PNG photograph in a 50 mm box", EncodedPicture(Photograph(3000, 2000), "png"), 5000},
        {"3000 x 2000 GIF in a 50 mm box", EncodedPicture(Photograph(3000, 2000), "gif"), 5000},
    };
    const struct {
        const char* name;
        std::function<void(const CPlaxDocument&)> draw;
    } draws[] = {
        {"label image", [](const CPlaxDocument& doc) { EXPECT_FALSE(doc.GetDocImage(111, 350, 0, 0).isNull()); }},
        {"editor's view", [](const CPlaxDocument& doc) {
             QImage window(1200, 900, QImage::Format_RGB32);
             PaintCanvas(doc, window, 1.0);
         }},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString picture = dir.filePath(c.bytes.startsWith("GIF") ? "picture.gif" : "picture.jpg");
        const QString document = dir.filePath("label.kvd");
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size());
        file.close();
        ASSERT_TRUE(SaveLabel(picture, c.lSide, document)) << c.name;
        for (const auto& d : draws) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << d.name);
            const int nBefore = g_nDecodes;
            CPlaxDocument doc;
            ASSERT_TRUE(doc.OpenDocument(document));
            d.draw(doc);
            EXPECT_EQ(g_nDecodes - nBefore, 1);
        }
    }
}
