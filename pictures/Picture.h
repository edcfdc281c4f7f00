#pragma once
#include "pictures/PictureScaler.h"
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <mutex>

enum class PictureKind;

// A picture as the model holds it: the bytes of the file it came from, the size in pixels its
// reader found, and its natural size in hundredths of a millimetre, the unit of the document.
// Its pixels are decoded whenever an output asks for them, no larger than that output needs,
// and are not kept: a picture costs its bytes. The one exception is the decode that found the
// bytes good when the picture was made, which is kept for the first output that asks, so that
// loading a picture and drawing it right after decodes it once. The few pictures made by the
// program itself hold their pixels instead. Pictures are shared and never change once made.
class Picture {
public:
    // A picture whose pixels are already in memory.
    Picture(QImage hBitmap, std::int32_t lWidth, std::int32_t lHeight);
    // A picture kept as the bytes of its file, of the kind whose reader has found it to hold
    // pixels of that size, with the bitmap that reader made of them for an output leaving out
    // keyFirst.
    Picture(QByteArray bytes, PictureKind kind, QSize sizPixels, std::int32_t lWidth, std::int32_t lHeight,
            QImage hFirst = QImage(), const KeyColour& keyFirst = {});

    // The size the pixels cover at the given resolution, in dots per inch; no picture when that
    // size does not fit the document's 32-bit lengths.
    static std::shared_ptr<const Picture> AtResolution(QImage hBitmap, double dpiX, double dpiY);
    static std::shared_ptr<const Picture> AtResolution(QByteArray bytes, PictureKind kind, QSize sizPixels,
                                                       double dpiX, double dpiY, QImage hFirst,
                                                       const KeyColour& keyFirst);

    QSize Pixels() const { return m_sizPixels; }
    // The picture's pixels for an output that needs sizAtLeast of them: exactly that many each
    // way, never more than the picture has; an invalid size asks for all. An output that leaves
    // out a key colour asks with it, so that the key takes no part in what is averaged. A bitmap
    // that cannot be made raises the out-of-memory error, so that an output is never drawn with
    // the picture silently left out.
    QImage Bitmap(const QSize& sizAtLeast = QSize(), const KeyColour& key = {}) const;
    // The same for a view the user zooms, whose every zoom is averaged again from what this
    // gives: the decode kept from the picture's making serves it whenever it covers sizAtLeast,
    // as it is where it has no more than 7/6 of that each way.
    QImage ZoomBase(const QSize& sizAtLeast, const KeyColour& key = {}) const;
    std::int32_t Width() const { return m_lWidth; }
    std::int32_t Height() const { return m_lHeight; }

private:
    // Whether the decode kept from the picture's making, which covers an output of sizOut, serves
    // it: averaging it again keeps what a decode from the file would.
    bool ServesOutput(const QImage& first, const QSize& sizOut) const;
    // Bitmap, or ZoomBase where bZoomBase.
    QImage Made(const QSize& sizAtLeast, const KeyColour& key, bool bZoomBase) const;

    QImage m_hBitmap;
    QByteArray m_bytes;
    PictureKind m_kind;
    QSize m_sizPixels;
    std::int32_t m_lWidth;
    std::int32_t m_lHeight;
    // The decode that found the bytes good, until an output takes it, and the key it left out.
    mutable std::mutex m_firstLock;
    mutable QImage m_hFirst;
    KeyColour m_keyFirst;
};

// No picture is the null pointer.
using PicturePtr = std::shared_ptr<const Picture>;
