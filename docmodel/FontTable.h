#pragma once
#include "platform/LogFont.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The face of a new text box, and the one that stands in for a face the system lacks.
inline const QString kDefaultFontName = QStringLiteral("MS UI Gothic");

// The faces text boxes can be written in, filled once at start-up. One row per face name;
// its vertical variant (the "@" face) shares the row.
struct FontEntry {
    QString FontName;   // without a leading "@"
    LOGFONTA LogFontH;  // the horizontal face's description; all zero when not enumerated
    LOGFONTA LogFontV;  // the "@" face's description; all zero when not enumerated
    bool HasHorizontal = false;
    bool HasVertical = false;
    // The face's other names: the system lists a family under its name in the user's
    // language, and a document made under another language carries another of its names.
    QStringList OtherNames;
};

// Rows in the order their first face was enumerated; the row count is g_Fonts.size(). The
// document image library keeps one table per rendering thread, as it keeps all its state.
extern thread_local std::vector<FontEntry> g_Fonts;

// Empties the table and fills it from the system's faces, each row with its face's other
// names (start-up).
void FillFontTable();

// Takes one enumerated face into the table: only outline faces, by name, the "@" name as
// the vertical variant of the name without it. Always 1, to go on enumerating.
std::int32_t EnumFontsProc(const LOGFONTA& lf);

// The first row whose name equals strFontName exactly, case included, else the first row
// that has it among its other names; nullptr when none.
const FontEntry* FindFontEntry(const QString& strFontName);
