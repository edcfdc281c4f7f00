#include "pictures/IndexedColours.h"
#include <QHash>
#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int kTableSize = 256;
// Colours kept exactly take at most half the table; the other half serves the dithered ones.
constexpr int kMaxKept = 128;
// A colour is kept exactly when it covers at least this fraction of the picture: a flat
// area, not a step of a gradient or an edge's blend.
constexpr std::int64_t kKeptFraction = 1024;
// Counting takes no new colour past this many, which a photograph can have by the million;
// the colours left out are still dithered.
constexpr qsizetype kMaxCounted = 1 << 18;

// The groups of like colours work on colours with five bits a channel.
constexpr int kBinBits = 5;
constexpr int kBinCount = 1 << (3 * kBinBits);
// The nearest table entry is looked up once per colour with six bits a channel.
constexpr int kNearBits = 6;

QRgb Plain(QRgb c) { return c & 0xFFFFFFu; }

// Calls f(colour, x, count) for each run of equal pixels of row y.
template <class F>
void ForEachRun(const QImage& image, int y, F f)
{
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
        const QRgb c = Plain(line[x]);
        int n = 1;
        while (x + n < image.width() && Plain(line[x + n]) == c)
            ++n;
        f(c, x, n);
        x += n;
    }
}

struct Counted {
    QHash<QRgb, std::int64_t> counts;
    bool bComplete = true;
};

Counted CountColours(const QImage& image)
{
    Counted counted;
    for (int y = 0; y < image.height(); ++y)
        ForEachRun(image, y, [&](QRgb c, int, int n) {
            const auto it = counted.counts.find(c);
            if (it != counted.counts.end())
                *it += n;
            else if (counted.counts.size() < kMaxCounted)
                counted.counts.insert(c, n);
            else
                counted.bComplete = false;
        });
    return counted;
}

// The common colours, most common first.
QList<QRgb> KeptColours(const Counted& counted, std::int64_t nPixels)
{
    std::vector<std::pair<std::int64_t, QRgb>> byCount;
    const std::int64_t nLeast = std::max<std::int64_t>(1, nPixels / kKeptFraction);
    for (auto it = counted.counts.begin(); it != counted.counts.end(); ++it)
        if (it.value() >= nLeast)
            byCount.emplace_back(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> kept;
    for (std::size_t i = 0; i < byCount.size() && i < kMaxKept; ++i)
        kept.append(byCount[i].second);
    return kept;
}

struct Bin {
    std::int64_t n = 0, r = 0, g = 0, b = 0;
};

int BinOf(QRgb c)
{
    constexpr int s = 8 - kBinBits;
    return (qRed(c) >> s) << (2 * kBinBits) | (qGreen(c) >> s) << kBinBits | (qBlue(c) >> s);
}

int BinChannel(int bin, int channel) { return (bin >> ((2 - channel) * kBinBits)) & ((1 << kBinBits) - 1); }

// Splits the bins into at most nGroups groups of like colours, each time halving by count
// the most populous group along its widest channel (median cut), and gives each group's
// average colour.
QList<QRgb> GroupAverages(const std::vector<Bin>& bins, int nGroups)
{
    std::vector<int> used;
    for (int i = 0; i < kBinCount; ++i)
        if (bins[std::size_t(i)].n > 0)
            used.push_back(i);
    struct Group {
        std::size_t begin, end;
        std::int64_t n;
    };
    std::int64_t nAll = 0;
    for (const int i : used)
        nAll += bins[std::size_t(i)].n;
    std::vector<Group> groups;
    if (!used.empty())
        groups.push_back({0, used.size(), nAll});
    while (int(groups.size()) < nGroups) {
        Group* widest = nullptr;
        for (Group& g : groups)
            if (g.end - g.begin >= 2 && (!widest || g.n > widest->n))
                widest = &g;
        if (!widest)
            break;
        const auto first = used.begin() + std::ptrdiff_t(widest->begin);
        const auto last = used.begin() + std::ptrdiff_t(widest->end);
        int channel = 0, range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] = std::minmax_element(first, last, [ch](int a, int b) {
                return BinChannel(a, ch) < BinChannel(b, ch);
            });
            if (BinChannel(*hi, ch) - BinChannel(*lo, ch) > range) {
                range = BinChannel(*hi, ch) - BinChannel(*lo, ch);
                channel = ch;
            }
        }
        std::sort(first, last, [channel](int a, int b) {
            return BinChannel(a, channel) != BinChannel(b, channel) ? BinChannel(a, channel) < BinChannel(b, channel)
                                                                    : a < b;
        });
        // The first half holds at least one bin and leaves at least one to the second.
        std::size_t split = widest->begin + 1;
        std::int64_t nFirst = bins[std::size_t(used[widest->begin])].n;
        while (split + 1 < widest->end && 2 * nFirst < widest->n)
            nFirst += bins[std::size_t(used[split++])].n;
        const Group second{split, widest->end, widest->n - nFirst};
        widest->end = split;
        widest->n = nFirst;
        groups.push_back(second);
    }
    QList<QRgb> averages;
    for (const Group& g : groups) {
        Bin sum;
        for (std::size_t i = g.begin; i < g.end; ++i) {
            const Bin& b = bins[std::size_t(used[i])];
            sum.n += b.n;
            sum.r += b.r;
            sum.g += b.g;
            sum.b += b.b;
        }
        averages.append(qRgb(int((sum.r + sum.n / 2) / sum.n), int((sum.g + sum.n / 2) / sum.n),
                             int((sum.b + sum.n / 2) / sum.n)));
    }
    return averages;
}

// The table for a picture of more colours than it holds: the kept colours, then the
// averages of the others.
QList<QRgb> ReducedTable(const QImage& image, const Counted& counted)
{
    const QList<QRgb> kept = KeptColours(counted, std::int64_t(image.width()) * image.height());
    QHash<QRgb, int> keptSet;
    for (const QRgb c : kept)
        keptSet.insert(c, 0);
    std::vector<Bin> bins(kBinCount);
    for (int y = 0; y < image.height(); ++y)
        ForEachRun(image, y, [&](QRgb c, int, int n) {
            if (keptSet.contains(c))
                return;
            Bin& bin = bins[std::size_t(BinOf(c))];
            bin.n += n;
            bin.r += std::int64_t(qRed(c)) * n;
            bin.g += std::int64_t(qGreen(c)) * n;
            bin.b += std::int64_t(qBlue(c)) * n;
        });
    return kept + GroupAverages(bins, kTableSize - int(kept.size()));
}

class NearestEntry {
public:
    explicit NearestEntry(const QList<QRgb>& table) : m_table(table), m_cache(std::size_t(1) << (3 * kNearBits), -1) {}

    int operator()(int r, int g, int b)
    {
        constexpr int s = 8 - kNearBits;
        const std::size_t key = std::size_t((r >> s) << (2 * kNearBits) | (g >> s) << kNearBits | (b >> s));
        // The entry nearest the middle of the colour's cell serves the whole cell.
        constexpr int half = 1 << s >> 1;
        if (m_cache[key] < 0)
            m_cache[key] = std::int16_t(Search((r >> s << s) + half, (g >> s << s) + half, (b >> s << s) + half));
        return m_cache[key];
    }

private:
    int Search(int r, int g, int b) const
    {
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < int(m_table.size()); ++i) {
            const int dr = qRed(m_table[i]) - r, dg = qGreen(m_table[i]) - g, db = qBlue(m_table[i]) - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    }

    const QList<QRgb>& m_table;
    std::vector<std::int16_t> m_cache;
};

// Floyd-Steinberg error diffusion, in sixteenths, over the pixels whose colour the table
// lacks; a pixel of a colour the table holds takes its entry and neither takes nor passes
// on error.
void MapDithered(const QImage& image, const QList<QRgb>& table, QImage& indexed)
{
    QHash<QRgb, int> exact;
    for (int i = int(table.size()) - 1; i >= 0; --i)
        exact.insert(Plain(table[i]), i);
    NearestEntry nearest(table);
    const int w = image.width();
    // Error per channel for this row and the next, one pixel of room at either end.
    std::vector<std::array<int, 3>> now(std::size_t(w) + 2), next(std::size_t(w) + 2);
    for (int y = 0; y < image.height(); ++y) {
        std::fill(next.begin(), next.end(), std::array<int, 3>{});
        uchar* out = indexed.scanLine(y);
        ForEachRun(image, y, [&](QRgb c, int x0, int n) {
            const auto it = exact.constFind(c);
            if (it != exact.constEnd()) {
                std::fill(out + x0, out + x0 + n, uchar(*it));
                return;
            }
            for (int x = x0; x < x0 + n; ++x) {
                const std::array<int, 3>& e = now[std::size_t(x) + 1];
                const int v[3] = {std::clamp(qRed(c) + e[0] / 16, 0, 255), std::clamp(qGreen(c) + e[1] / 16, 0, 255),
                                  std::clamp(qBlue(c) + e[2] / 16, 0, 255)};
                const int i = nearest(v[0], v[1], v[2]);
                out[x] = uchar(i);
                const int got[3] = {qRed(table[i]), qGreen(table[i]), qBlue(table[i])};
                for (int ch = 0; ch < 3; ++ch) {
                    const int err = v[ch] - got[ch];
                    now[std::size_t(x) + 2][ch] += 7 * err;
                    next[std::size_t(x)][ch] += 3 * err;
                    next[std::size_t(x) + 1][ch] += 5 * err;
                    next[std::size_t(x) + 2][ch] += err;
                }
            }
        });
        std::swap(now, next);
    }
}

} // namespace

QImage ToIndexedColours(const QImage& bitmap)
{
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage indexed(image.size(), QImage::Format_Indexed8);
    if (image.isNull() || indexed.isNull())
        return {};
    const Counted counted = CountColours(image);
    QList<QRgb> table;
    if (counted.bComplete && counted.counts.size() <= kTableSize) {
        for (auto it = counted.counts.begin(); it != counted.counts.end(); ++it)
            table.append(it.key());
        std::sort(table.begin(), table.end());
    } else {
        table = ReducedTable(image, counted);
    }
    for (QRgb& c : table)
        c |= 0xFF000000u;
    indexed.setColorTable(table);
    MapDithered(image, table, indexed);
    return indexed;
}
