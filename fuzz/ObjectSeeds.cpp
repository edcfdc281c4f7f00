// Seeds of the targets that read one object's bytes: a clipboard record of every kind that
// can be pasted, and a small picture file of every format a label takes.
#include "Seeds.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "support/HostilePictures.h"
#include "support/PictureFiles.h"
#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace {

bool WriteRecord(const QString& strFolder, const QString& strName, CPlaxObject& obj)
{
    obj.SetVisible(true);
    QByteArray byRecord;
    return obj.WriteToByteStream(byRecord, false) && WriteSeed(strFolder, strName, byRecord);
}

} // namespace

bool WriteClipRecordSeeds(const QString& strFolder)
{
    CPlaxTextObject text;
    text.SetText(QStringLiteral("ラベル\r\nLabel"));
    text.SetVertical(true);
    text.SetRotation(90);
    bool ok = WriteRecord(strFolder, QStringLiteral("text"), text);
    CPlaxRectObject rect;
    rect.SetWidth(1000);
    rect.SetHeight(500);
    rect.SetBackGraPattern(3);
    ok &= WriteRecord(strFolder, QStringLiteral("rect"), rect);
    CPlaxEllipseObject ellipse;
    ok &= WriteRecord(strFolder, QStringLiteral("ellipse"), ellipse);
    CPlaxLineObject line;
    line.SetPoints({{-300, 200}, {400, -100}});
    ok &= WriteRecord(strFolder, QStringLiteral("line"), line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.gif"));
    CPlaxImageObject image;
    ok &= WriteSeed(dir.path(), QStringLiteral("picture.gif"), PictureBytes(PictureFileFormat::Gif, 5, 3));
    ok &= image.ReplaceImage(path);
    image.SetRotation(30);
    ok &= WriteRecord(strFolder, QStringLiteral("image"), image);
    return ok;
}

// The first byte chooses the file's extension (jpg, bmp, gif, none) and the box's turn. A file
// named jpg goes to the reader that also takes PNG and icons. Beside a small picture of every
// kind come hostile ones: run-length BMPs that claim huge sizes, from the top or skipping nearly
// every pixel, and the bombs the tests hold every reader to, whose codes ask for far more work
// than they show.
bool WritePictureSeeds(const QString& strFolder)
{
    const auto seed = [&strFolder](const QString& name, char first, const QByteArray& bytes) {
        return WriteSeed(strFolder, name, QByteArray(1, first) + bytes);
    };
    constexpr char kJpg = 0, kBmp = 1, kGif = 2;
    const auto encoded = [](const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format) ? bytes : QByteArray();
    };
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    const QByteArray png = encoded(image, "png");
    bool ok = seed("jpeg", kJpg, PictureBytes(PictureFileFormat::Jpeg, 6, 4));
    ok &= seed("bmp", kBmp + 4, PictureBytes(PictureFileFormat::Bmp, 3, 5));
    ok &= seed("gif", kGif + 8, PictureBytes(PictureFileFormat::Gif, 4, 4));
    ok &= seed("bmp_top_down", kBmp, PictureFiles::TopDown(PictureBytes(PictureFileFormat::Bmp, 3, 5)));
    // 3 x 2 pixels: a run of 3, an end of row, 3 pixels given one by one, the end.
    const QByteArray rle8("\x03\x10\0\0\0\x03\x01\x02\x03\0\0\1", 12), rle4("\x03\x12\0\0\0\x03\x12\x30\0\1", 10);
    ok &= seed("bmp_rle8", kBmp, PictureFiles::RunLengthBmp(rle8, 3, 2));
    ok &= seed("bmp_rle4", kBmp, PictureFiles::RunLengthBmp(rle4, 3, 2, true));
    ok &= seed("png", kJpg, png);
    ok &= seed("ico", kJpg, encoded(image, "ico"));
    ok &= seed("ico_png", kJpg, PictureFiles::Icon({png}));
    ok &= seed("bmp_rle8_top_down_claiming", kBmp,
               PictureFiles::RunLengthBmp(QByteArray("\x01\x01\0\1", 4), 11585, -11585));
    ok &= seed("bmp_rle8_skipping", kBmp, PictureFiles::SkippingRunLengthBmp(false));
    ok &= seed("bmp_rle4_skipping", kBmp, PictureFiles::SkippingRunLengthBmp(true));
    for (const HostilePictures::Fixture& f : HostilePictures::Bombs()) {
        const char first = qstrcmp(f.extension, "bmp") == 0 ? kBmp : qstrcmp(f.extension, "gif") == 0 ? kGif : kJpg;
        QString name = QString::fromLatin1(f.name).toLower();
        name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
        ok &= seed(QStringLiteral("bomb_") + name, first, f.bytes);
    }
    return ok;
}
