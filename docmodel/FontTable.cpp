/*
 * Collects the system's outline faces into a per-thread list and finds rows by name. Enumeration
 * creates or completes one row per call of EnumFontsProc; the families' other names are spread
 * over the rows only afterwards, because that pass matches against rows that must already exist. A
 * thread that has not filled its own list finds nothing.
 */
#include "docmodel/FontTable.h"
#include "platform/FamilyNames.h"
#include "platform/FontFaces.h"

thread_local std::vector<FontEntry> g_Fonts;

void FillFontTable()
{
    g_Fonts.clear();
    EnumFonts(EnumFontsProc);
    for (const QStringList& names : FamilyNameSets())
        for (FontEntry& entry : g_Fonts)
            if (names.contains(entry.FontName))
                for (const QString& strName : names)
                    if (strName != entry.FontName && !entry.OtherNames.contains(strName))
                        entry.OtherNames.append(strName);
}

std::int32_t EnumFontsProc(const LOGFONTA& lf)
{
    // Bitmap faces come in a few sizes only; labels are drawn at any size.
    if (lf.lfOutPrecision != OUT_STROKE_PRECIS)
        return 1;
    QString strName = FaceNameOf(lf);
    if (strName.isEmpty())
        return 1;
    const bool bVertical = strName.startsWith(QLatin1Char('@'));
    if (bVertical)
        strName.remove(0, 1);
    // A repeated face overwrites the description held for its orientation, so the last one
    // enumerated wins.
    for (FontEntry& entry : g_Fonts) {
        if (entry.FontName == strName) {
            if (bVertical) {
                entry.HasVertical = true;
                entry.LogFontV = lf;
            } else {
                entry.HasHorizontal = true;
                entry.LogFontH = lf;
            }
            return 1;
        }
    }
    FontEntry entry;
    entry.FontName = strName;
    entry.HasVertical = bVertical;
    entry.HasHorizontal = !bVertical;
    (bVertical ? entry.LogFontV : entry.LogFontH) = lf;
    g_Fonts.push_back(entry);
    return 1;
}

// The result points into g_Fonts and dangles once the table is refilled or grows.
const FontEntry* FindFontEntry(const QString& strFontName)
{
    for (const FontEntry& entry : g_Fonts)
        if (entry.FontName == strFontName)
            return &entry;
    // Aliases wait until every row's own name has failed, so an earlier row's alias cannot hide a
    // later row's real name.
    for (const FontEntry& entry : g_Fonts)
        if (entry.OtherNames.contains(strFontName))
            return &entry;
    return nullptr;
}
