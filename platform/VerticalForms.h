#pragma once

// How a vertical face shows a character when the text runs down the column.
enum class VerticalForm {
    Upright, // full-width: stands upright, one under the other
    Turned,  // half-width, and the brackets and lines that follow the column: lies on its side
    Raised,  // small kana and the comma and full stop: upright, moved to the upper right
};

VerticalForm VerticalFormOf(char32_t c);

// Whether the character is full-width: it stands in a cell of its own down a column, whether
// upright or in its turned vertical form; a half-width one lies on its side.
bool IsFullWidth(char32_t c);
