#pragma once
#include "pictures/Picture.h"
#include <array>

// The barcode's human-readable digits: element d shows the digit d as a one-bit picture of
// 94 x 130 pixels at 3780 pixels per metre, a black digit on white. Filled before any
// document is drawn; the barcode only reads it.
extern std::array<PicturePtr, 10> g_DigitPictures;

// Fills g_DigitPictures from the glyphs built into the program.
void LoadDigitPictures();
void ReleaseDigitPictures();
