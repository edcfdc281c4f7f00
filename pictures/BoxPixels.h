#pragma once
#include <QSize>
#include <cstdint>

class Dc;

// The device pixels a box of lWidth x lHeight logical units (hundredths of a millimetre, unturned)
// covers on an output, which is the most of a picture drawn in it that output shows; at least one
// each way.

// On hdc.
QSize BoxPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight);

// When hdc is a view the user zooms and shows its largest zoom; an invalid size for any other
// output.
QSize LargestZoomPixels(const Dc& hdc, std::int32_t lWidth, std::int32_t lHeight);

// At the finest the program routinely draws a label: its label images (350 dots per inch) and the
// editor's view at its largest zoom on an ordinary screen (400 % of 96). An opened picture's
// first decode is made to serve those draws (pictures/FirstDecode).
QSize FirstDrawPixels(std::int32_t lWidth, std::int32_t lHeight);
