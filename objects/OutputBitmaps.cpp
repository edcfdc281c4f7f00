/*
 * Keeps bitmaps in order of last use: Find moves a hit to the front, Keep inserts there and trims
 * from the back.
 */
#include "objects/OutputBitmaps.h"
#include <algorithm>

QImage OutputBitmaps::Find(const QSize& sizOut)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const auto& entry) { return entry.first == sizOut; });
    if (it == m_entries.end())
        return {};
    std::rotate(m_entries.begin(), it, it + 1);
    return m_entries.front().second;
}

void OutputBitmaps::Keep(const QSize& sizOut, const QImage& bitmap, bool bOlder)
{
    if (!bOlder)
        m_entries.clear();
    m_entries.insert(m_entries.begin(), {sizOut, bitmap});
    const auto pixels = [](const QImage& image) { return qint64(image.width()) * image.height(); };
    qint64 lLargest = 0;
    for (const auto& entry : m_entries)
        lLargest = std::max(lLargest, pixels(entry.second));
    qint64 lHeld = 0;
    std::size_t kept = 0;
    // The first two entries stay whatever their size. With 10, 10, 5 and 8 pixels the limit is 30
    // and the running sums are 10, 20, 25 and 33, so the fourth goes, along with everything after
    // it.
    for (; kept < m_entries.size(); ++kept) {
        lHeld += pixels(m_entries[kept].second);
        if (kept >= 2 && lHeld > 3 * lLargest)
            break;
    }
    m_entries.resize(kept);
}

const QImage& OutputBitmaps::Latest() const
{
    static const QImage kNone;
    return m_entries.empty() ? kNone : m_entries.front().second;
}
