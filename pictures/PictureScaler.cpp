#include "pictures/PictureScaler.h"
#include "platform/Bitmap.h"
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

// A pixel's channels lie in memory as blue, green, red and alpha, which the sums follow.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

namespace {

// The loops that touch every source pixel are written for the compiler to run several lanes at
// a time (this file is built at -O3); on x86-64 they are also built for AVX2, taken where the
// processor has it.
#if defined(__x86_64__)
#define TOVANE2_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define TOVANE2_WIDE_LANES
#endif

// One pixel's four channels, in memory order, and two pixels' side by side.
typedef float Lanes __attribute__((vector_size(16)));
typedef float Lanes2 __attribute__((vector_size(32)));
typedef std::uint8_t Bytes __attribute__((vector_size(4)));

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

TOVANE2_WIDE_LANES
bool AllOpaque(const QRgb* row, int n)
{
    QRgb all = 0xFFFFFFFFu;
    for (int x = 0; x < n; ++x)
        all &= row[x];
    return qAlpha(all) == 255;
}

// sums (n channels) = the sum of the rows' channels, weighted by weight. They are summed as whole
// numbers first, in 16 bits, which the vectoriser runs twice as wide as floats and converts once
// for all the rows: up to 257 rows at a time, whose sum of bytes 16 bits still hold.
TOVANE2_WIDE_LANES
void SumRows(float* __restrict sums, std::uint16_t* __restrict whole, int n, const std::uint8_t* const* rows,
             int nRows, float weight)
{
    constexpr int kRowsIn16Bits = 257;
    for (int r0 = 0; r0 < nRows; r0 += kRowsIn16Bits) {
        const int r1 = std::min(nRows, r0 + kRowsIn16Bits);
        const std::uint8_t* __restrict p0 = rows[r0];
        for (int i = 0; i < n; ++i)
            whole[i] = p0[i];
        int r = r0 + 1;
        for (; r + 1 < r1; r += 2) {
            const std::uint8_t* __restrict p = rows[r];
            const std::uint8_t* __restrict q = rows[r + 1];
            for (int i = 0; i < n; ++i)
                whole[i] = std::uint16_t(whole[i] + p[i] + q[i]);
        }
        if (r < r1) {
            const std::uint8_t* __restrict p = rows[r];
            for (int i = 0; i < n; ++i)
                whole[i] = std::uint16_t(whole[i] + p[i]);
        }
        if (r0 == 0) {
            for (int i = 0; i < n; ++i)
                sums[i] = weight * float(whole[i]);
        } else {
            for (int i = 0; i < n; ++i)
                sums[i] += weight * float(whole[i]);
        }
    }
}

__attribute__((always_inline)) inline Lanes PixelAt(const std::uint8_t* pixels, int x)
{
    Bytes bytes;
    std::memcpy(&bytes, pixels + 4 * std::size_t(x), sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

__attribute__((always_inline)) inline Lanes PixelAt(const float* row, int x)
{
    Lanes pixel;
    std::memcpy(&pixel, row + 4 * std::size_t(x), sizeof pixel);
    return pixel;
}

// The n channels of a row as floats.
TOVANE2_WIDE_LANES
void ToFloats(float* __restrict out, const std::uint8_t* __restrict bytes, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = float(bytes[i]);
}

// One output pixel: the pixels from first on, weighted by its nTaps weights w.
template <typename Pixels>
__attribute__((always_inline)) inline void SumColumn(float* out, const Pixels* pixels, int first, const float* w, int nTaps)
{
    Lanes sum = {};
    for (int k = 0; k < nTaps; ++k)
        sum += PixelAt(pixels, first + k) * w[k];
    std::memcpy(out, &sum, sizeof sum);
}

// The first ow output pixels of a row, each the pixels from firsts[ox] on weighted by its K
// weights of taps, two output pixels at a time. Inlined into each build of SumWhole, so as to run
// as wide as it does.
template <int K>
__attribute__((always_inline)) inline void SumColumnsOf(float* __restrict out, const float* __restrict pixels, const int* firsts, const float* taps, int ow)
{
    int ox = 0;
    for (; ox + 1 < ow; ox += 2) {
        const float* wa = taps + std::size_t(ox) * K;
        const float* wb = wa + K;
        Lanes2 sum = {};
        for (int k = 0; k < K; ++k)
            sum += __builtin_shufflevector(PixelAt(pixels, firsts[ox] + k), PixelAt(pixels, firsts[ox + 1] + k), 0, 1, 2, 3, 4, 5, 6, 7)
                   * Lanes2{wa[k], wa[k], wa[k], wa[k], wb[k], wb[k], wb[k], wb[k]};
        std::memcpy(out + 4 * ox, &sum, sizeof sum);
    }
    for (; ox < ow; ++ox)
        SumColumn(out + 4 * ox, pixels, firsts[ox], taps + std::size_t(ox) * K, K);
}

// Each of the first ow output pixels of a whole row, whose nTaps pixels all lie within the row.
TOVANE2_WIDE_LANES
void SumWhole(float* __restrict out, const float* __restrict pixels, const int* firsts, const float* taps, int nTaps, int ow)
{
    if (nTaps == 2)
        return SumColumnsOf<2>(out, pixels, firsts, taps, ow);
    if (nTaps == 3)
        return SumColumnsOf<3>(out, pixels, firsts, taps, ow);
    for (int ox = 0; ox < ow; ++ox)
        SumColumn(out + 4 * ox, pixels, firsts[ox], taps + std::size_t(ox) * std::size_t(nTaps), nTaps);
}

// sums += weight * row, over n channels; sums = weight * row where bFirst.
TOVANE2_WIDE_LANES
void AddWeighted(float* __restrict sums, const float* __restrict row, float weight, int n, bool bFirst)
{
    if (bFirst) {
        for (int i = 0; i < n; ++i)
            sums[i] = weight * row[i];
        return;
    }
    for (int i = 0; i < n; ++i)
        sums[i] += weight * row[i];
}

// The means, rounded, as the bytes of a screen bitmap's row.
TOVANE2_WIDE_LANES
void RoundPlain(QRgb* line, const float* __restrict means, int ow)
{
    auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(line);
    for (int i = 0; i < 4 * ow; ++i)
        bytes[i] = std::uint8_t(std::int32_t(means[i] + 0.5f));
    for (int ox = 0; ox < ow; ++ox)
        line[ox] |= 0xFF000000u;
}

// Whether pixel is the key, whatever either's alpha.
inline bool IsKey(QRgb pixel, QRgb key) { return ((pixel ^ key) & RGB_MASK) == 0; }

// The same where the key's pixels were summed as nothing: the alpha channel holds the share of
// the source pixels that are not the key, and their colours' sums are divided by it.
void RoundKeyed(QRgb* line, const float* means, int ow, QRgb key)
{
    for (int ox = 0; ox < ow; ++ox) {
        const float* m = means + 4 * ox;
        if (m[3] < 127.5f) {
            line[ox] = key | 0xFF000000u;
            continue;
        }
        const float scale = 255.0f / m[3];
        const auto channel = [&](int i) { return std::min(255, std::int32_t(m[i] * scale + 0.5f)); };
        QRgb pixel = qRgb(channel(2), channel(1), channel(0));
        // A mean of other colours that lands on the key would vanish: one step of blue away
        // keeps it drawn.
        if (IsKey(pixel, key))
            pixel ^= 1u;
        line[ox] = pixel;
    }
}

// Runs work over bands of the nRows output rows, on the threads the pool has free beside this
// one when the source, of lSourcePixels, is large enough to be worth it; work answers false
// when it failed. A band no thread is free for runs here, so a caller on a pool thread never
// waits for threads that are busy waiting too. work must not throw: an exception would leave a
// pool thread's band unhandled, or leave this frame, which the other bands still use, before
// they end.
bool InBands(int nRows, qint64 lSourcePixels, const std::function<bool(int, int)>& work)
{
    constexpr qint64 kBandPixels = 1 << 20;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int nBands = int(std::clamp<qint64>(lSourcePixels / kBandPixels, 1, std::max(1, std::min(nRows, pool->maxThreadCount()))));
    if (nBands == 1)
        return work(0, nRows);
    std::atomic<bool> bFailed = false;
    QSemaphore done;
    int nStarted = 0;
    for (int b = 1; b < nBands; ++b) {
        const int first = int(qint64(nRows) * b / nBands), end = int(qint64(nRows) * (b + 1) / nBands);
        const auto band = [&, first, end] {
            if (!work(first, end))
                bFailed = true;
        };
        if (pool->tryStart([&done, band] {
                band();
                done.release();
            }))
            ++nStarted;
        else
            band();
    }
    if (!work(0, int(qint64(nRows) / nBands)))
        bFailed = true;
    done.acquire(nStarted);
    return !bFailed;
}

} // namespace

void PictureScaler::SumAcross(float* sums, const float* row, const Axis& cols, int sw)
{
    // The output pixels whose taps all lie within the row in the wide loop, the few at its end
    // (whose last taps would pass it) one by one.
    const int ow = int(cols.first.size());
    int wide = ow;
    while (wide > 0 && cols.first[std::size_t(wide - 1)] + cols.nTaps > sw)
        --wide;
    SumWhole(sums, row, cols.first.data(), cols.taps.data(), cols.nTaps, wide);
    for (int ox = wide; ox < ow; ++ox)
        SumColumn(sums + 4 * ox, row, cols.first[std::size_t(ox)],
                  cols.taps.data() + std::size_t(ox) * std::size_t(cols.nTaps), cols.count[std::size_t(ox)]);
}

void PictureScaler::Round(QRgb* line, const float* means, int ow, const KeyColour& key)
{
    if (key)
        RoundKeyed(line, means, ow, *key);
    else
        RoundPlain(line, means, ow);
}

PictureScaler::Axis PictureScaler::Boxes(int n, int m)
{
    // In halves of a source position scaled by m, source position s is centred at (2s + 1) m and
    // output position o spans (2on, 2(o + 1)n]: o's run starts at the first s whose centre lies
    // past 2on, and ends where o + 1's starts. With m no more than n, no run is empty.
    Axis axis;
    const qint64 ln = n, lm = m;
    const auto firstOf = [&](qint64 o) { return int((2 * o * ln / lm + 1) / 2); };
    axis.first.resize(std::size_t(m));
    axis.count.resize(std::size_t(m));
    axis.outOf.resize(std::size_t(n));
    for (qint64 o = 0; o < lm; ++o) {
        const int first = firstOf(o), end = firstOf(o + 1);
        axis.first[std::size_t(o)] = first;
        axis.count[std::size_t(o)] = end - first;
        axis.nTaps = std::max(axis.nTaps, end - first);
        std::fill(axis.outOf.begin() + first, axis.outOf.begin() + end, int(o));
    }
    axis.taps.assign(std::size_t(m) * std::size_t(axis.nTaps), 0.0f);
    for (std::size_t o = 0; o < std::size_t(m); ++o)
        std::fill_n(axis.taps.begin() + std::ptrdiff_t(o * std::size_t(axis.nTaps)), axis.count[o],
                    1.0f / float(axis.count[o]));
    return axis;
}

PictureScaler::PictureScaler(const QSize& sizSource, const QSize& sizOut, const KeyColour& key)
    : m_sizSource(sizSource), m_sizOut(sizOut), m_key(key)
{
    const int sw = sizSource.width(), sh = sizSource.height(), ow = sizOut.width(), oh = sizOut.height();
    if (sw < 1 || sh < 1 || ow < 1 || oh < 1 || ow > sw || oh > sh)
        return;
    try {
        m_cols = Boxes(sw, ow);
        m_rows = Boxes(sh, oh);
        m_open.resize(std::size_t(oh));
        m_prepared.resize(std::size_t(sw));
        m_rowFloats.resize(std::size_t(sw) * 4);
        m_columnSums.resize(std::size_t(ow) * 4);
        m_hOut = CreateBitmap(ow, oh);
    } catch (const std::exception&) {
        m_hOut = QImage();
    }
}

bool PictureScaler::TakeRow(int y, const QRgb* row, int xFirst, int xStep)
{
    const int sw = m_sizSource.width();
    if (IsNull() || y < 0 || y >= m_sizSource.height() || xFirst < 0 || xStep < 1 || xFirst >= sw)
        return false;
    const qint64 count = (sw - xFirst + xStep - 1) / xStep;
    const int oy = m_rows.outOf[std::size_t(y)];
    if (m_open[std::size_t(oy)].lArrived + count > qint64(sw) * m_rows.count[std::size_t(oy)])
        return false;
    SumColumns(Prepared(row, xFirst, xStep), xFirst, xStep);
    try {
        AddToOpen(oy, count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_lTaken += count;
    return true;
}

void PictureScaler::Prepare(QRgb* prepared, const QRgb* row, int xFirst, int xStep, int n, const KeyColour& key)
{
    for (int x = xFirst; x < n; x += xStep) {
        const QRgb pixel = OnWhite(row[x]);
        prepared[x] = key && IsKey(pixel, *key) ? 0 : pixel;
    }
}

const std::uint8_t* PictureScaler::Prepared(const QRgb* row, int xFirst, int xStep)
{
    const int sw = m_sizSource.width();
    if (!m_key && xFirst == 0 && xStep == 1 && AllOpaque(row, sw))
        return reinterpret_cast<const std::uint8_t*>(row);
    Prepare(m_prepared.data(), row, xFirst, xStep, sw, m_key);
    return reinterpret_cast<const std::uint8_t*>(m_prepared.data());
}

QImage PictureScaler::Averaged(const QImage& bitmap, const QSize& sizOut, const KeyColour& key)
{
    // With every row at hand, each output row's source rows are summed first, over the whole
    // width, and its pixels' columns then summed from those: the column sums, the costlier
    // part, are made once an output row rather than once a source row.
    const int sw = bitmap.width(), sh = bitmap.height(), ow = sizOut.width(), oh = sizOut.height();
    if (sw < 1 || sh < 1 || ow < 1 || oh < 1 || ow > sw || oh > sh)
        return {};
    const Axis cols = Boxes(sw, ow), rows = Boxes(sh, oh);
    // The rows as they are averaged, where the bitmap's own are not.
    const bool bAsItIs = !key && bitmap.format() == QImage::Format_RGB32;
    QImage prepared;
    if (!bAsItIs) {
        const QImage argb = bitmap.format() == QImage::Format_ARGB32 || bitmap.format() == QImage::Format_RGB32
                                ? bitmap
                                : bitmap.convertToFormat(QImage::Format_ARGB32);
        prepared = CreateBitmap(sw, sh);
        for (int y = 0; y < sh; ++y)
            Prepare(reinterpret_cast<QRgb*>(prepared.scanLine(y)), reinterpret_cast<const QRgb*>(argb.constScanLine(y)),
                    0, 1, sw, key);
    }
    const QImage& source = bAsItIs ? bitmap : prepared;
    QImage out = CreateBitmap(ow, oh);
    // Taken once: each band writes its own rows, and asking the bitmap for a row would make every
    // band touch its sharing count.
    uchar* const outBits = out.bits();
    const qsizetype lOutStride = out.bytesPerLine();
    // Output rows oyFirst to oyEnd; false when its buffers cannot be had.
    const auto average = [&](int oyFirst, int oyEnd) {
        try {
            std::vector<float> rowSums(std::size_t(sw) * 4), means(std::size_t(ow) * 4);
            std::vector<std::uint16_t> whole(std::size_t(sw) * 4);
            std::vector<const std::uint8_t*> lines(std::size_t(rows.nTaps));
            for (int oy = oyFirst; oy < oyEnd; ++oy) {
                const std::size_t o = std::size_t(oy);
                for (int k = 0; k < rows.count[o]; ++k)
                    lines[std::size_t(k)] = source.constScanLine(rows.first[o] + k);
                SumRows(rowSums.data(), whole.data(), 4 * sw, lines.data(), rows.count[o],
                        rows.taps[o * std::size_t(rows.nTaps)]);
                SumAcross(means.data(), rowSums.data(), cols, sw);
                Round(reinterpret_cast<QRgb*>(outBits + oy * lOutStride), means.data(), ow, key);
            }
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    if (!InBands(oh, qint64(sw) * sh, average))
        throw std::bad_alloc();
    return out;
}

void PictureScaler::SumColumns(const std::uint8_t* pixels, int xFirst, int xStep)
{
    float* sums = m_columnSums.data();
    const int sw = m_sizSource.width();
    if (xFirst == 0 && xStep == 1) {
        ToFloats(m_rowFloats.data(), pixels, 4 * sw);
        SumAcross(sums, m_rowFloats.data(), m_cols, sw);
        return;
    }
    std::fill(m_columnSums.begin(), m_columnSums.end(), 0.0f);
    for (int x = xFirst; x < sw; x += xStep) {
        const int ox = m_cols.outOf[std::size_t(x)];
        Lanes sum;
        std::memcpy(&sum, sums + 4 * ox, sizeof sum);
        sum += PixelAt(pixels, x) * m_cols.taps[std::size_t(ox) * std::size_t(m_cols.nTaps)];
        std::memcpy(sums + 4 * ox, &sum, sizeof sum);
    }
}

// Adds the row just summed, of count source pixels, to output row oy, one of the rows it takes.
void PictureScaler::AddToOpen(int oy, qint64 count)
{
    OpenRow& open = m_open[std::size_t(oy)];
    const bool bFirst = open.lArrived == 0;
    if (bFirst) {
        if (m_spare.empty()) {
            open.sums.resize(m_columnSums.size());
        } else {
            open.sums = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    AddWeighted(open.sums.data(), m_columnSums.data(), m_rows.taps[std::size_t(oy) * std::size_t(m_rows.nTaps)],
                int(open.sums.size()), bFirst);
    open.lArrived += count;
    if (open.lArrived == qint64(m_sizSource.width()) * m_rows.count[std::size_t(oy)]) {
        Close(oy, open.sums);
        m_spare.push_back(std::move(open.sums));
        open.sums = {};
    }
}

void PictureScaler::Close(int oy, const std::vector<float>& sums)
{
    Round(reinterpret_cast<QRgb*>(m_hOut.scanLine(oy)), sums.data(), m_sizOut.width(), m_key);
}

QImage PictureScaler::Result()
{
    if (IsNull() || m_lTaken != qint64(m_sizSource.width()) * m_sizSource.height())
        return {};
    return std::move(m_hOut);
}

QImage Rescaled(const QImage& bitmap, const QSize& sizOut, const KeyColour& key)
{
    if (bitmap.isNull())
        return {};
    if (bitmap.size() == sizOut && bitmap.format() == QImage::Format_RGB32)
        return bitmap;
    try {
        return PictureScaler::Averaged(bitmap, sizOut, key);
    } catch (const std::exception&) {
        return {};
    }
}
