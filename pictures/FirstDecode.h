#pragma once
#include "pictures/SizeAsked.h"
#include <QSize>

enum class PictureKind;

// The decode that finds an opened or added picture good is kept for its first draw (Picture),
// so it is made at the size that draw is expected to ask for.

// The size it is made at, for a picture of the kind whose box covers sizDrawn pixels
// (FirstDrawPixels; invalid when the box is not known yet). It covers the box at the picture's
// proportions, holding no more pixels than the largest sheet shows at the same resolution.
// Every reader but JPEG's does the same work at any size, so their first decode is never
// smaller than the picture brought within 1600 pixels a side; a JPEG's is never smaller than
// its eighth, the decoder's cheapest scale, which it keeps as the decoder makes it.
// Where the box leaves out a key colour, so does the decode.
SizeAsked FirstDecodeSize(PictureKind kind, const QSize& sizDrawn, const KeyColour& key = {});
