#pragma once
#include "docmodel/CPoint.h"
#include "docmodel/CSize.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Where the characters of a text box go, in document units relative to the unturned box's
// top-left corner (y upward, so inside the box y <= 0). Independent of the device, so lines
// break at the same characters on screen, on paper and in pictures.

// The characters of a text one by one: a surrogate pair is one character.
QStringList TextChars(const QString& text);

// A character's cell: its advance (the length along the column on a vertical face) and
// its cell height.
using MeasureChar = std::function<CSize(const QString& ch)>;
// Draws a character with the top-left corner of its cell at pt.
using PlaceChar = std::function<void(const CPoint& pt, const QString& ch)>;

// Lays the text out in a box of lWidth by lHeight with lines (horizontal writing) or columns
// (vertical writing, from the right) h apart. LF breaks, CR is ignored; a character whose
// advance does not fit goes to a new line or column when something stands on the current
// one, and the text ends at the first new line or column that does not fit wholly in the
// box (the first one always stands, even when it sticks out).
void LayOutText(const QString& text, bool bVertical, std::int32_t lWidth, std::int32_t lHeight, std::int32_t h,
                const MeasureChar& measure, const PlaceChar& place);

// The extent of the text without wrapping: horizontally the longest line by h times the
// number of lines; vertically h times the number of columns by the longest column counted
// in cell heights.
CSize MeasureText(const QString& text, bool bVertical, std::int32_t h, const MeasureChar& measure);
