#pragma once
#include "pictures/DecodedPicture.h"
#include "pictures/SizeAsked.h"
#include <QByteArray>

// Icon and cursor files: the first picture the directory lists, by the reader of its kind.
DecodedPicture DecodeIcon(const QByteArray& bytes, const SizeAsked& sizAsked);
