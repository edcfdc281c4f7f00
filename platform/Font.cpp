#include "platform/Font.h"
#include "platform/FontFaces.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {
// What a description of height 0 asks for: the system's ordinary text size.
constexpr int kDefaultPixelSize = 16;
// Far beyond any label (ten metres in document units), and small enough that the font
// engine's fixed-point sizes cannot overflow.
constexpr std::int64_t kMaxPixelSize = 0x100000;
} // namespace

Font::Font() : Font(LOGFONTA{}) {}

Font::Font(const LOGFONTA& lf) : m_lf(lf)
{
    QString strFace = FaceNameOf(lf);
    if (strFace.startsWith(QLatin1Char('@'))) {
        m_bVertical = true;
        strFace.remove(0, 1);
    }
    if (!strFace.isEmpty())
        m_font.setFamily(InstalledFamilyForFace(strFace));
    m_bEmCell = IsStandInFace(strFace);
    // A positive height is a cell height, which for the faces we have is close enough to the
    // em height.
    const std::int64_t lHeight = std::llabs(std::int64_t(lf.lfHeight));
    m_font.setPixelSize(lHeight == 0 ? kDefaultPixelSize : int(std::min(lHeight, kMaxPixelSize)));
    m_font.setWeight(QFont::Weight(lf.lfWeight <= 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000)));
    m_font.setItalic(lf.lfItalic != 0);
    m_font.setUnderline(lf.lfUnderline != 0);
    m_font.setStrikeOut(lf.lfStrikeOut != 0);
    m_font.setKerning(false);
    m_font.setHintingPreference(QFont::PreferNoHinting);
    if (m_bVertical)
        m_vertical = std::make_shared<const VerticalMetrics>(m_font);
    if (m_font.weight() >= QFont::DemiBold) {
        const QString strFamily = QFontInfo(m_font).family();
        const QStringList styles = QFontDatabase::styles(strFamily);
        m_bSyntheticBold = std::none_of(styles.begin(), styles.end(), [&](const QString& strStyle) {
            return QFontDatabase::weight(strFamily, strStyle) >= QFont::DemiBold;
        });
    }
}

double Font::CellHeight() const
{
    if (m_bEmCell)
        return m_font.pixelSize();
    const QFontMetricsF fm(m_font);
    return fm.ascent() + fm.descent();
}

double Font::VerticalAdvance(const QString& ch) const
{
    return m_vertical ? m_vertical->Advance(ch) : m_font.pixelSize();
}
