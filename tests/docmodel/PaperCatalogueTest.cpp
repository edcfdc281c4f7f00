/*
 * Checks GetPaperName against the tab-separated catalogue in the source tree, which each test
 * parses afresh through CatalogueRows. One test holds the data to its expected counts. The others
 * look rows up by model text, with the cell's width and height choosing the list to search.
 */
#include "docmodel/PaperCatalogue.h"
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// One line of the data file; number and other stay empty when the line has only three fields.
struct Row {
    QString list, model, name, number, other;
};
QList<Row> CatalogueRows()
{
    QFile file(QStringLiteral(TOVANE2_SOURCE_DIR "/data/PaperCatalogue.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<Row> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Splitting at line ends leaves an empty last piece when the file ends with one, so empty
        // lines are passed over like the # lines.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList f = line.split(QLatin1Char('\t'));
        EXPECT_TRUE(f.size() == 3 || f.size() == 5) << line.toStdString();
        // The check above does not stop the test, so padding also keeps f[0] to f[4] in range for
        // a line that is too short.
        while (f.size() < 5)
            f.append(QString());
        rows.append({f[0], f[1], f[2], f[3], f[4]});
    }
    return rows;
}
}

// The data file keeps the catalogue's shape: three lists of 87, 35 and 100 entries, 136
// model numbers in all, each once per list, and two entries with two names in the tall list.
TEST(PaperCatalogue, DataFileHasTheCataloguesShape)
{
    QMap<QString, int> counts;
    QMap<QString, QSet<QString>> models;
    QSet<QString> all;
    int twoNames = 0;
    for (const Row& r : CatalogueRows()) {
        ++counts[r.list];
        // A model may stand in several lists, but only once in each: the 222 rows share 136
        // models.
        EXPECT_FALSE(models[r.list].contains(r.model)) << r.model.toStdString();
        models[r.list].insert(r.model);
        all.insert(r.model);
        if (!r.number.isEmpty()) {
            ++twoNames;
            EXPECT_EQ(r.list, QStringLiteral("tall"));
        }
    }
    EXPECT_EQ(counts.value(QStringLiteral("wide")), 87);
    EXPECT_EQ(counts.value(QStringLiteral("square")), 35);
    EXPECT_EQ(counts.value(QStringLiteral("tall")), 100);
    EXPECT_EQ(counts.size(), 3);
    EXPECT_EQ(all.size(), 136);
    EXPECT_EQ(twoNames, 2);
}

// Every row is found through the compiled-in catalogue in the list of its cell shape.
TEST(PaperCatalogue, EveryRowIsFoundByItsCellShape)
{
    for (const Row& r : CatalogueRows()) {
        // Against the fixed height of 4000, widths of 5000, 4000 and 3000 make a wide, a square
        // and a tall cell.
        const std::int32_t w = r.list == QLatin1String("wide") ? 5000 : r.list == QLatin1String("square") ? 4000 : 3000;
        const std::int32_t disc = r.number.isEmpty() ? 0 : r.number.toInt();
        EXPECT_EQ(GetPaperName(r.model, w, 4000, disc), r.name) << r.model.toStdString();
        // A row with two names gives the first at its own number and the second at the next number
        // up.
        if (!r.number.isEmpty()) {
            EXPECT_EQ(GetPaperName(r.model, w, 4000, disc + 1), r.other) << r.model.toStdString();
        }
    }
}

TEST(PaperCatalogue, LookupIsByExactTextInTheShapesList)
{
    const QList<Row> rows = CatalogueRows();
    // Takes the first row without a number, so that 0 as the last argument finds its name.
    const auto find = [&](const QString& list) {
        for (const Row& r : rows)
            if (r.list == list && r.number.isEmpty())
                return r;
        return Row();
    };
    const Row square = find(QStringLiteral("square"));
    EXPECT_EQ(GetPaperName(square.model, 3000, 3000, 0), square.name);
    // One unit of extra width already leaves the square list; the empty answer also relies on this
    // model not being in the wide list.
    EXPECT_EQ(GetPaperName(square.model, 3001, 3000, 0), QString());
    EXPECT_EQ(GetPaperName(QStringLiteral(" ") + square.model, 3000, 3000, 0), QString());
    // A leading zero must fail too, as models are compared as text and not as numbers.
    EXPECT_EQ(GetPaperName(QStringLiteral("0") + square.model, 3000, 3000, 0), QString());
    EXPECT_EQ(GetPaperName(square.model + QStringLiteral(" "), 3000, 3000, 0), QString());
    EXPECT_EQ(GetPaperName(QString(), 3000, 3000, 0), QString());
    EXPECT_EQ(GetPaperName(QString(), 5000, 3000, 0), QString());

    // A paper listed both ways has another name with width and height exchanged.
    for (const Row& wide : rows) {
        if (wide.list != QLatin1String("wide"))
            continue;
        const QString tall = GetPaperName(wide.model, 3000, 5000, 0);
        if (tall.isEmpty())
            continue;
        EXPECT_EQ(GetPaperName(wide.model, 5000, 3000, 0), wide.name);
        EXPECT_NE(tall, wide.name);
        // One paper listed both ways is enough; running out of rows is the failure.
        return;
    }
    ADD_FAILURE() << "no paper is listed both ways";
}
