#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>

// GIF files through giflib: the first frame, line by line, on its logical screen.
DecodedPicture DecodeGif(const QByteArray& bytes, const SizeAsked& sizAsked);
