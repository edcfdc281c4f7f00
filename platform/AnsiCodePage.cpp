/*
 * Converts between UTF-16 and CP932 through iconv one character at a time, so that one that fails
 * costs a single "?" and the rest of the text goes on. Values below 0x80 are copied without iconv
 * in both directions. UTF-16 passes as raw bytes in memory order, which is the converters'
 * UTF-16LE on a little-endian machine.
 */
#include "platform/AnsiCodePage.h"
#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

// One converter per direction and thread: iconv descriptors keep shift state and are not
// safe to share between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; returns false at the first sequence it cannot convert,
    // with the output so far appended to out.
    bool Convert(const char* in, size_t inLen, QByteArray& out)
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // Puts the descriptor back in its initial state, since an earlier call may have stopped
        // midway.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        size_t left = inLen;
        std::array<char, 256> buf;
        while (left > 0) {
            char* dst = buf.data();
            size_t room = buf.size();
            const size_t r = iconv(m_cd, &src, &left, &dst, &room);
            out.append(buf.data(), static_cast<qsizetype>(dst - buf.data()));
            // E2BIG only means that buf is full: its bytes are already in out, and the next turn
            // goes on from src. Other errors end the conversion, among them a lead byte without
            // its trail byte, which FromAnsi relies on.
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

Converter& ToCp932()
{
    thread_local Converter c("CP932", "UTF-16LE");
    return c;
}

Converter& FromCp932()
{
    thread_local Converter c("UTF-16LE", "CP932");
    return c;
}

QString FromUtf16Le(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

} // namespace

QByteArray ToAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // A lone surrogate counts as one unit, fails to convert and gives "?".
        const qsizetype len = (QChar::isHighSurrogate(units[i]) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) ? 2 : 1;
        if (units[i] < 0x80) {
            out.append(static_cast<char>(units[i]));
        } else {
            QByteArray one;
            if (ToCp932().Convert(reinterpret_cast<const char*>(units + i), static_cast<size_t>(len) * 2, one) && !one.isEmpty())
                out.append(one);
            else
                out.append('?');
        }
        i += len;
    }
    return out;
}

QChar AnsiByteToChar(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    QByteArray utf16;
    const char in = static_cast<char>(byte);
    // One UTF-16 unit is two bytes: 0xB1 gives U+FF71, while the lead byte 0x82 fails.
    if (FromCp932().Convert(&in, 1, utf16) && utf16.size() == 2)
        return FromUtf16Le(utf16).at(0);
    return QChar(u'?');
}

QString FromAnsi(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.append(QChar(b));
            ++i;
            continue;
        }
        // Try the byte alone, then as a lead byte with its trail byte.
        QByteArray utf16;
        // In 82 A0 41, 82 fails alone, 82 A0 gives one kana and 41 is copied. utf16 is cleared
        // between the two tries because Convert appends.
        if (FromCp932().Convert(bytes.constData() + i, 1, utf16) && !utf16.isEmpty()) {
            out.append(FromUtf16Le(utf16));
            ++i;
        } else if (i + 1 < n && (utf16.clear(), FromCp932().Convert(bytes.constData() + i, 2, utf16)) && !utf16.isEmpty()) {
            out.append(FromUtf16Le(utf16));
            i += 2;
        } else {
            out.append(QChar(u'?'));
            // Only one byte is skipped, so that the next gets its own try: 82 20 gives "?" and a
            // space.
            ++i;
        }
    }
    return out;
}
