#pragma once
#include "platform/LogFont.h"
#include <QString>
#include <cstdint>

// The description of a text box's drawing font: the face's own description from the font
// table (its "@" variant for vertical writing when the table has one; all zero for a face
// the table lacks), the em height of lSize tenths of a point in hundredths of a millimetre,
// the escapement that turns the baseline with the box and the writing direction, and the
// styles. The measuring font is the same with escapement and orientation 0.
//
// A face name that the description cannot carry (too long, or outside the code page) is
// written in the default face instead, so the text stays readable.
LOGFONTA MakeTextLogFont(const QString& strFontName, bool bVertical, std::int32_t lSize, bool bBold, bool bItalic,
                         bool bUnderline, std::int32_t lRotation);
