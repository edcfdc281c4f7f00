#include "objects/TextLayout.h"
#include "platform/Arith.h"
#include <algorithm>
#include <cstdlib>

namespace {

const QString kCR = QStringLiteral("\r");
const QString kLF = QStringLiteral("\n");

// Edges count as inside.
bool InBox(std::int32_t x, std::int32_t y, std::int32_t lWidth, std::int32_t lHeight)
{
    return x >= 0 && x <= lWidth && y <= 0 && y >= -std::int64_t(lHeight);
}

} // namespace

QStringList TextChars(const QString& text)
{
    QStringList chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool bPair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        chars.append(text.mid(i, bPair ? 2 : 1));
        if (bPair)
            ++i;
    }
    return chars;
}

void LayOutText(const QString& text, bool bVertical, std::int32_t lWidth, std::int32_t lHeight, std::int32_t h,
                const MeasureChar& measure, const PlaceChar& place)
{
    std::int32_t x = bVertical ? lWidth : 0;
    std::int32_t y = 0;
    std::int32_t n = 0;
    const std::int32_t lLength = bVertical ? lHeight : lWidth;
    for (const QString& ch : TextChars(text)) {
        if (ch == kCR)
            continue;
        const bool bLF = ch == kLF;
        // A character fits when its advance, the pitch it is drawn at, ends within the line
        // or column; a line break is longer than any. The cell height does not count: a face
        // whose cell is taller than its em (it has leading) would leave every column an em
        // short.
        const std::int32_t lAdvance = bLF ? ckAdd(lLength, 1) : measure(ch).CX;
        const std::int64_t lEnd = (bVertical ? -std::int64_t(y) : std::int64_t(x)) + lAdvance;
        if (lEnd > lLength && (n > 0 || bLF)) {
            n = 0;
            if (bVertical) {
                x = ckSub(x, h);
                y = 0;
                // The column lies left of x: it must fit whole, as a new line must below.
                if (!InBox(ckSub(x, h), -h, lWidth, lHeight))
                    return;
            } else {
                x = 0;
                y = ckSub(y, h);
                if (!InBox(h, ckSub(y, h), lWidth, lHeight))
                    return;
            }
        }
        if (bLF)
            continue;
        place(CPoint{x, y}, ch);
        ++n;
        if (bVertical)
            y = ckSub(y, lAdvance);
        else
            x = ckAdd(x, lAdvance);
    }
}

CSize MeasureText(const QString& text, bool bVertical, std::int32_t h, const MeasureChar& measure)
{
    CSize s = bVertical ? CSize{h, 0} : CSize{0, h};
    std::int32_t a = 0;
    for (const QString& ch : TextChars(text)) {
        if (ch == kCR)
            continue;
        if (ch == kLF) {
            (bVertical ? s.CX : s.CY) = ckAdd(bVertical ? s.CX : s.CY, h);
            a = 0;
            continue;
        }
        const CSize c = measure(ch);
        a = ckAdd(a, ckNarrow(std::llabs(std::int64_t(bVertical ? c.CY : c.CX))));
        (bVertical ? s.CY : s.CX) = std::max(bVertical ? s.CY : s.CX, a);
    }
    return s;
}
