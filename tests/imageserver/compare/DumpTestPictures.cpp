// Writes the pictures the tests make at run time into a folder, for drawing them with any build
// of the image library: every hostile picture and the honest ones that a reader which guesses
// refuses. Each file is named by its set and number, its extension the format a document
// records it as, and pictures.tsv beside them gives each file's description.
#include "support/HonestPictures.h"
#include "support/HostilePictures.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool WriteSet(const QDir& dir, const char* set, const std::vector<HostilePictures::Fixture>& pictures,
              QByteArray& manifest)
{
    int n = 0;
    for (const HostilePictures::Fixture& f : pictures) {
        const QString strName = QStringLiteral("%1-%2.%3")
                                    .arg(QLatin1String(set))
                                    .arg(++n, 2, 10, QLatin1Char('0'))
                                    .arg(QLatin1String(f.extension));
        QFile file(dir.filePath(strName));
        if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes) != f.bytes.size())
            return false;
        manifest += strName.toUtf8() + '\t' + f.name + '\n';
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: DumpTestPictures FOLDER\n");
        return 2;
    }
    // Made as the tests make them: under an application with a screen, whose resolution Qt's
    // JPEG writer records.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    std::vector<HostilePictures::Fixture> honest = HonestPictures::SmallPictures();
    for (auto set : {HonestPictures::FlatProgressiveJpegs(), HonestPictures::NarrowBandsPhotographs(),
                     HonestPictures::LargeProgressiveJpegs()})
        honest.insert(honest.end(), set.begin(), set.end());
    honest.push_back(HonestPictures::CameraPhotograph());
    QByteArray manifest;
    QFile list(dir.filePath(QStringLiteral("pictures.tsv")));
    if (!dir.mkpath(QStringLiteral(".")) || !WriteSet(dir, "hostile", HostilePictures::All(), manifest)
        || !WriteSet(dir, "honest", honest, manifest) || !list.open(QIODevice::WriteOnly)
        || list.write(manifest) != manifest.size()) {
        std::fprintf(stderr, "DumpTestPictures: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
