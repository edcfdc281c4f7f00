#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// Every stored record goes through a byte stream: writers append at its end; readers walk it
// from a 1-based position lPos that each advances past what it consumed. Integers are
// little-endian, strings UTF-16LE behind a Long byte count.
//
// A reader that would need a byte beyond the end, or that is given a position below 1 or a
// negative count, raises the invalid-argument error and leaves lPos as it was.

std::int32_t ReadLong(const QByteArray& byBuf, std::int32_t& lPos);
// The 2-byte value, unsigned: 0 to 65535.
std::int32_t ReadInt(const QByteArray& byBuf, std::int32_t& lPos);
std::int32_t ReadByte(const QByteArray& byBuf, std::int32_t& lPos);
// A Boolean is true only when its byte is exactly 1.
bool ReadBool(const QByteArray& byBuf, std::int32_t& lPos);
// n bytes of fixed ANSI text, each byte converted on its own to one character.
QString ReadStr(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t n);
// n raw bytes. A count that runs past the end raises the error like any other read, so a
// cut-off string is never handed back as if it were whole.
QByteArray ReadByteStr(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t n);
// 16 bytes as 32 upper-case hexadecimal digits, in file order.
QString ReadGUIDHex(const QByteArray& byBuf, std::int32_t& lPos);
// A counted string: Long byte count, then UTF-16LE text.
QString ReadCountedStr(const QByteArray& byBuf, std::int32_t& lPos);
// A counted byte string: Long byte count, then the bytes.
QByteArray ReadCountedByteStr(const QByteArray& byBuf, std::int32_t& lPos);

void WriteLong(QByteArray& byBuf, std::int32_t value);
void WriteInt(QByteArray& byBuf, std::int32_t value);
void WriteByte(QByteArray& byBuf, std::int32_t value);
void WriteBool(QByteArray& byBuf, bool b);
void WriteRawStr(QByteArray& byBuf, const QString& text, bool bWithLen);
void WriteByteStr(QByteArray& byBuf, const QByteArray& bytes, bool bWithLen);
// The text in the ANSI code page; with bWithLen a Long byte count first.
void WriteAnsiStr(QByteArray& byBuf, const QString& text, bool bWithLen);
// One byte per pair of hexadecimal digits, first pair first (BE) or last pair first (LE).
// Of an odd-length text the first digit is ignored.
void AppendHexBE(QByteArray& byBuf, const QString& hex);
void AppendHexLE(QByteArray& byBuf, const QString& hex);
