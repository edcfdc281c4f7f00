#pragma once
#include <QSize>
#include <QImage>
#include <utility>
#include <vector>

// A picture's cached bitmaps for one kind of device, each made for an output of a certain size
// in device pixels: the canvas at its zoom and an exported image at its resolution each keep
// theirs, so drawing one after the other rebuilds neither. The two used last are kept, and as
// many more as fit in three times the pixels of the largest: the canvas's zoom steps together
// hold about twice their largest, so zooming back to a size shown before makes nothing anew.
// Where that would cost more than it saves, as for a large photograph on the canvas, only the one
// used last is kept.
class OutputBitmaps {
public:
    // The bitmap made for an output of sizOut pixels; null when there is none.
    QImage Find(const QSize& sizOut);
    // Keeps bitmap for sizOut; without bOlder, only it.
    void Keep(const QSize& sizOut, const QImage& bitmap, bool bOlder = true);
    // The bitmap used last; null when there is none.
    const QImage& Latest() const;
    void Clear() { m_entries.clear(); }

private:
    // The one used last first.
    std::vector<std::pair<QSize, QImage>> m_entries;
};
