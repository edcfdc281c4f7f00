/*
 * Encodes and decodes the primitive values of stored records in a byte array. Each reader passes
 * through Require, which checks the position and count and turns the 1-based position into an
 * index; only after that does the reader move lPos. Counted reads combine ReadLong with
 * ReadByteStr, and the integer writers share AppendLittleEndian. The stream holds no type marks,
 * so values must be read in the order and with the widths in which they were written.
 */
#include "docmodel/ByteStream.h"
#include "docmodel/HexDigit.h"
#include "platform/AnsiCodePage.h"
#include "platform/RuntimeError.h"
#include <algorithm>

namespace {

// The 0-based index of lPos after checking that n bytes are there to read. Reading nothing
// needs no byte, so a count of 0 is fine at any position; and the position after the read
// must still be a position.
qsizetype Require(const QByteArray& byBuf, std::int32_t lPos, std::int64_t n)
{
    // Computed in 64 bits so that a large count cannot wrap. In a 10-byte buffer, position 7 with
    // 4 bytes ends at 10 and passes; position 8 ends at 11 and raises the error.
    const std::int64_t end = std::int64_t(lPos) - 1 + n;
    if (lPos < 1 || n < 0 || (n > 0 && end > byBuf.size()) || end >= INT32_MAX)
        RaiseError(errInvalidArgument, QStringLiteral("read past the end of the byte stream"));
    // An empty read may stand far behind the end; the limit keeps the index, and the pointer made
    // from it, within the buffer.
    return std::min<qsizetype>(lPos - 1, byBuf.size());
}

const unsigned char* At(const QByteArray& byBuf, qsizetype i)
{
    return reinterpret_cast<const unsigned char*>(byBuf.constData()) + i;
}

// Digit pairs of a hexadecimal text; of an odd-length text the first digit is ignored.
QByteArray HexPairs(const QString& hex)
{
    QByteArray bytes;
    // "A1F" has odd length, so the loop starts at index 1 and gives the single byte 0x1F.
    for (qsizetype i = hex.size() % 2; i + 1 < hex.size(); i += 2)
        bytes.append(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
    return bytes;
}

void AppendLittleEndian(QByteArray& byBuf, std::uint32_t value, int bytes)
{
    // The lowest byte goes first: 0x1234 in two bytes becomes 34 12. Higher bits that do not fit
    // are dropped.
    for (int i = 0; i < bytes; ++i)
        byBuf.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::int32_t ReadLong(const QByteArray& byBuf, std::int32_t& lPos)
{
    const auto* p = At(byBuf, Require(byBuf, lPos, 4));
    // Assembled unsigned, because shifting a high byte into the sign bit of an int is not
    // portable; FF FF FF FF then converts to -1.
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    lPos += 4;
    return static_cast<std::int32_t>(v);
}

std::int32_t ReadInt(const QByteArray& byBuf, std::int32_t& lPos)
{
    const auto* p = At(byBuf, Require(byBuf, lPos, 2));
    lPos += 2;
    return p[0] + 256 * p[1];
}

std::int32_t ReadByte(const QByteArray& byBuf, std::int32_t& lPos)
{
    const auto* p = At(byBuf, Require(byBuf, lPos, 1));
    lPos += 1;
    return p[0];
}

bool ReadBool(const QByteArray& byBuf, std::int32_t& lPos)
{
    return ReadByte(byBuf, lPos) == 1;
}

QString ReadStr(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t n)
{
    const auto* p = At(byBuf, Require(byBuf, lPos, n));
    QString text;
    text.reserve(n);
    for (std::int32_t i = 0; i < n; ++i)
        text.append(AnsiByteToChar(p[i]));
    lPos += n;
    return text;
}

QByteArray ReadByteStr(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t n)
{
    const qsizetype i = Require(byBuf, lPos, n);
    lPos += n;
    return byBuf.mid(i, n);
}

QString ReadGUIDHex(const QByteArray& byBuf, std::int32_t& lPos)
{
    static const char digits[] = "0123456789ABCDEF";
    const auto* p = At(byBuf, Require(byBuf, lPos, 16));
    QString text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        // The high half of the byte comes first, so 0x3A gives "3A".
        text.append(QChar(digits[p[i] >> 4]));
        text.append(QChar(digits[p[i] & 0xF]));
    }
    lPos += 16;
    return text;
}

QString ReadCountedStr(const QByteArray& byBuf, std::int32_t& lPos)
{
    // A working copy of the position: if the count reads well but the text is cut off, the
    // caller's lPos still points at the count.
    std::int32_t pos = lPos;
    const std::int32_t n = ReadLong(byBuf, pos);
    const QByteArray bytes = ReadByteStr(byBuf, pos, n);
    lPos = pos;
    // The count is in bytes and a character takes two, so 5 bytes give 2 characters and the odd
    // byte is consumed but dropped.
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

QByteArray ReadCountedByteStr(const QByteArray& byBuf, std::int32_t& lPos)
{
    std::int32_t pos = lPos;
    const std::int32_t n = ReadLong(byBuf, pos);
    QByteArray bytes = ReadByteStr(byBuf, pos, n);
    lPos = pos;
    return bytes;
}

void WriteLong(QByteArray& byBuf, std::int32_t value) { AppendLittleEndian(byBuf, static_cast<std::uint32_t>(value), 4); }
// Only the low 16 bits are kept: -1 is stored as FF FF, and ReadInt returns it as 65535.
void WriteInt(QByteArray& byBuf, std::int32_t value) { AppendLittleEndian(byBuf, static_cast<std::uint32_t>(value), 2); }
void WriteByte(QByteArray& byBuf, std::int32_t value) { AppendLittleEndian(byBuf, static_cast<std::uint32_t>(value), 1); }
void WriteBool(QByteArray& byBuf, bool b) { byBuf.append(b ? '\1' : '\0'); }

void WriteRawStr(QByteArray& byBuf, const QString& text, bool bWithLen)
{
    // The count is in bytes, so "AB" is preceded by 4. Without it the reader must know the length
    // by other means.
    if (bWithLen)
        WriteLong(byBuf, static_cast<std::int32_t>(text.size() * 2));
    for (const QChar c : text)
        AppendLittleEndian(byBuf, c.unicode(), 2);
}

void WriteByteStr(QByteArray& byBuf, const QByteArray& bytes, bool bWithLen)
{
    if (bWithLen)
        WriteLong(byBuf, static_cast<std::int32_t>(bytes.size()));
    byBuf.append(bytes);
}

void WriteAnsiStr(QByteArray& byBuf, const QString& text, bool bWithLen)
{
    // Converting first makes the count that of the ANSI bytes, which can differ from the number of
    // characters.
    WriteByteStr(byBuf, ToAnsi(text), bWithLen);
}

void AppendHexBE(QByteArray& byBuf, const QString& hex)
{
    byBuf.append(HexPairs(hex));
}

void AppendHexLE(QByteArray& byBuf, const QString& hex)
{
    // The pairs are reversed, not the digits within them: "0102" becomes 02 01.
    const QByteArray pairs = HexPairs(hex);
    for (qsizetype i = pairs.size(); i-- > 0;)
        byBuf.append(pairs[i]);
}
