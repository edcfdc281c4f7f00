#pragma once
#include "platform/LogFont.h"
#include "platform/VerticalMetrics.h"
#include <QFont>
#include <memory>

// A font as a value, made from its description (what the drawing code calls creating a font
// from a LOGFONTA). Sizes are in the logical units of the context that draws with it; the
// face name goes through the installed stand-ins of FontFaces.h, and a face the system lacks
// draws with whatever face the system substitutes. A leading "@" in the face name makes a
// vertical face: TextOut (DcFont.h) then writes each character in its vertical form.
class Font {
public:
    // The font a fresh context holds: the system's face at its default size.
    Font();
    explicit Font(const LOGFONTA& lf);

    const LOGFONTA& LogFont() const { return m_lf; }
    // The face at its em height in logical units, hinting off, so that extents scale with
    // the height and are the same on every device.
    const QFont& QtFont() const { return m_font; }
    bool IsVertical() const { return m_bVertical; }
    // Bold was asked of a face that has no bold style: TextOut thickens the strokes itself,
    // as the scaled drawing of a regular face does not.
    bool IsSyntheticBold() const { return m_bSyntheticBold; }
    // The character cell's height in logical units, the height of a line of the face: the em
    // for a face drawn by a stand-in (FontFaces.h), else the face's ascent plus descent.
    double CellHeight() const;
    // How far a full-width character moves the pen down the column of a vertical face: the
    // face's vertical advance (VerticalMetrics.h). Proportional faces give their kana and marks
    // narrow horizontal advances but a whole em down a column.
    double VerticalAdvance(const QString& ch) const;

private:
    LOGFONTA m_lf;
    QFont m_font;
    bool m_bVertical = false;
    bool m_bSyntheticBold = false;
    bool m_bEmCell = false;
    // Read once per font, as only vertical faces need it; copies of the font share it.
    std::shared_ptr<const VerticalMetrics> m_vertical;
};
