#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>

// BMP files, read row by row by our own reader.
DecodedPicture DecodeBmp(const QByteArray& bytes, const SizeAsked& sizAsked);
