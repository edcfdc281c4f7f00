#pragma once
#include "objects/OutputBitmaps.h"
#include "pictures/CanvasDecode.h"
#include "pictures/Picture.h"
#include <QImage>
#include <QSize>

// The bitmaps a picture held as its file's bytes was decoded to, for the outputs it was drawn
// on, so that drawing it again at a size it was drawn at does not decode it again. Asking for
// another picture drops the bitmaps of the one before.
class PictureBitmaps {
public:
    // The picture's pixels for an output that shows the whole picture on sizOut pixels, no
    // more than that. On a view the user zooms, which shows it on sizLargest at its largest
    // zoom (invalid for other outputs), they come from one decode kept for every zoom. Null
    // when there is no picture; a picture that cannot be decoded raises the out-of-memory
    // error.
    QImage For(const PicturePtr& picture, const QSize& sizOut, const QSize& sizLargest = QSize());

private:
    PicturePtr m_picture;
    OutputBitmaps m_bitmaps;
    CanvasDecode m_canvasDecode;
};
