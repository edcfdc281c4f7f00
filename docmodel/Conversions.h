#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Small exact conversions shared by the dialogs, the main window and the document code.

// A byte array: 8-bit values indexed from 0 (a byte stream is the same bytes read from
// position 1).
using ByteArray = std::vector<std::uint8_t>;

// The colour of a six-digit text red, green, blue (shorter texts are padded with leading
// zeros, longer ones keep their last six digits); flag byte 0. A character that is no
// hexadecimal digit raises the type-mismatch error.
std::int32_t HexToColor(const QString& strHex);
// The low 24 bits of a colour value as six upper-case digits, red first.
QString ColorToHex(std::int32_t lColor);

// Fills a with the first n bytes of the stream s. n below 1 raises the out-of-range error (an
// array is never empty); n beyond the stream raises the invalid-argument error.
void ByteStrToArray(ByteArray& a, const QByteArray& s, std::int32_t n);
// Fills s with the elements 0 to n - 1 of a (empty when n is 0 or less); n beyond the array
// raises the out-of-range error.
void ArrayToByteStr(QByteArray& s, const ByteArray& a, std::int32_t n);
// Fills a with the first n characters of s in the ANSI code page (one or two bytes each).
// A negative n raises the invalid-argument error; no bytes at all, the out-of-range error.
void StrToAnsiArray(ByteArray& a, const QString& s, std::int32_t n);

// The line-style palette: index 1 to 10 stands for a (LineType, LineWidth) pair.
std::int32_t LineStyleToIndex(std::int32_t lLineType, std::int32_t lLineWidth);
// An index outside 1 to 10 gives (0, 25).
void IndexToLineStyle(std::int32_t lIndex, std::int32_t& lLineType, std::int32_t& lLineWidth);

// True when every character is one of "0123456789"; an empty text gives !bRejectEmpty.
bool IsDigitsOnly(const QString& strText, bool bRejectEmpty);

// The text without its leading and trailing blanks (" " only: TABs and ideographic spaces
// stay, as the text files read with it give them meaning).
QString TrimBlanks(const QString& strText);
