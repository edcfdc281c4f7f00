/*
 * Writes the sheet settings and the layers to a byte buffer and reads them back. The fields carry
 * no names, so WriteToByteStream and ReadSheetFields must keep the same order and widths. Layer
 * records follow, each opened by a tag and a name, and an end tag closes the stream. One position,
 * lPos, is moved along by all the readers, the layers' included. A failed read answers false and
 * leaves a message in m_strErrMsg.
 */
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FileHeader.h"
#include "pictures/BoxPixels.h"
#include "pictures/PictureDecode.h"
#include <exception>

namespace {

// CPlaxLayer::WriteToByteStream writes this value as a literal of its own, so change both
// together.
constexpr std::int32_t kLayerTag = static_cast<std::int32_t>(0xEB519CBCu);
constexpr std::int32_t kEndTag = static_cast<std::int32_t>(0x8452C4A3u);
constexpr std::int32_t kStoredLayers = 4;

enum CellShapeCode : std::int32_t { csRect = 0, csRoundRect = 1, csEllipse = 2, csImage = 3 };

// The picture bytes of a stored value; a number holds none.
QByteArray BytesOf(const DocValue& v)
{
    const auto* bytes = std::get_if<QByteArray>(&v);
    return bytes ? *bytes : QByteArray();
}

} // namespace

QString CPlaxDocument::CorruptFileMessage() { return QStringLiteral("ファイルが壊れているため、読み込みに失敗しました。"); }

PicturePtr CPlaxDocument::DecodeStoredPicture(const QByteArray& bytes, const QSize& sizDrawn)
{
    return LoadPictureFromBytes(bytes, 1, static_cast<std::int32_t>(bytes.size()), QString(), sizDrawn);
}

// On false, byBuf keeps what was written before the failure, so the caller must not use it as a
// document.
bool CPlaxDocument::WriteToByteStream(QByteArray& byBuf, bool bTmpl) const
{
    const Sheet& s = m_sheet;
    WriteRawStr(byBuf, s.strSheetname, true);
    WriteRawStr(byBuf, s.strSheetAvail, true);
    WriteLong(byBuf, s.lPaperWidth);
    WriteLong(byBuf, s.lPaperHeight);
    WriteBool(byBuf, s.bMulti);
    WriteLong(byBuf, s.lLeftMargin);
    WriteLong(byBuf, s.lTopMargin);
    WriteLong(byBuf, s.lCellWidth);
    WriteLong(byBuf, s.lCellHeight);
    WriteLong(byBuf, s.lCellSpacingH);
    WriteLong(byBuf, s.lCellSpacingV);
    // Each count gets one byte: 255 is stored whole, 256 would be stored as 0.
    WriteByte(byBuf, s.lCellCountH & 0xFF);
    WriteByte(byBuf, s.lCellCountV & 0xFF);
    WriteInt(byBuf, s.lCellShape);
    // A shape code no release defines (only a damaged file brings one) gets the empty data
    // field, so that what is written always reads back.
    switch (s.lCellShape) {
    case csRoundRect:
        // The length in bytes of the Long that follows, as the reader takes a length first for
        // every shape.
        WriteLong(byBuf, 4);
        WriteLong(byBuf, std::holds_alternative<std::int32_t>(s.vCellShape) ? std::get<std::int32_t>(s.vCellShape) : 0);
        break;
    case csImage:
        WriteByteStr(byBuf, BytesOf(s.vCellShape), true);
        break;
    default:
        WriteLong(byBuf, 0);
        break;
    }
    WriteByteStr(byBuf, BytesOf(s.vSheetBack), true);
    // A document that was never reset has no layers yet: it is written without layer records.
    for (std::int32_t i = 0; i < kStoredLayers; ++i)
        if (m_layers[i] && !m_layers[i]->WriteToByteStream(byBuf, bTmpl))
            return false;
    WriteLong(byBuf, kEndTag);
    return true;
}

void CPlaxDocument::ReadSheetFields(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer)
{
    Sheet& s = m_sheet;
    s.strSheetname = ReadCountedStr(byBuf, lPos);
    s.strSheetAvail = ReadCountedStr(byBuf, lPos);
    s.lPaperWidth = ReadLong(byBuf, lPos);
    s.lPaperHeight = ReadLong(byBuf, lPos);
    // Files below the current version have no such field; reading one would shift every field
    // after it.
    s.bMulti = lFVer < kCurrentFileVersion ? true : ReadBool(byBuf, lPos);
    s.lLeftMargin = ReadLong(byBuf, lPos);
    s.lTopMargin = ReadLong(byBuf, lPos);
    s.lCellWidth = ReadLong(byBuf, lPos);
    s.lCellHeight = ReadLong(byBuf, lPos);
    s.lCellSpacingH = ReadLong(byBuf, lPos);
    s.lCellSpacingV = ReadLong(byBuf, lPos);
    s.lCellCountH = ReadByte(byBuf, lPos);
    s.lCellCountV = ReadByte(byBuf, lPos);
    s.lCellShape = ReadInt(byBuf, lPos);
    // The stored length matters only to a picture; a rounded cell always holds one Long.
    const std::int32_t lShapeLen = ReadLong(byBuf, lPos);
    if (s.lCellShape == csRoundRect) {
        s.vCellShape = ReadLong(byBuf, lPos);
    } else if (s.lCellShape == csImage) {
        const QByteArray bytes = ReadByteStr(byBuf, lPos, lShapeLen);
        s.vCellShape = bytes;
        s.picCellShape = DecodeStoredPicture(bytes);
    }
    // Cleared first, since an older file version or a stored length of 0 brings no background to
    // replace the previous one.
    s.vSheetBack = 0;
    s.picSheetBack = nullptr;
    if (lFVer >= kCurrentFileVersion) {
        const std::int32_t lBackLen = ReadLong(byBuf, lPos);
        if (lBackLen > 0) {
            const QByteArray bytes = ReadByteStr(byBuf, lPos, lBackLen);
            s.vSheetBack = bytes;
            // The cell's size is passed on here, so it must be read before the background.
            s.picSheetBack = DecodeStoredPicture(bytes, FirstDrawPixels(s.lCellWidth, s.lCellHeight));
        }
    }
}

bool CPlaxDocument::ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lLimit,
                                       std::int32_t lFVer)
{
    // A field or record that runs past the end is damage like any other: the reader says
    // so, instead of passing the stream's error to the file operation.
    try {
        ReadSheetFields(byBuf, lPos, lFVer);
        // The end tag is the one way to success: an unknown tag or name, a layer that fails or
        // reaching lLimit all lead to the message below. All four layers must exist before the
        // call.
        while (lPos < lLimit) {
            const std::int32_t lTag = ReadLong(byBuf, lPos);
            if (lTag == kEndTag)
                return true;
            if (lTag != kLayerTag)
                break;
            const QString strName = ReadCountedStr(byBuf, lPos);
            bool bRead = false;
            if (strName == QLatin1String("SHAPE") || strName == QLatin1String("IMAGE")) {
                // Records of both names go into layer 3, renamed so that it is later written under
                // a name the lookup below finds. Passing false appends instead of clearing: on an
                // empty layer, 3 shapes and then 2 images end as 5 objects with z-order 0 to 4.
                m_layers[3]->SetName(QStringLiteral("SHAPEIMAGE"));
                bRead = m_layers[3]->ReadFromByteStream(byBuf, lPos, lFVer, false);
            } else {
                std::int32_t i = 0;
                while (i < kStoredLayers && m_layers[i]->Name() != strName)
                    ++i;
                if (i == kStoredLayers)
                    break;
                bRead = m_layers[i]->ReadFromByteStream(byBuf, lPos, lFVer, true);
            }
            if (!bRead)
                break;
        }
    } catch (const std::exception&) {
    }
    m_strErrMsg = CorruptFileMessage();
    return false;
}

bool CPlaxDocument::ReadSheetFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t,
                                            std::int32_t lFVer)
{
    // ReadSheetFields writes straight into m_sheet, so a read that fails halfway would leave a
    // mixture of two sheets; the copy undoes that. lPos is not put back.
    const Sheet kept = m_sheet;
    try {
        ReadSheetFields(byBuf, lPos, lFVer);
        return true;
    } catch (const std::exception&) {
        m_sheet = kept;
        m_strErrMsg = CorruptFileMessage();
        return false;
    }
}
