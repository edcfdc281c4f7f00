#include "objects/PictureBitmaps.h"
#include "platform/Bitmap.h"

QImage PictureBitmaps::For(const PicturePtr& picture, const QSize& sizOut, const QSize& sizLargest)
{
    if (picture != m_picture) {
        m_bitmaps.Clear();
        m_canvasDecode.Clear();
        m_picture = picture;
    }
    if (!picture)
        return {};
    QImage bitmap = m_bitmaps.Find(sizOut);
    if (bitmap.isNull()) {
        bitmap = sizLargest.isValid() ? m_canvasDecode.For(picture, sizOut, sizLargest) : picture->Bitmap(sizOut);
        // The canvas's decode serves every zoom; only what this one shows is kept, brought down
        // as the picture's own decode would be.
        const QSize sizKept = sizOut.boundedTo(bitmap.size());
        if (!bitmap.isNull() && bitmap.size() != sizKept)
            bitmap = CheckedBitmap(Rescaled(bitmap, sizKept));
        if (!bitmap.isNull())
            m_bitmaps.Keep(sizOut, bitmap, !sizLargest.isValid() || m_canvasDecode.HoldsNoLargeDecode());
    }
    return bitmap;
}
