#pragma once
#include <QSize>
#include <QImage>
#include <utility>
#include <vector>

// A picture's cached bitmaps for one kind of device, each made for an output of a certain size
// in device pixels: the canvas at its zoom and an exported image at its resolution each keep
// theirs, so drawing one after the other rebuilds neither. Only the two used last are kept.
class OutputBitmaps {
public:
    // The bitmap made for an output of sizOut pixels; null when there is none.
    QImage Find(const QSize& sizOut);
    void Keep(const QSize& sizOut, const QImage& bitmap);
    // The bitmap used last; null when there is none.
    const QImage& Latest() const;
    void Clear() { m_entries.clear(); }

private:
    static constexpr std::size_t kKept = 2;
    // The one used last first.
    std::vector<std::pair<QSize, QImage>> m_entries;
};
