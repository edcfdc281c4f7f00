#pragma once
#include <QSize>
#include <QString>
#include <cstdint>

class Dc;

// Writing and measuring text with the font selected into a context.

// The extent of the text in the font's own units (the logical units of its height), as on a
// context with the text mapping: the advance of the text and the font's cell height
// (Font::CellHeight). On a vertical face the advance is the length along the column: the
// face's vertical advance for each full-width character, the horizontal one for each
// half-width character, which lies on its side.
// Characters the face lacks are measured in the face the system draws them with.
QSize GetTextExtentPoint32(const Dc& dc, const QString& text);

// Writes the text in the context's text colour, without background, with the top-left
// corner of its first cell at the logical point (x, y). The baseline runs at the font's
// escapement, tenths of a degree from the logical x axis towards logical -y: with y upward
// a positive escapement turns clockwise, with the text mapping anticlockwise. Glyphs are
// never mirrored. A vertical face writes each character in its vertical form
// (VerticalForms.h) within a column of the font's em height to the left of the baseline,
// each in a cell as long as its advance down the column.
void TextOut(Dc& dc, std::int32_t x, std::int32_t y, const QString& text);
