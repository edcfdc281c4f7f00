#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>

// PNG files through libspng, row by row (an interlaced one pass by pass).
DecodedPicture DecodePng(const QByteArray& bytes, const SizeAsked& sizAsked);
