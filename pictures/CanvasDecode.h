#pragma once
#include "pictures/Picture.h"
#include <QImage>
#include <QSize>

// The one decode of a picture that a view the user zooms draws from. It is made the first time
// the view shows the picture, large enough for the view's largest zoom, and every bitmap the
// view needs at any zoom is derived from it: a zoom step, a scroll or a repaint never decodes
// the file's bytes again. Each zoom's bitmap is one reduction of the decode: the reduction
// counts each pixel whole where its centre falls, and a reduction of a reduction would place
// every pixel of the first up to half a pixel off, then again, where one from the decode places
// it to a fraction of a pixel of the zoom's. Another picture, or another key colour left out,
// drops the decode.
class CanvasDecode {
public:
    // The picture's pixels to make a bitmap of sizWanted from, on a view that shows that bitmap
    // at sizLargest at its largest zoom: the decode kept, where it has at least sizWanted pixels
    // each way or is the largest decode there is of the picture (LargestDecodedSize); otherwise
    // a new decode, kept, at the picture's proportions and covering sizLargest (each side no more
    // than a large screen's width unless sizWanted needs more, and never more than that largest
    // decode).
    // Null when there is no picture; one that does not decode raises the out-of-memory error.
    QImage For(const PicturePtr& picture, const QSize& sizWanted, const QSize& sizLargest, const KeyColour& key = {});
    // Whether bitmaps made before may be kept beside the one shown: true when this holds no
    // decode, as for every output but a view the user zooms (an export, a print, the library),
    // and when its decode is small, for which the bitmaps of every zoom shown cost little; for a
    // photograph in a large box they would hold several times what the view shows.
    bool HoldsNoLargeDecode() const;
    void Clear();

private:
    PicturePtr m_picture;
    KeyColour m_key;
    QImage m_hDecoded;
};
