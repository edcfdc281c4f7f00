#pragma once
#include "support/EncodedPicture.h"
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <vector>

// Picture files of a few kilobytes whose headers claim far more pixels than their bytes code,
// made at run time. Each decoded as its header says would take hundreds of megabytes.
namespace HostilePictures {

inline QByteArray Jpeg(const QImage& image, bool bProgressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(bProgressive);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// The JPEG with its frame header saying w x h.
inline QByteArray WithFrameSize(QByteArray jpeg, int w, int h)
{
    for (const char marker : {'\xc0', '\xc2'}) {
        const qsizetype sof = jpeg.indexOf(QByteArray("\xff", 1) + marker);
        if (sof < 0)
            continue;
        jpeg[sof + 5] = char(h >> 8);
        jpeg[sof + 6] = char(h);
        jpeg[sof + 7] = char(w >> 8);
        jpeg[sof + 8] = char(w);
        return jpeg;
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// 11585 x 11585 pixels (128 Mi) claimed by a JPEG of about 2.6 KB.
inline QByteArray ClaimingJpeg(bool bProgressive = false)
{
    QByteArray jpeg;
    for (int side = 32; jpeg.size() < 2600; side += 2)
        jpeg = Jpeg(Noise(side, side), bProgressive);
    return WithFrameSize(jpeg, 11585, 11585);
}

// The first 2 KB of an 11000 x 11000 JPEG: those of one whose first rows are noise.
inline QByteArray CutLargeJpeg()
{
    return WithFrameSize(Jpeg(Noise(11000, 16), false), 11000, 11000).left(2048);
}

// A GIF whose logical screen is 11585 x 11585 pixels, padded past 2 KB with a comment.
inline QByteArray ClaimingGif()
{
    QByteArray gif = EncodedPicture(Noise(8, 8), "gif");
    gif[6] = char(11585 & 0xFF);
    gif[7] = char(11585 >> 8);
    gif[8] = char(11585 & 0xFF);
    gif[9] = char(11585 >> 8);
    QByteArray comment("\x21\xfe", 2);
    while (gif.size() + comment.size() < 2100)
        comment += char(255) + QByteArray(255, 'x');
    comment += char(0);
    gif.insert(gif.size() - 1, comment);
    return gif;
}

// A run-length coded BMP of 11585 x 11585 pixels with 256 colours whose only code is the end
// of the bitmap: about 1 KB.
inline QByteArray ClaimingRunLengthBmp()
{
    const auto le32 = [](std::uint32_t v) {
        const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const std::uint32_t offset = 14 + 40 + 1024;
    QByteArray bmp("BM", 2);
    bmp += le32(offset + 2) + le32(0) + le32(offset);
    bmp += le32(40) + le32(11585) + le32(11585) + le32(8 << 16 | 1) + le32(1) + le32(2) + le32(2835) + le32(2835);
    bmp += le32(256) + le32(0);
    for (int i = 0; i < 256; ++i)
        bmp += le32(std::uint32_t(i * 0x010101));
    return bmp + QByteArray("\0\1", 2);
}

struct Fixture {
    const char* name;
    const char* extension;
    QByteArray bytes;
};

inline std::vector<Fixture> All()
{
    return {
        {"JPEG frame of 11585 x 11585", "jpg", ClaimingJpeg()},
        {"progressive JPEG frame of 11585 x 11585", "jpg", ClaimingJpeg(true)},
        {"GIF screen of 11585 x 11585", "gif", ClaimingGif()},
        {"run-length BMP of 11585 x 11585", "bmp", ClaimingRunLengthBmp()},
        {"first 2 KB of an 11000 x 11000 JPEG", "jpg", CutLargeJpeg()},
    };
}

} // namespace HostilePictures
