#pragma once
#include "platform/PictureWriter.h"
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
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
