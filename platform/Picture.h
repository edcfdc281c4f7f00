#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>

enum class PictureReader;

// A picture as the model holds it: the bytes of the file it came from, the size in pixels its
// header gives, and its natural size in hundredths of a millimetre, the unit of the document.
// Its pixels are decoded whenever an output asks for them, no larger than that output needs
// where the reader can decode at a reduced scale, and are not kept: a picture costs its bytes.
// The few pictures made by the program itself hold their pixels instead. Pictures are shared
// and never change once made.
class Picture {
public:
    // A picture whose pixels are already in memory.
    Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight);
    // A picture kept as the bytes of its file, which reader has found to hold pixels of that
    // size.
    Picture(QByteArray bytes, PictureReader reader, QSize sizPixels, std::int32_t lWidth, std::int32_t lHeight);

    // The size the pixels cover at the given resolution, in dots per inch; no picture when that
    // size does not fit the document's 32-bit lengths.
    static std::shared_ptr<const Picture> AtResolution(QImage hBitmap, double dpiX, double dpiY);
    static std::shared_ptr<const Picture> AtResolution(QByteArray bytes, PictureReader reader, QSize sizPixels,
                                                       double dpiX, double dpiY);

    QSize Pixels() const { return m_sizPixels; }
    // The picture's pixels for an output that needs sizAtLeast of them: where the reader decodes
    // at a reduced scale, exactly that many (never more than the picture has), otherwise all of
    // them; an invalid size asks for all. Null when the bytes no longer decode or the bitmap
    // cannot be made.
    QImage Bitmap(const QSize& sizAtLeast = QSize()) const;
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }

private:
    QImage m_hBitmap;
    QByteArray m_bytes;
    PictureReader m_reader;
    QSize m_sizPixels;
    std::int32_t m_lWidth;
    std::int32_t m_lHeight;
};

// No picture is the null pointer.
using PicturePtr = std::shared_ptr<const Picture>;
