#include "pictures/PictureScaler.h"
#include "platform/Bitmap.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>

namespace {

// A weighted sum of one channel over an output pixel's area is at most 255 times its parts: an
// area of more parts than this could overflow a 32-bit sum, so an output that small is picked
// instead (it shows nothing an average would keep).
constexpr qint64 kMaxBoxParts = (1LL << 32) / 256;
// The most parts an output pixel covers along a side whose exact shares would make the area's
// parts too many: the square is still below kMaxBoxParts, and a part this fine moves a border by
// less than a hundredth of a source pixel at the ratios pictures are drawn at.
constexpr int kMaxSideParts = 4000;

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

// The source position nearest the centre of each of m output ones, picking.
std::vector<int> Picks(int n, int m)
{
    std::vector<int> pick(std::size_t(m), 0);
    for (int o = 0; o < m; ++o)
        pick[std::size_t(o)] = int((2 * qint64(o) + 1) * n / (2 * qint64(m)));
    return pick;
}

// The parts a source pixel is cut into along a side of n source and m output positions: exact
// shares (each output pixel n / m source pixels) where the area they make stays countable,
// else fine enough that no output pixel covers more than kMaxSideParts of them.
int UnitsOf(int n, int m, bool bExact)
{
    const int g = std::gcd(n, m);
    if (bExact || n / g <= kMaxSideParts)
        return m / g;
    return int(std::max<qint64>(1, qint64(kMaxSideParts) * m / n));
}

// The rounded means of sums over n parts (sums below 2^32, n below 2^24) by a multiplication
// and a shift instead of a division, put right where the shift's rounding made it a step off.
class Mean {
public:
    explicit Mean(std::uint32_t n) : m_n(n), m_magic(((std::uint64_t(1) << 40) + n - 1) / n) {}
    int operator()(std::uint32_t total) const
    {
        const std::uint64_t rounded = std::uint64_t(total) + m_n / 2;
        std::uint64_t q = std::uint64_t((static_cast<unsigned __int128>(rounded) * m_magic) >> 40);
        if (q * m_n > rounded)
            --q;
        return int(q);
    }

private:
    std::uint64_t m_n;
    std::uint64_t m_magic;
};

} // namespace

PictureScaler::AreaAxis PictureScaler::Shares(int n, int m, int units)
{
    AreaAxis axis;
    axis.units = units;
    const qint64 q = units;
    // Where output position o starts, in parts: o * n / m source pixels, to the nearest part.
    const auto border = [&](qint64 o) { return (2 * o * n * q + m) / (2 * qint64(m)); };
    for (auto* v : {&axis.first, &axis.end, &axis.firstParts, &axis.lastParts, &axis.parts})
        v->resize(std::size_t(m));
    axis.outOf.resize(std::size_t(n));
    axis.partsIn.resize(std::size_t(n));
    for (int o = 0; o < m; ++o) {
        const qint64 from = border(o), to = border(o + 1);
        const qint64 first = from / q, end = (to + q - 1) / q;
        axis.first[std::size_t(o)] = int(first);
        axis.end[std::size_t(o)] = int(end);
        axis.firstParts[std::size_t(o)] = int(std::min((first + 1) * q, to) - from);
        axis.lastParts[std::size_t(o)] = int(to - std::max((end - 1) * q, from));
        axis.parts[std::size_t(o)] = int(to - from);
        for (qint64 s = first; s < end; ++s) {
            if (s * q >= from) {
                axis.outOf[std::size_t(s)] = o;
                axis.partsIn[std::size_t(s)] = int(std::min((s + 1) * q, to) - s * q);
            }
        }
    }
    return axis;
}

bool PictureScaler::AreaShares(const QSize& sizSource, const QSize& sizOut, AreaAxis& cols, AreaAxis& rows)
{
    const int sw = sizSource.width(), sh = sizSource.height(), ow = sizOut.width(), oh = sizOut.height();
    const bool bExact = qint64(sw / std::gcd(sw, ow)) * (sh / std::gcd(sh, oh)) <= kMaxBoxParts;
    cols = Shares(sw, ow, UnitsOf(sw, ow, bExact));
    rows = Shares(sh, oh, UnitsOf(sh, oh, bExact));
    return qint64(*std::max_element(cols.parts.begin(), cols.parts.end()))
               * *std::max_element(rows.parts.begin(), rows.parts.end())
           <= kMaxBoxParts;
}

namespace {

// The whole-bitmap average works in floats, each weight a share of its output pixel's side, in
// loops written for the compiler to run several lanes at a time (this file is built at -O3); on
// x86-64 they are also built for AVX2, taken where the processor has it.
#if defined(__x86_64__)
#define TOVANE2_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define TOVANE2_WIDE_LANES
#endif

// One pixel's four channels, in memory order, and two pixels' side by side.
typedef float Lanes __attribute__((vector_size(16)));
typedef float Lanes2 __attribute__((vector_size(32)));

// sums (n channels) = the rows' channels, each row weighted.
TOVANE2_WIDE_LANES
void SumRows(float* __restrict sums, int n, const std::uint8_t* const* rows, const float* weights, int nRows)
{
    // Up to three rows, all an output row covers of a source no more than twice its size, in one
    // pass.
    const std::uint8_t* __restrict p0 = rows[0];
    const float w0 = weights[0];
    if (nRows == 1) {
        for (int i = 0; i < n; ++i)
            sums[i] = w0 * float(p0[i]);
        return;
    }
    const std::uint8_t* __restrict p1 = rows[1];
    const float w1 = weights[1];
    if (nRows == 2) {
        for (int i = 0; i < n; ++i)
            sums[i] = w0 * float(p0[i]) + w1 * float(p1[i]);
        return;
    }
    const std::uint8_t* __restrict p2 = rows[2];
    const float w2 = weights[2];
    for (int i = 0; i < n; ++i)
        sums[i] = w0 * float(p0[i]) + w1 * float(p1[i]) + w2 * float(p2[i]);
    for (int r = 3; r < nRows; ++r) {
        const std::uint8_t* __restrict p = rows[r];
        const float w = weights[r];
        for (int i = 0; i < n; ++i)
            sums[i] += w * float(p[i]);
    }
}

__attribute__((always_inline)) inline Lanes PixelAt(const float* row, int x)
{
    Lanes pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel;
}

// One output pixel: the row's pixels from first on, weighted by its nTaps weights w.
__attribute__((always_inline)) inline void SumColumn(float* out, const float* row, int first, const float* w, int nTaps)
{
    Lanes sum = {};
    for (int k = 0; k < nTaps; ++k)
        sum += PixelAt(row, first + k) * w[k];
    std::memcpy(out, &sum, sizeof sum);
}

// Each output pixel of a row: the row's pixels from firsts[ox] on, weighted by its K weights of
// taps, two output pixels at a time. Inlined into each build of SumColumns, so as to run as wide
// as it does.
template <int K>
__attribute__((always_inline)) inline void SumColumnsOf(float* __restrict out, const float* __restrict row, const int* firsts, const float* taps, int ow)
{
    int ox = 0;
    for (; ox + 1 < ow; ox += 2) {
        const float* wa = taps + std::size_t(ox) * K;
        const float* wb = wa + K;
        Lanes2 sum = {};
        for (int k = 0; k < K; ++k)
            sum += __builtin_shufflevector(PixelAt(row, firsts[ox] + k), PixelAt(row, firsts[ox + 1] + k), 0, 1, 2, 3, 4, 5, 6, 7)
                   * Lanes2{wa[k], wa[k], wa[k], wa[k], wb[k], wb[k], wb[k], wb[k]};
        std::memcpy(out + 4 * ox, &sum, sizeof sum);
    }
    for (; ox < ow; ++ox)
        SumColumn(out + 4 * ox, row, firsts[ox], taps + std::size_t(ox) * K, K);
}

TOVANE2_WIDE_LANES
void SumColumns(float* __restrict out, const float* __restrict row, const int* firsts, const float* taps, int nTaps, int ow)
{
    if (nTaps == 2)
        return SumColumnsOf<2>(out, row, firsts, taps, ow);
    if (nTaps == 3)
        return SumColumnsOf<3>(out, row, firsts, taps, ow);
    for (int ox = 0; ox < ow; ++ox)
        SumColumn(out + 4 * ox, row, firsts[ox], taps + std::size_t(ox) * std::size_t(nTaps), nTaps);
}

// The means, rounded, as the bytes of a screen bitmap's row.
TOVANE2_WIDE_LANES
void Round(QRgb* line, const float* __restrict means, int ow)
{
    auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(line);
    for (int i = 0; i < 4 * ow; ++i)
        bytes[i] = std::uint8_t(std::int32_t(means[i] + 0.5f));
    for (int ox = 0; ox < ow; ++ox)
        line[ox] |= 0xFF000000u;
}

} // namespace

QImage PictureScaler::Averaged(const QImage& bitmap, const QSize& sizOut)
{
    const int sw = bitmap.width(), ow = sizOut.width(), oh = sizOut.height();
    AreaAxis cols, rows;
    if (!AreaShares(bitmap.size(), sizOut, cols, rows))
        return {};
    QImage out = CreateBitmap(ow, oh);
    // Each output column's weights for the source columns from its first, as many for each
    // (nTaps, the most any takes) so that the loops run alike; past a column's last they are 0.
    int nTaps = 1;
    for (int ox = 0; ox < ow; ++ox)
        nTaps = std::max(nTaps, cols.end[std::size_t(ox)] - cols.first[std::size_t(ox)]);
    std::vector<float> taps(std::size_t(ow) * std::size_t(nTaps), 0.0f);
    for (int ox = 0; ox < ow; ++ox) {
        const std::size_t o = std::size_t(ox);
        const int n = cols.end[o] - cols.first[o];
        for (int k = 0; k < n; ++k)
            taps[o * std::size_t(nTaps) + std::size_t(k)]
                = float(k == 0 ? cols.firstParts[o] : k == n - 1 ? cols.lastParts[o] : cols.units) / float(cols.parts[o]);
    }
    // Each output row: the source rows it covers summed over the whole width, weighted likewise,
    // then each output pixel's columns summed from those. The row of sums runs nTaps pixels past
    // the source's width, so that a last column's weights of 0 read zeros.
    std::vector<float> rowSums(std::size_t(sw + nTaps) * 4, 0.0f), means(std::size_t(ow) * 4);
    std::vector<const std::uint8_t*> lines;
    std::vector<float> weights;
    for (int oy = 0; oy < oh; ++oy) {
        const std::size_t o = std::size_t(oy);
        const int first = rows.first[o], last = rows.end[o] - 1;
        lines.clear();
        weights.clear();
        for (int sy = first; sy <= last; ++sy) {
            lines.push_back(bitmap.constScanLine(sy));
            const int parts = sy == first ? rows.firstParts[o] : sy == last ? rows.lastParts[o] : rows.units;
            weights.push_back(float(parts) / float(rows.parts[o]));
        }
        SumRows(rowSums.data(), 4 * sw, lines.data(), weights.data(), int(lines.size()));
        SumColumns(means.data(), rowSums.data(), cols.first.data(), taps.data(), nTaps, ow);
        Round(reinterpret_cast<QRgb*>(out.scanLine(oy)), means.data(), ow);
    }
    return out;
}

PictureScaler::PictureScaler(const QSize& sizSource, const QSize& sizOut, Resampling resampling)
    : m_sizSource(sizSource), m_sizOut(sizOut)
{
    const int sw = sizSource.width(), sh = sizSource.height(), ow = sizOut.width(), oh = sizOut.height();
    if (sw < 1 || sh < 1 || ow < 1 || oh < 1 || ow > sw || oh > sh)
        return;
    try {
        if (resampling == Resampling::Average && (ow < sw || oh < sh))
            m_bAverage = AreaShares(sizSource, sizOut, m_cols, m_rows);
        if (m_bAverage) {
            m_rowSums.resize(std::size_t(ow) * 3);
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
    SumRow(row, xFirst, xStep);
    const int oy = m_rows.outOf[std::size_t(y)];
    const int parts = m_rows.partsIn[std::size_t(y)];
    if (!AddToOpen(oy, parts, count))
        return false;
    return parts == m_rows.units || AddToOpen(oy + 1, m_rows.units - parts, count);
}

void PictureScaler::SumRow(const QRgb* row, int xFirst, int xStep)
{
    std::uint32_t* sums = m_rowSums.data();
    const int q = m_cols.units;
    if (xFirst == 0 && xStep == 1) {
        // A whole row, output pixel by output pixel: the source pixels it covers whole are
        // summed in registers and weighted once.
        for (int ox = 0; ox < m_sizOut.width(); ++ox) {
            const int first = m_cols.first[std::size_t(ox)], last = m_cols.end[std::size_t(ox)] - 1;
            const QRgb head = OnWhite(row[first]);
            const std::uint32_t wHead = m_cols.firstParts[std::size_t(ox)];
            std::uint32_t r = wHead * qRed(head), g = wHead * qGreen(head), b = wHead * qBlue(head);
            if (last > first) {
                std::uint32_t rMid = 0, gMid = 0, bMid = 0;
                for (int x = first + 1; x < last; ++x) {
                    const QRgb pixel = OnWhite(row[x]);
                    rMid += qRed(pixel);
                    gMid += qGreen(pixel);
                    bMid += qBlue(pixel);
                }
                const QRgb tail = OnWhite(row[last]);
                const std::uint32_t wTail = m_cols.lastParts[std::size_t(ox)];
                r += q * rMid + wTail * qRed(tail);
                g += q * gMid + wTail * qGreen(tail);
                b += q * bMid + wTail * qBlue(tail);
            }
            sums[3 * ox] = r;
            sums[3 * ox + 1] = g;
            sums[3 * ox + 2] = b;
        }
        return;
    }
    std::fill(m_rowSums.begin(), m_rowSums.end(), 0);
    for (int x = xFirst; x < m_sizSource.width(); x += xStep) {
        const QRgb pixel = OnWhite(row[x]);
        const int ox = m_cols.outOf[std::size_t(x)];
        const std::uint32_t parts = m_cols.partsIn[std::size_t(x)];
        std::uint32_t* sum = sums + 3 * ox;
        sum[0] += parts * qRed(pixel);
        sum[1] += parts * qGreen(pixel);
        sum[2] += parts * qBlue(pixel);
        if (parts < std::uint32_t(q)) {
            sum[3] += (q - parts) * qRed(pixel);
            sum[4] += (q - parts) * qGreen(pixel);
            sum[5] += (q - parts) * qBlue(pixel);
        }
    }
}

// Adds the row just summed, weighted by the parts of it that fall in output row oy.
bool PictureScaler::AddToOpen(int oy, int parts, qint64 count)
{
    auto it = m_open.find(oy);
    if (it == m_open.end()) {
        try {
            it = m_open.emplace(oy, OpenRow{std::vector<std::uint32_t>(m_rowSums.size(), 0), 0}).first;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    OpenRow& open = it->second;
    std::uint32_t* sums = open.sums.data();
    const std::uint32_t* row = m_rowSums.data();
    for (std::size_t i = 0; i < m_rowSums.size(); ++i)
        sums[i] += std::uint32_t(parts) * row[i];
    open.lArrived += count;
    const int rows = m_rows.end[std::size_t(oy)] - m_rows.first[std::size_t(oy)];
    if (open.lArrived == qint64(m_sizSource.width()) * rows) {
        Close(oy, open);
        m_open.erase(it);
    }
    return true;
}

void PictureScaler::Close(int oy, const OpenRow& open)
{
    auto* out = reinterpret_cast<QRgb*>(m_hOut.scanLine(oy));
    const std::uint32_t rowParts = m_rows.parts[std::size_t(oy)];
    for (int ox = 0; ox < m_sizOut.width(); ++ox) {
        const std::uint32_t n = rowParts * std::uint32_t(m_cols.parts[std::size_t(ox)]);
        const std::uint32_t* sum = open.sums.data() + 3 * ox;
        const Mean mean(n);
        out[ox] = qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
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
    const QImage rgb = bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
    if (resampling == PictureScaler::Resampling::Average && !rgb.isNull() && sizOut.width() >= 1
        && sizOut.height() >= 1 && sizOut.width() <= rgb.width() && sizOut.height() <= rgb.height()) {
        try {
            const QImage averaged = PictureScaler::Averaged(rgb, sizOut);
            if (!averaged.isNull())
                return averaged;
        } catch (const std::exception&) {
            return {};
        }
    }
    PictureScaler scaler(bitmap.size(), sizOut, resampling);
    for (int y = 0; y < rgb.height() && !scaler.IsNull(); ++y) {
        if (!scaler.TakeRow(y, reinterpret_cast<const QRgb*>(rgb.constScanLine(y))))
            return {};
    }
    return scaler.Result();
}
