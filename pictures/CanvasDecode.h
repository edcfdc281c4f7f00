#pragma once
#include "pictures/Picture.h"
#include <QImage>
#include <QSize>

#include <vector>

// The one decode of a picture that a view the user zooms draws from. It is made the first time
// the view shows the picture, large enough for the view's largest zoom, and every bitmap the
// view needs at any zoom is derived from it: a zoom step, a scroll or a repaint never decodes
// the file's bytes again. Halvings of the decode, each the average of the one before, are kept
// from the largest within four mebibytes down, as far as the zooms shown need, so that a small
// zoom's bitmap is averaged from no more than twice its pixels each way; a zoom larger than the
// largest halving is averaged from the decode. Another picture, or another key colour left out,
// drops them.
class CanvasDecode {
public:
    // The picture's pixels to make a bitmap of sizWanted from, on a view that shows that bitmap
    // at sizLargest at its largest zoom: the smallest kept (the decode or one of its halvings)
    // that has at least sizWanted pixels each way, or the largest decode there is of it
    // (LargestDecodedSize); otherwise a new decode, kept, at the picture's proportions and
    // covering sizLargest (each side no more than a large screen's width unless sizWanted needs
    // more, and never more than that largest decode).
    // Null when there is no picture; one that does not decode raises the out-of-memory error.
    QImage For(const PicturePtr& picture, const QSize& sizWanted, const QSize& sizLargest, const KeyColour& key = {});
    // Whether the view keeps, beside the bitmap it shows, the bitmaps of the zooms it showed
    // before. Only a small decode's does, for which they cost little: for a photograph in a large
    // box they would hold several times what the view shows.
    bool KeepsEveryZoom() const;
    void Clear();

private:
    PicturePtr m_picture;
    KeyColour m_key;
    QImage m_hDecoded;
    std::vector<QImage> m_halvings;
};
