#pragma once
#include <QByteArray>
#include <QSize>
#include <QtGlobal>

// What the picture loader lets a reader decode, judged from a file's own structure before a
// pixel is allocated. A picture may declare no more pixels than its reader can hold and no
// more than the bytes that code them can code; where a limit cannot be worked out, the
// picture is refused.

// The most pixels a picture may declare: a 10000 x 10000 photograph fits with room to spare,
// and its decoded copy (four bytes a pixel) stays within half a gigabyte.
inline constexpr qint64 kMaxPicturePixels = 128LL * 1024 * 1024;

// Whether the reader of a format (as Qt's reader names it) truly decodes at a reduced scale,
// keeping only the reduced pixels; every other reader decodes the whole picture whatever size
// an output asks for.
bool DecodesAtReducedScale(const QByteArray& format);

// Whether bytes of the format, whose reader declares sizDeclared, hold what their reader
// would allocate for them: within the limits of that reader, and coded by their own bytes.
bool HoldsWhatItDeclares(const QByteArray& bytes, const QByteArray& format, const QSize& sizDeclared);
