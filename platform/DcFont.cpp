#include "platform/DcFont.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/VerticalForms.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

// The largest em, in the painter's units, a run is drawn with. A face that cannot scale its
// glyphs as it draws them (the box standing for a character no installed face has) renders
// each glyph at the font's own size before the painter scales it down, and a large label text
// is tens of thousands of document units high: gigabytes and seconds for one character.
constexpr int kMaxRunPixelSize = 2048;

// Text with its baseline starting at pos; a synthetic bold gets its outlines thickened by a
// twenty-fourth of the em, about what a bold face adds. A larger em is drawn from a font of
// the largest size, scaled up: without hinting, glyphs scale in proportion.
void DrawRun(QPainter& p, const QFont& font, bool bSyntheticBold, const QPointF& pos, const QString& text)
{
    if (font.pixelSize() > kMaxRunPixelSize) {
        const double k = double(font.pixelSize()) / kMaxRunPixelSize;
        QFont smaller = font;
        smaller.setPixelSize(kMaxRunPixelSize);
        p.save();
        p.scale(k, k);
        DrawRun(p, smaller, bSyntheticBold, pos / k, text);
        p.restore();
        return;
    }
    p.setFont(font);
    p.drawText(pos, text);
    if (!bSyntheticBold)
        return;
    QFont outline = font;
    outline.setUnderline(false);
    outline.setStrikeOut(false);
    QPainterPath path;
    path.addText(pos, outline, text);
    p.strokePath(path, QPen(p.pen().color(), font.pixelSize() / 24.0));
}

// How far a character moves the pen down a column: a full-width one stands in a cell of the
// face's vertical advance, upright or turned; a half-width one lies on its side and takes its
// horizontal advance.
double ColumnAdvance(const Font& font, const QFontMetricsF& fm, const QString& ch, char32_t c)
{
    return IsFullWidth(c) ? font.VerticalAdvance(ch) : fm.horizontalAdvance(ch);
}

// One character in its vertical form at the pen position u along the column, in a cell v
// long. The glyph frame of an upright character has x to the right of the page and y down
// the column.
void DrawVerticalChar(QPainter& p, const Font& font, const QFontMetricsF& fm, const QFont& glyphFont, double u,
                      double v, const QString& ch, char32_t c)
{
    const double h = font.QtFont().pixelSize();
    const double a = fm.horizontalAdvance(ch);
    const VerticalForm form = VerticalFormOf(c);
    if (form == VerticalForm::Turned) {
        // A turned mark of a proportional face is narrower than its cell: it stands in the middle.
        DrawRun(p, glyphFont, font.IsSyntheticBold(), QPointF(u + (v - a) / 2, fm.ascent()), ch);
        return;
    }
    // The em box stands centred across the column and the cell along it.
    const double cellH = font.CellHeight();
    double x = -(h + a) / 2;
    double y = (v - cellH) / 2 + fm.ascent();
    if (form == VerticalForm::Raised) {
        // The vertical form sits where the horizontal one would after a half turn of its
        // em box: a comma at the lower left goes to the upper right.
        const QRectF ink = fm.tightBoundingRect(ch);
        x += a - ink.left() - ink.right();
        y += cellH - (2 * fm.ascent() + ink.top() + ink.bottom());
    }
    p.save();
    p.translate(u, 0);
    p.rotate(-90);
    DrawRun(p, glyphFont, font.IsSyntheticBold(), QPointF(x, y), ch);
    p.restore();
}

void DrawVertical(QPainter& p, const Font& font, const QString& text)
{
    const QFontMetricsF fm(font.QtFont());
    QFont glyphFont = font.QtFont();
    glyphFont.setUnderline(false);
    double u = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&c, 1);
        const double v = ColumnAdvance(font, fm, ch, c);
        DrawVerticalChar(p, font, fm, glyphFont, u, v, ch, c);
        // The underline follows the baseline, on the left of the column.
        if (font.QtFont().underline())
            p.fillRect(QRectF(u, fm.ascent() + fm.underlinePos(), v, std::max(1.0, fm.lineWidth())), p.pen().color());
        u += v;
    }
}

// The length of the text down the column of a vertical face.
double ColumnLength(const Font& font, const QString& text)
{
    const QFontMetricsF fm(font.QtFont());
    double u = 0;
    for (const char32_t c : text.toUcs4())
        u += ColumnAdvance(font, fm, QString::fromUcs4(&c, 1), c);
    return u;
}

} // namespace

QSize GetTextExtentPoint32(const Dc& dc, const QString& text)
{
    const Font& font = dc.CurrentFont();
    const double a = font.IsVertical() ? ColumnLength(font, text) : QFontMetricsF(font.QtFont()).horizontalAdvance(text);
    return QSize(rnd(a), rnd(font.CellHeight()));
}

void TextOut(Dc& dc, std::int32_t x, std::int32_t y, const QString& text)
{
    if (text.isEmpty())
        return;
    const Font& font = dc.CurrentFont();
    const double e = font.LogFont().lfEscapement * kPi / 1800;
    // The baseline's direction in device pixels.
    const double dx = std::cos(e) * dc.ScaleX();
    const double dy = -std::sin(e) * dc.ScaleY();
    const double s = std::fabs(dc.ScaleY());
    QPainter& p = dc.Painter();
    p.save();
    p.setPen(QColor::fromRgb(Dc::ToRgb(dc.TextColor())));
    p.translate(QPointF(dc.LPtoDP(x, y)));
    p.rotate(std::atan2(dy, dx) * 180 / kPi);
    p.scale(s, s);
    if (font.IsVertical())
        DrawVertical(p, font, text);
    else
        DrawRun(p, font.QtFont(), font.IsSyntheticBold(), QPointF(0, QFontMetricsF(font.QtFont()).ascent()), text);
    p.restore();
}
