#pragma once
#include <QByteArray>
#include <cstdint>

// Fields of a file's bytes, read at a byte offset the caller has checked lies within them.

inline std::uint32_t ByteAt(const QByteArray& bytes, qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); }

inline std::int32_t Int32LE(const QByteArray& bytes, qsizetype i)
{
    return static_cast<std::int32_t>(ByteAt(bytes, i) | ByteAt(bytes, i + 1) << 8 | ByteAt(bytes, i + 2) << 16
                                     | ByteAt(bytes, i + 3) << 24);
}

inline std::uint32_t UInt16LE(const QByteArray& bytes, qsizetype i) { return ByteAt(bytes, i) | ByteAt(bytes, i + 1) << 8; }

inline std::uint32_t UInt16BE(const QByteArray& bytes, qsizetype i) { return ByteAt(bytes, i) << 8 | ByteAt(bytes, i + 1); }

inline std::uint32_t UInt32BE(const QByteArray& bytes, qsizetype i)
{
    return UInt16BE(bytes, i) << 16 | UInt16BE(bytes, i + 2);
}
