// Seeds of the targets that read one object's bytes: a clipboard record of every kind that
// can be pasted, and a small picture file of every format a label takes.
#include "Seeds.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include <QDir>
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

// The first byte chooses the file's extension (jpg, bmp, gif, none) and the box's turn.
bool WritePictureSeeds(const QString& strFolder)
{
    const auto seed = [&strFolder](const char* name, char first, PictureFileFormat format, int w, int h) {
        return WriteSeed(strFolder, QString::fromLatin1(name), QByteArray(1, first) + PictureBytes(format, w, h));
    };
    bool ok = seed("jpeg", 0, PictureFileFormat::Jpeg, 6, 4);
    ok &= seed("bmp", 1 + 4, PictureFileFormat::Bmp, 3, 5);
    ok &= seed("gif", 2 + 8, PictureFileFormat::Gif, 4, 4);
    return ok;
}
