#include "pictures/CanvasDecode.h"
#include "pictures/PictureLimits.h"
#include <utility>

namespace {

// A large screen's width: a picture larger than this on the view at its largest zoom is shown
// from a decode of this size until a zoom shows more of it than that.
constexpr int kMaxSide = 2560;
// The most pixels of a decode whose view keeps the bitmaps of every zoom shown, a mebibyte of
// bitmap: they let a label of many small pictures zoom back without making anything twice, at
// little cost, while for photographs in large boxes they would hold several times what the view
// shows.
constexpr qint64 kEveryZoomPixels = 512 * 512;
// The most pixels of a halving kept, four mebibytes of bitmap: the halvings a label's small
// zooms are made from cost a photograph in a large box a twelfth of its decode, where halving
// from the decode itself would cost a third; a zoom larger than the largest halving is averaged
// from the decode, and shows only a part of such a label.
constexpr qint64 kHalvingPixels = 1024 * 1024;

qint64 Pixels(const QSize& siz) { return qint64(siz.width()) * siz.height(); }
QSize Halved(const QSize& siz) { return {(siz.width() + 1) / 2, (siz.height() + 1) / 2}; }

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
        m_halvings.clear();
    }
    for (;;) {
        const QImage& smallest = m_halvings.empty() ? m_hDecoded : m_halvings.back();
        QSize sizHalf = Halved(smallest.size());
        // The first halving kept is the largest within the limit that serves, made from the
        // decode at once.
        while (m_halvings.empty() && Pixels(sizHalf) > kHalvingPixels && covers(Halved(sizHalf))
               && Halved(sizHalf) != sizHalf)
            sizHalf = Halved(sizHalf);
        if (!covers(sizHalf) || sizHalf == smallest.size() || Pixels(sizHalf) > kHalvingPixels)
            break;
        QImage half = Rescaled(smallest, sizHalf, key);
        if (half.isNull())
            break;
        m_halvings.push_back(std::move(half));
    }
    for (auto it = m_halvings.rbegin(); it != m_halvings.rend(); ++it)
        if (covers(it->size()))
            return *it;
    return m_hDecoded;
}

bool CanvasDecode::KeepsEveryZoom() const
{
    return Pixels(m_hDecoded.size()) <= kEveryZoomPixels;
}

void CanvasDecode::Clear()
{
    m_picture.reset();
    m_key.reset();
    m_hDecoded = QImage();
    m_halvings.clear();
}
