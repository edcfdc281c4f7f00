#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>

// JPEG files through libjpeg-turbo, scaled in the decoder (DCT scaling) to the smallest scale
// that still covers the output, then averaged to it row by row.
DecodedPicture DecodeJpeg(const QByteArray& bytes, const SizeAsked& sizAsked);
