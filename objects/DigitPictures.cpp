/*
 * Fills the shared table of digit pictures from built-in glyphs and empties it again.
 */
#include "objects/DigitPictures.h"
#include <QImage>
#include <QString>

std::array<PicturePtr, 10> g_DigitPictures;

namespace {

constexpr int kGlyphDotsPerMetre = 3780;

} // namespace

void LoadDigitPictures()
{
    for (int d = 0; d <= 9; ++d) {
        QImage glyph(QStringLiteral(":/digits/digit%1.pbm").arg(d), "pbm");
        glyph.setDotsPerMeterX(kGlyphDotsPerMetre);
        glyph.setDotsPerMeterY(kGlyphDotsPerMetre);
        // An inch is 0.0254 metres, so this gives 3780 * 0.0254 = 96.012 dots per inch.
        const double dpi = kGlyphDotsPerMetre * 0.0254;
        g_DigitPictures[d] = Picture::AtResolution(std::move(glyph), dpi, dpi);
    }
}

void ReleaseDigitPictures()
{
    g_DigitPictures.fill(nullptr);
}
