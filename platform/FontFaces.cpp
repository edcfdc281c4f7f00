#include "platform/FontFaces.h"
#include "platform/AnsiCodePage.h"
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

struct Substitute {
    const char16_t* pFace;
    const char16_t* pFamily;
};

// The Windows faces that label documents name, by style.
constexpr Substitute kSubstitutes[] = {
    {u"MS UI Gothic", u"IPAGothic"},
    {u"MS Gothic", u"IPAGothic"},
    {u"ＭＳ ゴシック", u"IPAGothic"},
    {u"MS PGothic", u"IPAPGothic"},
    {u"ＭＳ Ｐゴシック", u"IPAPGothic"},
    {u"MS Mincho", u"IPAMincho"},
    {u"ＭＳ 明朝", u"IPAMincho"},
    {u"MS PMincho", u"IPAPMincho"},
    {u"ＭＳ Ｐ明朝", u"IPAPMincho"},
    {u"Meiryo", u"IPAPGothic"},
    {u"メイリオ", u"IPAPGothic"},
    {u"Meiryo UI", u"IPAPGothic"},
};

QString Str(const char16_t* p) { return QString::fromUtf16(p); }

const Substitute* SubstituteFor(const QString& strFaceName)
{
    const auto it = std::find_if(std::begin(kSubstitutes), std::end(kSubstitutes),
                                 [&](const Substitute& s) { return strFaceName == Str(s.pFace); });
    return it == std::end(kSubstitutes) ? nullptr : it;
}

std::int32_t Report(const std::function<std::int32_t(const LOGFONTA&)>& proc, const QString& strFace,
                    const QString& strFamily)
{
    LOGFONTA lf;
    if (!SetFaceName(lf, strFace))
        return 1;
    const bool bJapanese = QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::Japanese);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = bJapanese ? SHIFTJIS_CHARSET : ANSI_CHARSET;
    lf.lfOutPrecision = QFontDatabase::isScalable(strFamily) ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = QFontDatabase::isFixedPitch(strFamily) ? FIXED_PITCH : VARIABLE_PITCH;
    if (proc(lf) == 0)
        return 0;
    if (!bJapanese)
        return 1;
    LOGFONTA lfV = lf;
    if (!SetFaceName(lfV, QLatin1Char('@') + strFace))
        return 1;
    return proc(lfV);
}

// The name under which the system lists an installed family, empty when it is not installed.
// The list names a family in the user's language where the family has a name in it (under a
// Japanese locale "IPAゴシック", not "IPAGothic"); the other names only lead to it.
QString ListedFamily(const QString& strFamily)
{
    return QFontDatabase::hasFamily(strFamily) ? QFontInfo(QFont(strFamily)).family() : QString();
}

// The installed families by their plain names, each once. Qt names a family that several
// foundries offer "Family [foundry]" once per foundry; documents store the plain name, which
// must find the face on another system too, and drawing with it leaves the foundry to Qt.
QStringList PlainFamilies()
{
    QStringList families;
    QSet<QString> seen;
    for (QString strFamily : QFontDatabase::families()) {
        const qsizetype foundry = strFamily.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && strFamily.endsWith(QLatin1Char(']')))
            strFamily.truncate(foundry);
        if (!seen.contains(strFamily)) {
            seen.insert(strFamily);
            families.append(strFamily);
        }
    }
    return families;
}

} // namespace

QString FaceNameOf(const LOGFONTA& lf)
{
    const char* p = lf.lfFaceName;
    return FromAnsi(QByteArray(p, qsizetype(strnlen(p, LF_FACESIZE))));
}

bool SetFaceName(LOGFONTA& lf, const QString& strFaceName)
{
    const QByteArray bytes = ToAnsi(strFaceName);
    // A character outside the code page would come back as another name.
    if (bytes.size() >= LF_FACESIZE || FromAnsi(bytes) != strFaceName)
        return false;
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString InstalledFamilyForFace(const QString& strFaceName)
{
    const Substitute* p = SubstituteFor(strFaceName);
    return p ? Str(p->pFamily) : strFaceName;
}

bool IsStandInFace(const QString& strFaceName) { return SubstituteFor(strFaceName) != nullptr; }

void EnumFonts(const std::function<std::int32_t(const LOGFONTA&)>& proc)
{
    const QStringList families = PlainFamilies();
    for (const QString& strFamily : families)
        if (Report(proc, strFamily, strFamily) == 0)
            return;
    for (const Substitute& s : kSubstitutes) {
        const QString strFamily = ListedFamily(Str(s.pFamily));
        if (!strFamily.isEmpty() && Report(proc, Str(s.pFace), strFamily) == 0)
            return;
    }
}
