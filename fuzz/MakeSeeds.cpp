// Writes the fuzzers' seed inputs into the folder given as the argument, one folder for each
// target, named as fuzz/run.sh names the target.
#include "Seeds.h"
#include "docmodel/CPlaxDocument.h"
#include "pictures/PictureWriter.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

// Empty bytes count as a failure, so callers can pass on the result of SavedFile or PictureBytes
// without testing it first.
bool WriteSeed(const QString& strFolder, const QString& strName, const QByteArray& bytes)
{
    if (bytes.isEmpty() || !QDir().mkpath(strFolder))
        return false;
    QFile out(QDir(strFolder).filePath(strName));
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The document is saved to a path, so the file goes through a temporary folder, which is removed
// on return once its bytes are read.
QByteArray SavedFile(CPlaxDocument& doc, bool bTmpl)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seed"));
    if (!(bTmpl ? doc.SaveAsTemplate(path) : doc.SaveDocument(path)))
        return {};
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QByteArray PictureBytes(PictureFileFormat format, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    QByteArray bytes;
    EncodePicture(image, format, 75, 96.0, 96.0, bytes);
    return bytes;
}

void SetUpSheet(CPlaxDocument& doc)
{
    // WriteOpenDocumentSeeds comes here again with a document that already holds objects; without
    // the reset they would end up in its pictures seed.
    doc.ResetContent();
    doc.SetSheetname(QStringLiteral("シート"));
    doc.SetSheetAvail(QStringLiteral("5183"));
    // Lengths are in hundredths of a millimetre: 21000 is 210 mm. Three cells take 18900 of the
    // width and twelve take 27720 of the height, so the grid fits the paper.
    doc.SetPaperWidth(21000);
    doc.SetPaperHeight(29700);
    doc.SetCellWidth(6300);
    doc.SetCellHeight(2310);
    doc.SetCellCountH(3);
    doc.SetCellCountV(12);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after Qt has taken its own options out of the arguments, which leaves the program
    // name and the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = WriteOpenDocumentSeeds(folder.filePath(QStringLiteral("open_document")));
    // The &= still runs each writer after an earlier one has failed, so the other folders are
    // filled even though the exit code is 1.
    ok &= WriteTemplateInfoSeeds(folder.filePath(QStringLiteral("template_info")));
    ok &= WriteSentenceFileSeeds(folder.filePath(QStringLiteral("sentence_file")));
    ok &= WriteClipRecordSeeds(folder.filePath(QStringLiteral("clip_record")));
    ok &= WritePictureSeeds(folder.filePath(QStringLiteral("picture")));
    return ok ? 0 : 1;
}
