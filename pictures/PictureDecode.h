#pragma once
#include "pictures/Picture.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

// Pictures live in documents as the bytes of the file they came from and are decoded again
// whenever they are needed. None of these procedures reports an error: every failure is the
// empty byte string or no picture, and the caller decides what to say.

// The whole file; empty when it is missing, a folder, empty or unreadable.
QByteArray ReadFileAsByteStr(const QString& strFilename);

// lCount bytes of byStr from the 1-based position lStart, decoded by what they hold. The format
// (the lower-case extension of the file they came from) chooses the reader and the size: "jpg"
// pictures may also be PNG or icon files and come out at 96 dots per inch whatever they
// store, as the JPEG decoder has always given them; every other format takes BMP, GIF and JPEG
// files and keeps the file's own resolution. A count of 0 or a range outside byStr gives no
// picture. sizDrawn, when valid, is the most pixels each way the box the picture is drawn in is
// expected to cover (FirstDrawPixels), which the decode that checks the bytes is made to serve,
// leaving out key where that box does.
PicturePtr LoadPictureFromBytes(const QByteArray& byStr, std::int32_t lStart, std::int32_t lCount,
                                const QString& strFormat, const QSize& sizDrawn = QSize(), const KeyColour& key = {});
