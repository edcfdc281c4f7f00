/*
 * Starts from the font table's description and overwrites size, angle and styles. The face name
 * goes in last, and its failure restarts the whole build with the default face.
 */
#include "objects/TextLogFont.h"
#include "docmodel/FontTable.h"
#include "platform/Arith.h"
#include "platform/FontFaces.h"
#include "platform/MulDiv.h"

LOGFONTA MakeTextLogFont(const QString& strFontName, bool bVertical, std::int32_t lSize, bool bBold, bool bItalic,
                         bool bUnderline, std::int32_t lRotation)
{
    const FontEntry* entry = FindFontEntry(strFontName);
    const bool bAtFace = bVertical && entry && entry->HasVertical;
    LOGFONTA lf = entry ? (bAtFace ? entry->LogFontV : entry->LogFontH) : LOGFONTA{};
    // A negative height asks for the em height, not the cell height. 720 tenths of a point are
    // 2540 units, so 105 gives -370.
    lf.lfHeight = -MulDiv(lSize, 2540, 720);
    lf.lfWidth = 0;
    // Tenths of a degree, clockwise on a page whose y grows upward.
    lf.lfEscapement = rnd((bVertical ? 900 : 0) - lRotation / 10.0);
    // A Rotation of 4500 gives -450 for horizontal and 450 for vertical writing.
    lf.lfOrientation = lf.lfEscapement;
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfUnderline = bUnderline ? 1 : 0;
    lf.lfStrikeOut = 0;
    // The recursion ends only if the default face name can be written.
    if (!SetFaceName(lf, bAtFace ? QLatin1Char('@') + strFontName : strFontName))
        return MakeTextLogFont(kDefaultFontName, bVertical, lSize, bBold, bItalic, bUnderline, lRotation);
    return lf;
}
