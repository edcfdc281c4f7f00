/*
 * Asks fontconfig for the family names of the installed fonts and gathers the lists that hold more
 * than one name, with the deleters releasing the fontconfig objects on each way out.
 */
#include "platform/FamilyNames.h"
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

struct FreePattern {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FreeObjectSet {
    void operator()(FcObjectSet* p) const { FcObjectSetDestroy(p); }
};
struct FreeFontSet {
    void operator()(FcFontSet* p) const { FcFontSetDestroy(p); }
};

} // namespace

QList<QStringList> FamilyNameSets()
{
    QList<QStringList> sets;
    // An empty pattern matches every font.
    const std::unique_ptr<FcPattern, FreePattern> all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, FreeObjectSet> family(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!all || !family)
        return sets;
    const std::unique_ptr<FcFontSet, FreeFontSet> fonts(FcFontList(nullptr, all.get(), family.get()));
    if (!fonts)
        return sets;
    for (int i = 0; i < fonts->nfont; ++i) {
        QStringList names;
        FcChar8* pName = nullptr;
        // Index k steps through one font's names until there is no further match. The pattern owns
        // each string, so it is copied into a QString.
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &pName) == FcResultMatch; ++k)
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(pName)));
        if (names.size() > 1 && !sets.contains(names))
            sets.append(names);
    }
    return sets;
}
