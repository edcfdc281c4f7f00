#include "pictures/CanvasDecode.h"
#include "pictures/PictureLimits.h"

namespace {

// A large screen's width: a picture larger than this on the view at its largest zoom is shown
// from a decode of this size until a zoom shows more of it than that.
constexpr int kMaxSide = 2560;

} // namespace

QImage CanvasDecode::For(const PicturePtr& picture, const QSize& sizWanted, const QSize& sizLargest)
{
    if (picture != m_picture) {
        Clear();
        m_picture = picture;
    }
    if (!picture || picture->Pixels().isEmpty())
        return {};
    const QSize sizPicture = picture->Pixels();
    if (!m_hDecoded.isNull()
        && (m_hDecoded.size() == sizPicture
            || (m_hDecoded.width() >= sizWanted.width() && m_hDecoded.height() >= sizWanted.height())))
        return m_hDecoded;
    const QSize sizTarget = sizLargest.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(sizWanted);
    const QSize sizDecode = CoveringSize(sizPicture, sizTarget);
    m_hDecoded = picture->Bitmap(sizDecode);
    return m_hDecoded;
}

void CanvasDecode::Clear()
{
    m_picture.reset();
    m_hDecoded = QImage();
}
