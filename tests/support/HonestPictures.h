#pragma once
#include "support/EncodedPicture.h"
#include "support/HostilePictures.h"
#include "support/JpegFiles.h"
#include "support/PhotoLabel.h"
#include "support/PictureFiles.h"
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <vector>

// Honest pictures that are easily refused by a reader that guesses: progressive JPEGs of a
// camera's size or of flat colours, cut GIFs, a GIF with no colour table, a BMP whose colour
// table is shorter than its bits allow, a JPEG of a few pixels. Each is made at run time.
namespace HonestPictures {

using HostilePictures::Fixture;

// A progressive JPEG of w x h whose quarters are flat, each of the samples given (a pixel's
// channels as coding stores them): red and green above, blue and yellow below, or one colour.
inline QByteArray FlatQuartersJpeg(int w, int h, const JpegCoding& coding,
                                   const std::vector<std::vector<int>>& quarters)
{
    const int n = coding.nChannels;
    return EncodedJpeg(w, h, coding, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < w; ++x) {
            const std::vector<int>& quarter = quarters[std::size_t(quarters.size() == 1 ? 0 : (y >= h / 2) * 2 + (x >= w / 2))];
            for (int i = 0; i < n; ++i)
                samples[x * n + i] = JSAMPLE(quarter[std::size_t(i)]);
        }
    });
}

// Progressive JPEGs of flat colours, as posters, logos and scans on a flat background are saved:
// their scans code next to nothing over millions of blocks.
inline std::vector<Fixture> FlatProgressiveJpegs()
{
    const std::vector<std::vector<int>> rgb = {{220, 20, 30}, {20, 200, 40}, {20, 30, 220}, {230, 220, 20}};
    const std::vector<std::vector<int>> cmyk = {{35, 235, 225, 0}, {235, 55, 215, 0}, {235, 225, 35, 0}, {25, 35, 235, 0}};
    const JpegCoding full{.hLuma = 1, .vLuma = 1, .bProgressive = true};
    const JpegCoding halved{.bProgressive = true};
    const JpegCoding inks{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1, .bProgressive = true};
    return {
        {"progressive JPEG of one colour, 5000 x 5000, 4:4:4", "jpg", FlatQuartersJpeg(5000, 5000, full, {{51, 102, 153}})},
        {"progressive JPEG of one colour, 4000 x 4000, CMYK", "jpg",
         FlatQuartersJpeg(4000, 4000, inks, {{245, 195, 135, 225}})},
        {"progressive JPEG of flat quarters, 6200 x 6200, CMYK", "jpg", FlatQuartersJpeg(6200, 6200, inks, cmyk)},
        {"progressive JPEG of flat quarters, 7000 x 6000, 4:4:4", "jpg", FlatQuartersJpeg(7000, 6000, full, rgb)},
        {"progressive JPEG of flat quarters, 8000 x 6000, 4:2:0", "jpg", FlatQuartersJpeg(8000, 6000, halved, rgb)},
    };
}

// A photograph of w x h as a camera of that size saves it, coded as given: red rising from 0 to
// 200 across, green from 0 to 200 down, blue 120, each with a grain of up to 31 levels (a mean
// of 15.5) that keeps its file as long as a photograph's.
inline QByteArray GrainPhotograph(int w, int h, const JpegCoding& coding)
{
    std::uint32_t state = 61;
    return EncodedJpeg(w, h, coding, [&](int y, JSAMPLE* samples) {
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 27);
            samples[3 * x] = JSAMPLE(x * 200 / w + grain);
            samples[3 * x + 1] = JSAMPLE(y * 200 / h + grain);
            samples[3 * x + 2] = JSAMPLE(120 + grain);
        }
    });
}

// GrainPhotograph saved progressive and sampled 4:4:4.
inline QByteArray ProgressivePhotograph(int w, int h)
{
    return GrainPhotograph(w, h, {.hLuma = 1, .vLuma = 1, .bProgressive = true});
}

// What GrainPhotograph shows on average around the point at (fx, fy) of its width and height.
inline QRgb GrainPhotographAt(double fx, double fy)
{
    return qRgb(int(200 * fx + 15.5), int(200 * fy + 15.5), int(120 + 15.5));
}

// A smooth photograph of w x h, progressive and sampled 4:4:4 at the quality given: red rising
// from 0 to 200 across, green from 0 to 200 down, blue 120.
inline QByteArray SmoothPhotograph(int w, int h, int nQuality)
{
    return EncodedJpeg(w, h, {.hLuma = 1, .vLuma = 1, .bProgressive = true, .nQuality = nQuality},
                       [&](int y, JSAMPLE* samples) {
                           for (int x = 0; x < w; ++x) {
                               samples[3 * x] = JSAMPLE(x * 200 / w);
                               samples[3 * x + 1] = JSAMPLE(y * 200 / h);
                               samples[3 * x + 2] = JSAMPLE(120);
                           }
                       });
}

// Progressive JPEGs whose coefficients take more memory than a small file may have, and whose
// scans code little more than a bit a block: posters and a logo of flat colours at a camera's
// or a poster's size, sampled 4:4:4 or CMYK, as image programs save them at their usual
// qualities, and smooth photographs of a camera's size.
inline std::vector<Fixture> LargeProgressiveJpegs()
{
    const std::vector<std::vector<int>> rgb = {{220, 20, 30}, {20, 200, 40}, {20, 30, 220}, {230, 220, 20}};
    const std::vector<std::vector<int>> cmyk = {{35, 235, 225, 0}, {235, 55, 215, 0}, {235, 225, 35, 0}, {25, 35, 235, 0}};
    const auto full = [](int nQuality) { return JpegCoding{.hLuma = 1, .vLuma = 1, .bProgressive = true, .nQuality = nQuality}; };
    const JpegCoding inks{.nChannels = 4, .stored = JCS_CMYK, .hLuma = 1, .vLuma = 1, .bProgressive = true, .nQuality = 75};
    return {
        {"flat poster of 9152 x 6112, 4:4:4, quality 75", "jpg", FlatQuartersJpeg(9152, 6112, full(75), rgb)},
        {"flat poster of 9504 x 6336, 4:4:4, quality 75", "jpg", FlatQuartersJpeg(9504, 6336, full(75), rgb)},
        {"flat poster of 9488 x 6324, 4:4:4, quality 95", "jpg", FlatQuartersJpeg(9488, 6324, full(95), rgb)},
        {"flat poster of 9488 x 6324, 4:4:4, quality 92", "jpg", FlatQuartersJpeg(9488, 6324, full(92), rgb)},
        {"flat poster of 10000 x 10000, 4:4:4, quality 75", "jpg", FlatQuartersJpeg(10000, 10000, full(75), rgb)},
        {"CMYK logo of 8256 x 5504, quality 75", "jpg", FlatQuartersJpeg(8256, 5504, inks, cmyk)},
        {"smooth photograph of 9504 x 6336, 4:4:4, quality 75", "jpg", SmoothPhotograph(9504, 6336, 75)},
        {"smooth photograph of 9504 x 6336, 4:4:4, quality 85", "jpg", SmoothPhotograph(9504, 6336, 85)},
    };
}

// A photograph of 1600 x 1200 sampled 4:2:0, arithmetic-coded at quality 85 in a script that
// codes the DC of all its colours in one scan, its luma's AC coefficients in nBands narrow bands
// (63 - nBands of two coefficients, the rest of one) and each chroma's in one band.
inline QByteArray NarrowBandsPhotograph(int nBands)
{
    std::vector<jpeg_scan_info> scans = {{3, {0, 1, 2}, 0, 0, 0, 0}};
    for (int k = 1, nPairs = 63 - nBands; k <= 63; ++k, --nPairs) {
        const int last = nPairs > 0 ? k + 1 : k;
        scans.push_back({1, {0}, k, last, 0, 0});
        k = last;
    }
    scans.push_back({1, {1}, 1, 63, 0, 0});
    scans.push_back({1, {2}, 1, 63, 0, 0});
    const QImage photo = Photograph(1600, 1200);
    return EncodedJpeg(1600, 1200, {.nQuality = 85, .bArithmetic = true, .scans = std::move(scans)},
                       [&](int y, JSAMPLE* samples) {
                           const auto* line = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
                           for (int x = 0; x < 1600; ++x) {
                               samples[3 * x] = JSAMPLE(qRed(line[x]));
                               samples[3 * x + 1] = JSAMPLE(qGreen(line[x]));
                               samples[3 * x + 2] = JSAMPLE(qBlue(line[x]));
                           }
                       });
}

// Arithmetic-coded photographs whose scripts code the luma in many narrow bands, each of whose
// scans passes every block.
inline std::vector<Fixture> NarrowBandsPhotographs()
{
    return {
        {"arithmetic-coded photograph of 1600 x 1200, its luma in 56 bands", "jpg", NarrowBandsPhotograph(56)},
        {"arithmetic-coded photograph of 1600 x 1200, its luma in 63 bands", "jpg", NarrowBandsPhotograph(63)},
    };
}

// The memory a JPEG's frame takes in coefficients, in megabytes, from its frame header.
inline qint64 CoefficientMegabytes(const QByteArray& jpeg)
{
    for (const char marker : {'\xc0', '\xc1', '\xc2', '\xc9', '\xca'}) {
        const qsizetype sof = jpeg.indexOf(QByteArray("\xff", 1) + marker);
        if (sof < 0)
            continue;
        const auto byte = [&](qsizetype i) { return int(std::uint8_t(jpeg[sof + i])); };
        const int h = byte(5) << 8 | byte(6), w = byte(7) << 8 | byte(8), n = byte(9);
        int hMax = 1, vMax = 1;
        for (int c = 0; c < n; ++c) {
            hMax = std::max(hMax, byte(11 + 3 * c) >> 4);
            vMax = std::max(vMax, byte(11 + 3 * c) & 15);
        }
        qint64 lBytes = 0;
        for (int c = 0; c < n; ++c) {
            const int hs = byte(11 + 3 * c) >> 4, vs = byte(11 + 3 * c) & 15;
            lBytes += qint64((w * hs / hMax + 7) / 8) * ((h * vs / vMax + 7) / 8) * 128;
        }
        return lBytes >> 20;
    }
    return 0;
}

// The 61-megapixel photograph of a camera, saved progressive and sampled 4:4:4.
inline Fixture CameraPhotograph()
{
    return {"progressive 4:4:4 photograph of 9504 x 6336", "jpg", ProgressivePhotograph(9504, 6336)};
}

// Small honest pictures other readers than JPEG's refuse when they guess: GIFs cut short as a
// partial download leaves them (the rows that came are drawn, the rest in colour 0), a GIF with
// no colour table at all, a BMP with a 12-byte header whose colour table holds fewer colours
// than its bits allow, and a JPEG of a few pixels.
inline std::vector<Fixture> SmallPictures()
{
    const QByteArray gif = EncodedPicture(Photograph(800, 600), "gif");
    QByteArray table;
    for (int i = 0; i < 16; ++i)
        table += QByteArray(1, char(i * 16)) + char(255 - i * 16) + char(i * 8);
    const auto bands = [](int x, int y) { return (x / 3 + y) % 16; };
    const QByteArray interlaced = PictureFiles::Gif(120, 90, table, 0, {PictureFiles::LiteralFrame(0, 0, 120, 90, 4, bands, true)});
    std::vector<QRgb> colours;
    for (int i = 0; i < 252; ++i)
        colours.push_back(qRgb(i, 255 - i, (i * 7) % 256));
    const QByteArray rows = PictureFiles::DibRows(64, 48, 8, [](int x, int y) { return std::uint32_t((x * 3 + y * 5) % 252); });
    return {
        {"800 x 600 GIF without its last 3 bytes", "gif", gif.chopped(3)},
        {"800 x 600 GIF cut at two fifths", "gif", gif.left(gif.size() * 2 / 5)},
        {"interlaced GIF cut in its third pass", "gif", interlaced.left(interlaced.size() * 2 / 5)},
        {"GIF with no colour table", "gif",
         PictureFiles::Gif(40, 30, {}, 0, {PictureFiles::LiteralFrame(0, 0, 40, 30, 8, [](int x, int y) { return x * 6 + y; })})},
        {"BMP with a 12-byte header of 252 colours at 8 bits", "bmp",
         PictureFiles::Bmp(PictureFiles::Dib(12, 64, 48, 8, 0, colours, {}, rows), rows.size())},
        {"5 x 5 JPEG", "jpg", EncodedJpeg(5, 5, {}, [](int y, JSAMPLE* samples) {
             for (int x = 0; x < 15; ++x)
                 samples[x] = JSAMPLE(x * 17 + y * 40);
         })},
    };
}

// The colour at t (0 to 1) along a ramp from a dark red to a light blue, nowhere near white.
inline QRgb RampColour(double t)
{
    return qRgb(int(40 + 150 * t), int(200 - 140 * t), int(60 + 140 * t));
}

// A GIF of w x h whose 256 colours run along RampColour over its longer side.
inline QByteArray RampGif(int w, int h)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = RampColour(i / 255.0);
        table += QByteArray(1, char(qRed(c))) + char(qGreen(c)) + char(qBlue(c));
    }
    return PictureFiles::Gif(w, h, table, 0, {PictureFiles::LiteralFrame(0, 0, w, h, 8, [&](int x, int y) {
        return w >= h ? int(qint64(x) * 256 / w) : int(qint64(y) * 256 / h);
    })});
}

// A GIF87a of 38 bytes whose logical screen is 1 x 61441 pixels, with no colour table, holding a
// 4 x 4 frame of colour 0.
inline QByteArray ThinScreenGif()
{
    return QByteArray("GIF87a\x01\x00\x01\xf0\0\0\0,\0\0\0\0\x04\0\x04\0\0", 23)
           + PictureFiles::GifFrameData(2, {4, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4, 0, 0, 4,
                                            0, 0, 4, 0, 0, 5})
           + ';';
}

// A grey JPEG of 40000 x 400 at quality 90, rising from 20 to 180 across and by 40 more down.
inline QByteArray LongGreyJpeg()
{
    const JpegCoding grey{.nChannels = 1, .hLuma = 1, .vLuma = 1, .nQuality = 90};
    return EncodedJpeg(40000, 400, grey, [](int y, JSAMPLE* samples) {
        for (int x = 0; x < 40000; ++x)
            samples[x] = JSAMPLE(20 + x * 160 / 40000 + y * 40 / 400);
    });
}

// Long thin pictures of every kind, with a side longer than a bitmap may have or near it: the
// widest and tallest GIFs there can be, a grey JPEG, a colour GIF, a 24-bit BMP and a PNG
// under a JPEG's name, each a ramp along its longer side.
inline std::vector<Fixture> ThinPictures()
{
    const auto rampAt = [](int i, int n) { return RampColour(double(i) / (n - 1)); };
    const QByteArray bmpRows =
        PictureFiles::DibRows(1, 40000, 24, [&](int, int y) { return rampAt(y, 40000) & 0xFFFFFF; });
    return {
        {"65535 x 1 GIF", "gif", RampGif(65535, 1)},
        {"1 x 65535 GIF", "gif", RampGif(1, 65535)},
        {"40000 x 400 grey JPEG, quality 90", "jpg", LongGreyJpeg()},
        {"33000 x 20 GIF", "gif", RampGif(33000, 20)},
        {"1 x 40000 BMP of 24 bits", "bmp",
         PictureFiles::Bmp(PictureFiles::Dib(40, 1, 40000, 24, 0, {}, {}, bmpRows), bmpRows.size())},
        {"61441 x 3 PNG under a JPEG's name", "jpg",
         PictureFiles::Png(PictureFiles::PngLayout{.w = 61441, .h = 3, .nColourType = 2}, [&](int x, int, int c) {
             const QRgb colour = rampAt(x, 61441);
             return c == 0 ? qRed(colour) : c == 1 ? qGreen(colour) : qBlue(colour);
         })},
    };
}

// Long thin pictures two or three pixels across, each row (or column, for the tall one) a colour
// of its own: red over blue, or red, green and blue; the PNGs under a JPEG's name, as the
// editor takes them. A decode brought down at the picture's
// proportions would average their rows into fewer.
inline std::vector<Fixture> ThinBands()
{
    const std::vector<QRgb> bands = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const auto bandPng = [&](int w, int h) {
        return PictureFiles::Png(PictureFiles::PngLayout{.w = w, .h = h, .nColourType = 2}, [&, w](int x, int y, int c) {
            const QRgb colour = bands[std::size_t(w == 3 ? x : y)];
            return c == 0 ? qRed(colour) : c == 1 ? qGreen(colour) : qBlue(colour);
        });
    };
    const QByteArray redOverBlue("\xff\0\0\0\0\xff", 6);
    const QByteArray bmpRows =
        PictureFiles::DibRows(40000, 3, 24, [&](int, int y) { return bands[std::size_t(y)] & 0xFFFFFF; });
    return {
        {"65535 x 2 GIF, red over blue", "gif",
         PictureFiles::Gif(65535, 2, redOverBlue, 0,
                           {PictureFiles::LiteralFrame(0, 0, 65535, 2, 2, [](int, int y) { return y; })})},
        {"61441 x 3 PNG under a JPEG's name, red, green and blue rows", "jpg", bandPng(61441, 3)},
        {"40000 x 3 BMP of 24 bits, red, green and blue rows", "bmp",
         PictureFiles::Bmp(PictureFiles::Dib(40, 40000, 3, 24, 0, {}, {}, bmpRows), bmpRows.size())},
        {"3 x 61441 PNG under a JPEG's name, red, green and blue columns", "jpg", bandPng(3, 61441)},
    };
}

} // namespace HonestPictures
