#pragma once
#include "docmodel/ByteStream.h"
#include "docmodel/FileHeader.h"
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdint>

// Document and template files built byte by byte, field after field as the format lays
// them out, so a reader is tested against the format and not against our own writer.
namespace DocBytes {

constexpr std::int32_t kLayerTag = static_cast<std::int32_t>(0xEB519CBCu);
constexpr std::int32_t kEndTag = static_cast<std::int32_t>(0x8452C4A3u);

// The file with the header's version replaced.
inline QByteArray WithVersion(QByteArray file, std::int32_t lVersion)
{
    QByteArray version;
    WriteLong(version, lVersion);
    return file.replace(20, 4, version);
}

inline QByteArray File(bool bTmpl, std::int32_t lVersion, const QByteArray& body)
{
    QByteArray buf;
    WriteFileHeader(buf, bTmpl);
    return WithVersion(buf, lVersion) + body;
}

struct Sheet {
    QString strSheetname = QStringLiteral("名前");
    QString strSheetAvail = QStringLiteral("5183");
    std::int32_t lPaperWidth = 21000;
    std::int32_t lPaperHeight = 29700;
    std::int32_t lCellWidth = 6300;
    std::int32_t lCellHeight = 2310;
    std::int32_t lCellShape = 0;
    // Written as the cell-shape data length and the data, unchanged.
    QByteArray byShapeField = QByteArray(4, '\0');
    // Written only for version &H20000 files: the Multi byte and the background field.
    bool bMulti = false;
    QByteArray byBackField = QByteArray(4, '\0');
};

inline QByteArray SheetFields(const Sheet& s, bool bCurrent)
{
    QByteArray buf;
    WriteRawStr(buf, s.strSheetname, true);
    WriteRawStr(buf, s.strSheetAvail, true);
    WriteLong(buf, s.lPaperWidth);
    WriteLong(buf, s.lPaperHeight);
    if (bCurrent)
        WriteBool(buf, s.bMulti);
    WriteLong(buf, 850);  // left margin
    WriteLong(buf, 1280); // top margin
    WriteLong(buf, s.lCellWidth);
    WriteLong(buf, s.lCellHeight);
    WriteLong(buf, 0);
    WriteLong(buf, 0);
    WriteByte(buf, 3);
    WriteByte(buf, 12);
    WriteInt(buf, s.lCellShape);
    buf += s.byShapeField;
    if (bCurrent)
        buf += s.byBackField;
    return buf;
}

inline QByteArray Layer(const QString& strName, std::int32_t lCount, const QByteArray& records)
{
    QByteArray buf;
    WriteLong(buf, kLayerTag);
    WriteRawStr(buf, strName, true);
    WriteLong(buf, lCount);
    return buf + records;
}

inline QByteArray EndTag()
{
    QByteArray buf;
    WriteLong(buf, kEndTag);
    return buf;
}

// A rectangle's or ellipse's record; bGradient false gives the short first-release form.
inline QByteArray ShapeRecord(std::int32_t lType, std::int32_t lLeft, std::int32_t lTop, std::int32_t crBack,
                              bool bGradient)
{
    QByteArray buf;
    WriteLong(buf, lType);
    WriteBool(buf, true);  // Visible
    WriteBool(buf, true);  // Printable
    WriteBool(buf, false); // Locked
    WriteBool(buf, true);  // CanSetLocked
    WriteLong(buf, lLeft);
    WriteLong(buf, lTop);
    WriteLong(buf, 1000);
    WriteLong(buf, 800);
    WriteLong(buf, 0);
    WriteLong(buf, 0);
    WriteLong(buf, crBack);
    if (bGradient) {
        WriteByte(buf, 0);
        WriteLong(buf, 0);
        WriteLong(buf, 0xFFFFFF);
    }
    WriteLong(buf, 0);  // EdgeColor
    WriteLong(buf, 0);  // LineType
    WriteLong(buf, 25); // LineWidth
    return buf;
}

inline QByteArray Bmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace DocBytes
