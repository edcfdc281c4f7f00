/*
 * Converts between stored forms and working values: colours and hexadecimal text, byte streams and
 * arrays, line styles and palette positions, with two small text helpers at the end. The functions
 * keep no state and do not depend on one another. Those that fill an array or a stream check their
 * input before they write, so an error leaves the target as it was.
 */
#include "docmodel/Conversions.h"
#include "docmodel/HexDigit.h"
#include "platform/AnsiCodePage.h"
#include "platform/RuntimeError.h"

std::int32_t HexToColor(const QString& strHex)
{
    const QString t = (QStringLiteral("000000") + strHex).right(6);
    std::int32_t color = 0;
    // The leading pair of digits goes to the low byte: "FF8000" gives 0x0080FF.
    for (int channel = 0; channel < 3; ++channel)
        color |= (HexDigit(t[2 * channel]) * 16 + HexDigit(t[2 * channel + 1])) << (8 * channel);
    return color;
}

QString ColorToHex(std::int32_t lColor)
{
    const auto c = static_cast<std::uint32_t>(lColor);
    // The flag byte is dropped, so cfNoColor and plain black both give "000000".
    return QStringLiteral("%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void ByteStrToArray(ByteArray& a, const QByteArray& s, std::int32_t n)
{
    if (n < 1)
        RaiseError(errOutOfRange);
    if (n > s.size())
        RaiseError(errInvalidArgument);
    a.assign(s.constBegin(), s.constBegin() + n);
}

void ArrayToByteStr(QByteArray& s, const ByteArray& a, std::int32_t n)
{
    // n > 0 is tested first because the cast would turn a negative n into a huge size and raise
    // the error instead of giving an empty stream.
    if (n > 0 && static_cast<std::size_t>(n) > a.size())
        RaiseError(errOutOfRange);
    s = n > 0 ? QByteArray(reinterpret_cast<const char*>(a.data()), n) : QByteArray();
}

void StrToAnsiArray(ByteArray& a, const QString& s, std::int32_t n)
{
    if (n < 0)
        RaiseError(errInvalidArgument);
    const QByteArray bytes = ToAnsi(s.left(n));
    // An n of 0 passes the test above but yields no bytes, so it ends here like an empty s.
    if (bytes.isEmpty())
        RaiseError(errOutOfRange);
    a.assign(bytes.constBegin(), bytes.constEnd());
}

namespace {
struct LineStyle {
    std::int32_t lLineType;
    std::int32_t lLineWidth;
};
// Palette positions 1 to 10.
constexpr LineStyle kLineStyles[] = {{0, 0}, {0, 10}, {0, 25}, {0, 50}, {0, 100}, {0, 200}, {1, 25}, {2, 25}, {3, 25}, {4, 25}};
constexpr std::int32_t kDefaultLineStyle = 3;
}

std::int32_t LineStyleToIndex(std::int32_t lLineType, std::int32_t lLineWidth)
{
    // Types 1 to 4 sit at positions 7 to 10 whatever their width: (2, 100) gives 8, which
    // IndexToLineStyle turns back into (2, 25).
    if (lLineType >= 1 && lLineType <= 4)
        return 6 + lLineType;
    for (std::int32_t i = 0; i < 6; ++i)
        if (lLineType == 0 && kLineStyles[i].lLineWidth == lLineWidth)
            return i + 1;
    // A solid width that is not in the palette, such as (0, 30), and an unknown type land on
    // position 3.
    return kDefaultLineStyle;
}

void IndexToLineStyle(std::int32_t lIndex, std::int32_t& lLineType, std::int32_t& lLineWidth)
{
    const LineStyle& style = (lIndex >= 1 && lIndex <= 10) ? kLineStyles[lIndex - 1] : kLineStyles[kDefaultLineStyle - 1];
    lLineType = style.lLineType;
    lLineWidth = style.lLineWidth;
}

bool IsDigitsOnly(const QString& strText, bool bRejectEmpty)
{
    if (strText.isEmpty())
        return !bRejectEmpty;
    for (const QChar c : strText)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

QString TrimBlanks(const QString& strText)
{
    qsizetype begin = 0, end = strText.size();
    while (begin < end && strText[begin] == QLatin1Char(' '))
        ++begin;
    // Stopping at begin keeps a text of blanks only from running past its start; it gives an empty
    // text.
    while (end > begin && strText[end - 1] == QLatin1Char(' '))
        --end;
    return strText.mid(begin, end - begin);
}
