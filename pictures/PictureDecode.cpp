#include "pictures/PictureDecode.h"
#include "pictures/PictureLoader.h"
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

// The JPEG path: the pixels, put on white, at 96 dots per inch. Its reader took more than
// JPEG files, and documents hold such pictures recorded as JPEG.
PicturePtr LoadPictureByGdiPlus(const QByteArray& bytes, const QSize& sizDrawn, const KeyColour& key)
{
    return LoadPicture(bytes, PictureReader::AnyPhotograph, sizDrawn, key);
}

} // namespace

QByteArray ReadFileAsByteStr(const QString& strFilename)
{
    QFile file(strFilename);
    if (!QFileInfo(strFilename).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // A byte string is counted by a Long.
    if (file.size() > std::numeric_limits<std::int32_t>::max())
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return {};
    return bytes;
}

PicturePtr LoadPictureFromBytes(const QByteArray& byStr, std::int32_t lStart, std::int32_t lCount,
                                const QString& strFormat, const QSize& sizDrawn, const KeyColour& key)
{
    if (lCount <= 0 || lStart < 1 || std::int64_t(lStart) - 1 + lCount > byStr.size())
        return nullptr;
    const QByteArray bytes = byStr.mid(lStart - 1, lCount);
    if (strFormat == QLatin1String("jpg"))
        return LoadPictureByGdiPlus(bytes, sizDrawn, key);
    return LoadPicture(bytes, PictureReader::BmpGifJpeg, sizDrawn, key);
}
