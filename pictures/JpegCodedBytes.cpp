#include "pictures/JpegCodedBytes.h"
#include "platform/FileBytes.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kFill = 0xFF, kStuffed = 0x00, kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kTem = 0x01;
constexpr std::uint32_t kRst0 = 0xD0, kRst7 = 0xD7;

bool IsRestart(std::uint32_t marker) { return marker >= kRst0 && marker <= kRst7; }

// Markers that stand alone, with no segment after them.
bool StandsAlone(std::uint32_t marker)
{
    return marker == kStuffed || marker == kSoi || marker == kEoi || marker == kTem || IsRestart(marker);
}

} // namespace

qint64 JpegCodedBytes::Before(qint64 lPos)
{
    const qint64 size = m_bytes.size();
    lPos = std::min(lPos, size);
    while (m_lAt < lPos) {
        if (m_bInScan) {
            ReadScan(lPos);
            continue;
        }
        // Bytes between segments code nothing; the decoder skips them to the next marker.
        const char* at = m_bytes.constData() + m_lAt;
        const void* fill = std::memchr(at, int(kFill), std::size_t(lPos - m_lAt));
        if (fill == nullptr) {
            m_lAt = lPos;
            break;
        }
        m_lAt += static_cast<const char*>(fill) - at;
        SkipMarker();
    }
    return m_lCoded;
}

void JpegCodedBytes::SkipMarker()
{
    const qint64 size = m_bytes.size();
    qint64 i = m_lAt;
    while (i < size && ByteAt(m_bytes, i) == kFill)
        ++i;
    if (i + 1 > size) {
        m_lAt = size;
        return;
    }
    const std::uint32_t marker = ByteAt(m_bytes, i);
    m_lAt = i + 1;
    if (StandsAlone(marker))
        return;
    if (i + 3 > size) {
        m_lAt = size;
        return;
    }
    // The segment's length counts its own two bytes.
    m_lAt = i + 1 + UInt16BE(m_bytes, i + 1);
    m_bInScan = marker == kSos;
}

void JpegCodedBytes::ReadScan(qint64 lPos)
{
    const qint64 size = m_bytes.size();
    while (m_lAt < lPos) {
        const char* at = m_bytes.constData() + m_lAt;
        const void* fill = std::memchr(at, int(kFill), std::size_t(lPos - m_lAt));
        if (fill == nullptr) {
            m_lCoded += lPos - m_lAt;
            m_lAt = lPos;
            return;
        }
        const qint64 codes = static_cast<const char*>(fill) - at;
        m_lCoded += codes;
        m_lAt += codes;
        // What follows a run of 0xFF decides what it was: a stuffed 0xFF of the codes (the
        // run's other bytes fill), a restart marker, or the marker that ends the scan.
        qint64 i = m_lAt;
        while (i < size && ByteAt(m_bytes, i) == kFill)
            ++i;
        if (i == size) {
            m_lAt = size;
            return;
        }
        const std::uint32_t next = ByteAt(m_bytes, i);
        if (next == kStuffed) {
            ++m_lCoded;
            m_lAt = i + 1;
        } else if (IsRestart(next)) {
            m_lAt = i + 1;
        } else {
            m_bInScan = false;
            m_lAt = i - 1;
            return;
        }
    }
}
