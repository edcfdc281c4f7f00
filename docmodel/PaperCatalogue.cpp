/*
 * Finds a sheet's name from its model number and cell size in a tab-separated table built into the
 * program. The table is parsed on the first lookup and kept until the process ends; each lookup
 * then scans one of three lists in file order. If the resource cannot be opened the lists stay
 * empty and lookups give an empty text.
 */
#include "docmodel/PaperCatalogue.h"
#include <QFile>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace {

struct PaperEntry {
    QString strModel;
    QString strName;
    std::optional<std::int32_t> lNumber; // set for the entries with two names
    QString strOtherName;
};

// The values index the Catalogue array and csShapeCount is its length, so a new shape belongs
// before it.
enum CellShape { csWide, csSquare, csTall, csShapeCount };

using Catalogue = std::array<std::vector<PaperEntry>, csShapeCount>;

Catalogue LoadCatalogue()
{
    Catalogue lists;
    QFile file(QStringLiteral(":/PaperCatalogue.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return lists;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line holds shape, model and name, optionally followed by a number and a second name; a
        // line with four fields, for instance, is skipped.
        if (fields.size() != 3 && fields.size() != 5)
            continue;
        const int shape = fields[0] == QLatin1String("wide") ? csWide
            : fields[0] == QLatin1String("square")           ? csSquare
            : fields[0] == QLatin1String("tall")             ? csTall
                                                             : -1;
        if (shape < 0)
            continue;
        PaperEntry entry {fields[1], fields[2], std::nullopt, QString()};
        if (fields.size() == 5) {
            entry.lNumber = fields[3].toInt();
            entry.strOtherName = fields[4];
        }
        lists[shape].push_back(entry);
    }
    return lists;
}

const Catalogue& TheCatalogue()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const Catalogue catalogue = LoadCatalogue();
    return catalogue;
}

} // namespace

QString GetPaperName(const QString& strModel, std::int32_t lCellWidth, std::int32_t lCellHeight, std::int32_t lDiscriminator)
{
    const CellShape shape = lCellWidth > lCellHeight ? csWide : lCellWidth == lCellHeight ? csSquare : csTall;
    // The first entry with the model decides, so a later duplicate in the same list is not
    // reached. A cell of 80 by 50 searches csWide only.
    for (const PaperEntry& entry : TheCatalogue()[shape]) {
        if (entry.strModel != strModel)
            continue;
        if (entry.lNumber && *entry.lNumber != lDiscriminator)
            return entry.strOtherName;
        return entry.strName;
    }
    return QString();
}
