#include "pictures/CanvasDecode.h"
#include "pictures/PictureLimits.h"

namespace {

// A large screen's width: a picture larger than this on the view at its largest zoom is shown
// from a decode of this size until a zoom shows more of it than that.
constexpr int kMaxSide = 2560;
// The most pixels of a decode whose view keeps the bitmaps of every zoom shown, a mebibyte of
// bitmap: they let a label of many small pictures zoom back without making anything twice, at
// little cost, while for photographs in large boxes they would hold several times what the view
// shows.
constexpr qint64 kEveryZoomPixels = 512 * 512;

qint64 Pixels(const QSize& siz) { return qint64(siz.width()) * siz.height(); }

} // namespace

QImage CanvasDecode::For(const PicturePtr& picture, const QSize& sizWanted, const QSize& sizLargest,
                         const KeyColour& key)
{
    if (picture != m_picture || key != m_key) {
        Clear();
        m_picture = picture;
        m_key = key;
    }
    if (!picture || picture->Pixels().isEmpty())
        return {};
    const QSize sizPicture = picture->Pixels();
    const auto covers = [&](const QSize& siz) {
        return siz.width() >= sizWanted.width() && siz.height() >= sizWanted.height();
    };
    if (m_hDecoded.isNull() || (m_hDecoded.size() != LargestDecodedSize(sizPicture) && !covers(m_hDecoded.size()))) {
        // At the picture's proportions, bounding the box each way would still let the decode
        // that covers it pass a screen's width on its longer side.
        const QSize sizDecode = CoveringSize(sizPicture, sizLargest)
                                    .boundedTo(FittingSize(sizPicture, QSize(kMaxSide, kMaxSide)))
                                    .expandedTo(CoveringSize(sizPicture, sizWanted));
        m_hDecoded = picture->ZoomBase(sizDecode, key);
    }
    return m_hDecoded;
}

bool CanvasDecode::HoldsNoLargeDecode() const
{
    return Pixels(m_hDecoded.size()) <= kEveryZoomPixels;
}

void CanvasDecode::Clear()
{
    m_picture.reset();
    m_key.reset();
    m_hDecoded = QImage();
}
