/*
 * Reads the recent-files section and sorts the entries by the number in their key, leaving the
 * stored section as it is.
 */
#include "docmodel/MRUList.h"
#include "platform/SettingsStore.h"
#include <algorithm>

namespace {

// The slot number of a key made of digits only, or -1 for any other key.
qlonglong SlotNumber(const QString& strKey)
{
    // Digits are checked first because toLongLong would also accept a sign or surrounding blanks.
    if (strKey.isEmpty() || !std::all_of(strKey.cbegin(), strKey.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return -1;
    bool bOk = false;
    const qlonglong n = strKey.toLongLong(&bOk);
    // A number too large for 64 bits counts as no number.
    return bOk ? n : -1;
}

} // namespace

QString MRUSection()
{
    return QStringLiteral("MRU");
}

QList<QPair<QString, QString>> GetMRUEntries()
{
    QList<QPair<QString, QString>> entries = GetAllSettings(MRUSection());
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const qlonglong na = SlotNumber(a.first), nb = SlotNumber(b.first);
        // Two non-numeric keys compare as equal, so the stable sort leaves them in the store's
        // order.
        if (na < 0 || nb < 0)
            return na >= 0 && nb < 0;
        return na < nb;
    });
    return entries;
}
