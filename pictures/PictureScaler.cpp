#include "pictures/PictureScaler.h"
#include "platform/Bitmap.h"
#include <algorithm>
#include <new>

namespace {

// An average of more source pixels than this could overflow a 32-bit sum of a channel; an
// output that small shows nothing an average would keep, so it is picked instead.
constexpr qint64 kMaxBoxPixels = (1LL << 32) / 256;

// The source pixel on white, as the screen shows its transparent parts.
inline __attribute__((always_inline)) QRgb OnWhite(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 255)
        return pixel;
    if (alpha == 0)
        return 0xFFFFFFFFu;
    const auto over = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    return qRgb(over(qRed(pixel)), over(qGreen(pixel)), over(qBlue(pixel)));
}

// Where each of n source positions falls among m output ones (m <= n), averaging.
std::vector<int> FallsIn(int n, int m)
{
    std::vector<int> of(std::size_t(n), 0);
    for (int s = 0; s < n; ++s)
        of[std::size_t(s)] = int(qint64(s) * m / n);
    return of;
}

// The source position nearest the centre of each of m output ones, picking.
std::vector<int> Picks(int n, int m)
{
    std::vector<int> pick(std::size_t(m), 0);
    for (int o = 0; o < m; ++o)
        pick[std::size_t(o)] = int((2 * qint64(o) + 1) * n / (2 * qint64(m)));
    return pick;
}

std::vector<int> BoxSizes(const std::vector<int>& of, int m)
{
    std::vector<int> box(std::size_t(m), 0);
    for (const int o : of)
        ++box[std::size_t(o)];
    return box;
}

// Where each output position's area starts, and after the last where it ends.
std::vector<int> BoxStarts(const std::vector<int>& box)
{
    std::vector<int> start(box.size() + 1, 0);
    for (std::size_t o = 0; o < box.size(); ++o)
        start[o + 1] = start[o] + box[o];
    return start;
}

} // namespace

PictureScaler::PictureScaler(const QSize& sizSource, const QSize& sizOut, Resampling resampling)
    : m_sizSource(sizSource), m_sizOut(sizOut)
{
    const int sw = sizSource.width(), sh = sizSource.height(), ow = sizOut.width(), oh = sizOut.height();
    if (sw < 1 || sh < 1 || ow < 1 || oh < 1 || ow > sw || oh > sh)
        return;
    try {
        const qint64 box = qint64((sw + ow - 1) / ow) * ((sh + oh - 1) / oh);
        m_bAverage = resampling == Resampling::Average && box > 1 && box <= kMaxBoxPixels;
        if (m_bAverage) {
            m_colOf = FallsIn(sw, ow);
            m_rowOf = FallsIn(sh, oh);
            m_boxW = BoxSizes(m_colOf, ow);
            m_boxH = BoxSizes(m_rowOf, oh);
            m_colStart = BoxStarts(m_boxW);
        } else {
            m_pickCol = Picks(sw, ow);
            m_pickRow = Picks(sh, oh);
            m_pickedBy.assign(std::size_t(sh), -1);
            for (int o = 0; o < oh; ++o)
                m_pickedBy[std::size_t(m_pickRow[std::size_t(o)])] = o;
        }
        m_hOut = CreateBitmap(ow, oh);
        m_hOut.fill(Qt::white);
    } catch (const std::exception&) {
        m_hOut = QImage();
    }
}

bool PictureScaler::NeedsRow(int y) const
{
    if (y < 0 || y >= m_sizSource.height())
        return false;
    return m_bAverage || m_pickedBy[std::size_t(y)] >= 0;
}

bool PictureScaler::TakeRow(int y, const QRgb* row, int xFirst, int xStep)
{
    const int sw = m_sizSource.width();
    if (IsNull() || y < 0 || y >= m_sizSource.height() || xFirst < 0 || xStep < 1 || xFirst >= sw)
        return false;
    const qint64 count = (sw - xFirst + xStep - 1) / xStep;
    if (m_lTaken + count > qint64(sw) * m_sizSource.height())
        return false;
    m_lTaken += count;
    if (!m_bAverage) {
        const int oy = m_pickedBy[std::size_t(y)];
        if (oy < 0)
            return true;
        auto* out = reinterpret_cast<QRgb*>(m_hOut.scanLine(oy));
        const int* pick = m_pickCol.data();
        if (xFirst == 0 && xStep == 1) {
            for (int ox = 0; ox < m_sizOut.width(); ++ox)
                out[ox] = OnWhite(row[pick[ox]]);
            return true;
        }
        for (int ox = 0; ox < m_sizOut.width(); ++ox) {
            const int sx = pick[ox];
            if (sx >= xFirst && (sx - xFirst) % xStep == 0)
                out[ox] = OnWhite(row[sx]);
        }
        return true;
    }
    const int oy = m_rowOf[std::size_t(y)];
    auto it = m_open.find(oy);
    if (it == m_open.end()) {
        try {
            it = m_open.emplace(oy, OpenRow{std::vector<std::uint32_t>(std::size_t(m_sizOut.width()) * 3, 0), 0}).first;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    OpenRow& open = it->second;
    std::uint32_t* sums = open.sums.data();
    if (xFirst == 0 && xStep == 1) {
        // A whole row, column box by column box, its sums kept in registers.
        for (int ox = 0; ox < m_sizOut.width(); ++ox) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int x = m_colStart[std::size_t(ox)]; x < m_colStart[std::size_t(ox) + 1]; ++x) {
                const QRgb pixel = OnWhite(row[x]);
                r += qRed(pixel);
                g += qGreen(pixel);
                b += qBlue(pixel);
            }
            sums[3 * ox] += r;
            sums[3 * ox + 1] += g;
            sums[3 * ox + 2] += b;
        }
    } else {
        for (int x = xFirst; x < sw; x += xStep) {
            const QRgb pixel = OnWhite(row[x]);
            std::uint32_t* sum = sums + 3 * m_colOf[std::size_t(x)];
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    }
    open.lArrived += count;
    if (open.lArrived == qint64(sw) * m_boxH[std::size_t(oy)]) {
        Close(oy, open);
        m_open.erase(it);
    }
    return true;
}

void PictureScaler::Close(int oy, const OpenRow& open)
{
    auto* out = reinterpret_cast<QRgb*>(m_hOut.scanLine(oy));
    const qint64 boxH = m_boxH[std::size_t(oy)];
    for (int ox = 0; ox < m_sizOut.width(); ++ox) {
        const qint64 n = boxH * m_boxW[std::size_t(ox)];
        const std::uint32_t* sum = open.sums.data() + 3 * ox;
        out[ox] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
    }
}

QImage PictureScaler::Result()
{
    if (IsNull() || m_lTaken != qint64(m_sizSource.width()) * m_sizSource.height() || !m_open.empty())
        return {};
    return std::move(m_hOut);
}

QImage Rescaled(const QImage& bitmap, const QSize& sizOut, PictureScaler::Resampling resampling)
{
    if (bitmap.size() == sizOut)
        return bitmap;
    PictureScaler scaler(bitmap.size(), sizOut, resampling);
    const QImage rgb = bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height() && !scaler.IsNull(); ++y) {
        if (!scaler.TakeRow(y, reinterpret_cast<const QRgb*>(rgb.constScanLine(y))))
            return {};
    }
    return scaler.Result();
}
