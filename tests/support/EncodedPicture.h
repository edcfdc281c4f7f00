#pragma once
#include "pictures/PictureWriter.h"
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <gtest/gtest.h>

// The bytes of a picture file of the given format ("bmp", "jpeg", "gif", ...), as a user's
// file would hold them.
inline QByteArray EncodedPicture(const QImage& image, const char* format)
{
    QByteArray bytes;
    // Qt cannot write GIF.
    if (qstrcmp(format, "gif") == 0) {
        EXPECT_EQ(EncodePicture(image, PictureFileFormat::Gif, 0, 96, 96, bytes), PictureWriteResult::Written);
        return bytes;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// A picture that no encoder can squeeze into a few kilobytes.
inline QImage Noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    return image;
}
