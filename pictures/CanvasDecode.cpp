#include "pictures/CanvasDecode.h"
#include "pictures/PictureLimits.h"
#include <utility>

namespace {

// A large screen's width: a picture larger than this on the view at its largest zoom is shown
// from a decode of this size until a zoom shows more of it than that.
constexpr int kMaxSide = 2560;
// The most pixels of a decode that keeps every zoom, a mebibyte of bitmap: its halvings and the
// bitmaps of the zooms shown let a label of many small pictures zoom without making anything
// twice, at little cost, while a label of photographs in large boxes would hold tens of megabytes
// more than their decodes and what the view shows.
constexpr qint64 kEveryZoomPixels = 512 * 512;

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
    const auto covers = [&](const QImage& bitmap) {
        return bitmap.width() >= sizWanted.width() && bitmap.height() >= sizWanted.height();
    };
    if (m_hDecoded.isNull() || (m_hDecoded.size() != LargestDecodedSize(sizPicture) && !covers(m_hDecoded))) {
        const QSize sizTarget = sizLargest.boundedTo(QSize(kMaxSide, kMaxSide)).expandedTo(sizWanted);
        m_hDecoded = picture->ZoomBase(CoveringSize(sizPicture, sizTarget), key);
        m_halvings.clear();
    }
    if (!covers(m_hDecoded) || !KeepsEveryZoom())
        return m_hDecoded;
    for (;;) {
        const QImage& smallest = m_halvings.empty() ? m_hDecoded : m_halvings.back();
        const QSize sizHalf((smallest.width() + 1) / 2, (smallest.height() + 1) / 2);
        if (sizHalf.width() < sizWanted.width() || sizHalf.height() < sizWanted.height() || sizHalf == smallest.size())
            break;
        QImage half = Rescaled(smallest, sizHalf, key);
        if (half.isNull())
            break;
        m_halvings.push_back(std::move(half));
    }
    for (auto it = m_halvings.rbegin(); it != m_halvings.rend(); ++it)
        if (covers(*it))
            return *it;
    return m_hDecoded;
}

bool CanvasDecode::KeepsEveryZoom() const
{
    return qint64(m_hDecoded.width()) * m_hDecoded.height() <= kEveryZoomPixels;
}

void CanvasDecode::Clear()
{
    m_picture.reset();
    m_key.reset();
    m_hDecoded = QImage();
    m_halvings.clear();
}
