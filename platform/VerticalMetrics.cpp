#include "platform/VerticalMetrics.h"
#include <QtEndian>
#include <algorithm>

namespace {
// The advances are read in font units: the raw font only has to exist, at any size, and a
// small one keeps the font engine from preparing for the huge ems labels use.
constexpr int kRawPixelSize = 64;
// In "vhea", the count of glyphs with an advance of their own; "vmtx" holds those advances
// (with the top side bearing, four bytes each), and every later glyph takes the last one.
constexpr qsizetype kLongMetricsOffset = 34;
constexpr qsizetype kLongMetricSize = 4;
} // namespace

VerticalMetrics::VerticalMetrics(const QFont& font) : m_dEm(font.pixelSize())
{
    QFont raw = font;
    raw.setPixelSize(kRawPixelSize);
    m_raw = QRawFont::fromFont(raw);
    if (!m_raw.isValid() || m_raw.unitsPerEm() <= 0)
        return;
    const QByteArray vhea = m_raw.fontTable("vhea");
    if (vhea.size() < kLongMetricsOffset + 2)
        return;
    const quint32 nLong = qFromBigEndian<quint16>(vhea.constData() + kLongMetricsOffset);
    QByteArray vmtx = m_raw.fontTable("vmtx");
    if (nLong == 0 || vmtx.size() < qsizetype(nLong) * kLongMetricSize)
        return;
    m_vmtx = std::move(vmtx);
    m_nLongMetrics = nLong;
    m_dPerUnit = m_dEm / m_raw.unitsPerEm();
}

double VerticalMetrics::Advance(const QString& ch) const
{
    if (m_nLongMetrics == 0)
        return m_dEm;
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(ch);
    if (glyphs.size() != 1 || glyphs.front() == 0)
        return m_dEm;
    const quint32 i = std::min(glyphs.front(), m_nLongMetrics - 1);
    return qFromBigEndian<quint16>(m_vmtx.constData() + i * kLongMetricSize) * m_dPerUnit;
}
