#pragma once
#include "platform/LogFont.h"
#include <QString>
#include <functional>

// The faces the system offers, reported the way documents and the font table expect them.
//
// Documents carry the face names of the system they were made on. Those faces are not
// installed here, so the common Japanese ones stand for an installed face of the same style
// (gothic, mincho; fixed or proportional kana), are reported as faces of their own and draw
// with that face. Linux has no "@" faces: every face that has Japanese glyphs is also
// reported under its "@" name, and TextOut (DcFont.h) writes vertically with it.

// Calls proc once per face with its description: the face name, the character set
// (SHIFTJIS_CHARSET for a face with Japanese glyphs), OUT_STROKE_PRECIS for an outline face
// and OUT_STRING_PRECIS for a bitmap one, and the pitch. A face whose name the description
// cannot carry (it does not fit its 31 bytes, or has characters outside the code page) is
// not reported; neither is the "@" name of a face when the "@" no longer fits. Stops when
// proc returns 0.
void EnumFonts(const std::function<std::int32_t(const LOGFONTA&)>& proc);

// The installed family a face name draws with: the stand-in for a substituted name, else the
// name itself (which the system may in turn substitute when it lacks it).
QString InstalledFamilyForFace(const QString& strFaceName);

// Whether the face name is one that draws with an installed stand-in. The faces those names
// stand for have a cell exactly one em high (no internal leading), where the stand-ins' cells
// are taller; text is measured with the one-em cell so that it measures as documents expect.
bool IsStandInFace(const QString& strFaceName);

// The face name in a description: its bytes up to the first zero byte, from the code page.
QString FaceNameOf(const LOGFONTA& lf);
// Writes the name's code-page bytes and a zero byte; false, leaving lf as it was, when they
// do not fit.
bool SetFaceName(LOGFONTA& lf, const QString& strFaceName);
