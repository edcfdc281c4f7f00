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

void OutputBitmaps::Keep(const QSize& sizOut, const QImage& bitmap)
{
    m_entries.insert(m_entries.begin(), {sizOut, bitmap});
    if (m_entries.size() > kKept)
        m_entries.resize(kKept);
}

const QImage& OutputBitmaps::Latest() const
{
    static const QImage kNone;
    return m_entries.empty() ? kNone : m_entries.front().second;
}
