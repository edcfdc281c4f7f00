#pragma once
#include <QImage>

// A picture in at most 256 colours, for a format that stores a colour table (GIF).
//
// A picture of 256 colours or fewer keeps every one. One with more keeps its common colours
// exactly, the ground and the flat fills of a label, and fills the rest of the table with
// the averages of groups of its other colours. A pixel whose colour the table holds keeps
// it; the others are dithered, and their error goes only to pixels that are dithered too,
// so no dots appear in a flat area. A null image when memory runs out.
QImage ToIndexedColours(const QImage& bitmap);
