#include "objects/CPlaxImageObject.h"
#include "docmodel/ByteStream.h"
#include "objects/ImageScaling.h"
#include "objects/RotationGeometry.h"
#include "objects/SplitBlit.h"
#include "pictures/BoxPixels.h"
#include "pictures/PictureDecode.h"
#include "pictures/PictureLimits.h"
#include "platform/Arith.h"
#include "platform/Dc.h"
#include "platform/ImageLib.h"
#include <QPoint>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace {

// The file-name part of a path, and its extension in lower case (empty without a dot): a
// dot in a folder name is no extension.
QString FileNamePart(const QString& strPath) { return strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1); }

QString ExtensionOf(const QString& strName)
{
    const qsizetype dot = strName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : strName.mid(dot + 1).toLower();
}

PicturePtr DecodeAll(const QByteArray& bytes, const QString& strFormat, const QSize& sizDrawn = QSize(),
                     const KeyColour& key = {})
{
    return LoadPictureFromBytes(bytes, 1, static_cast<std::int32_t>(bytes.size()), strFormat, sizDrawn, key);
}

KeyColour KeyOf(bool bTrans, std::int32_t crTransColor)
{
    return bTrans ? KeyColour(Dc::ToRgb(std::uint32_t(crTransColor)) & RGB_MASK) : KeyColour();
}

} // namespace

CPlaxImageObject::CPlaxImageObject() : CPlaxBoxObject(true, false) {}

std::shared_ptr<CPlaxBoxObject> CPlaxImageObject::NewSameKind() const { return std::make_shared<CPlaxImageObject>(); }

bool CPlaxImageObject::ReplaceImage(const QString& strFilename)
{
    const QByteArray bytes = ReadFileAsByteStr(strFilename);
    if (bytes.isEmpty())
        return false;
    const QString strName = FileNamePart(strFilename);
    const QString strFormat = ExtensionOf(strName);
    PicturePtr picture = DecodeAll(bytes, strFormat);
    if (!picture)
        return false;
    m_strImgFormat = strFormat;
    m_strImgName = strName;
    m_sizOrg = CSize{picture->Width(), picture->Height()};
    m_OrgPicture = std::move(picture);
    // Stored directly: the caller sizes, places and turns the new picture through the setters.
    m_lRotation = 0;
    m_byImgBytes = bytes;
    m_lWidth = m_sizOrg.CX;
    m_lHeight = m_sizOrg.CY;
    DropBitmaps();
    return true;
}

void CPlaxImageObject::SetOrgPicture(PicturePtr picture)
{
    m_sizOrg = picture ? CSize{picture->Width(), picture->Height()} : CSize{};
    m_OrgPicture = std::move(picture);
    DropBitmaps();
}

void CPlaxImageObject::SetTrans(bool bTrans)
{
    if (bTrans == m_bTrans)
        return;
    m_bTrans = bTrans;
    DropBitmaps();
}

void CPlaxImageObject::SetTransColor(std::int32_t crColor)
{
    if (crColor == m_crTransColor)
        return;
    m_crTransColor = crColor;
    if (m_bTrans)
        DropBitmaps();
}

KeyColour CPlaxImageObject::Key() const
{
    return KeyOf(m_bTrans, m_crTransColor);
}

void CPlaxImageObject::DropBitmaps()
{
    ResetRotImg();
    m_canvasDecode.Clear();
}

void CPlaxImageObject::ResetRotImg()
{
    m_hRotBmps.Clear();
    ResetPrinterRotImg();
}

void CPlaxImageObject::SetWidth(std::int32_t lWidth)
{
    CPlaxBoxObject::SetWidth(lWidth);
    ResetRotImg();
}

void CPlaxImageObject::SetHeight(std::int32_t lHeight)
{
    CPlaxBoxObject::SetHeight(lHeight);
    ResetRotImg();
}

void CPlaxImageObject::SetRotation(std::int32_t lRotation)
{
    CPlaxBoxObject::SetRotation(lRotation);
    ResetRotImg();
}

void CPlaxImageObject::DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y)
{
    // The bitmaps do not depend on the position: only a resize drops them.
    const bool bMove = m_lDragType == phcBody;
    CPlaxBoxObject::DragEnd(hdc, X, Y);
    if (!bMove)
        ResetRotImg();
}

QImage CPlaxImageObject::MakeScaledBitmap(const QSize& sizOut, std::int32_t lLimit, const QSize& sizLargest)
{
    // A picture longer than a bitmap can be has the resolution of its largest decode, from which
    // the canvas makes every zoom.
    const QSize pixels = LargestDecodedSize(m_OrgPicture->Pixels());
    CSize siz;
    if (!ScaledBitmapSize(pixels.width(), pixels.height(), m_lWidth, m_lHeight, sizOut, lLimit, siz))
        return {};
    CSize sizAtLargest;
    const bool bCanvas = sizLargest.isValid()
        && ScaledBitmapSize(pixels.width(), pixels.height(), m_lWidth, m_lHeight, sizLargest, 0, sizAtLargest);
    // Decoded no larger than the bitmap made from it; on the canvas, once for every zoom. A
    // picture that cannot be decoded raises its error past the ladder: only the bitmaps made
    // from it may be refused and tried smaller.
    const KeyColour key = Key();
    const QImage picture = bCanvas
        ? m_canvasDecode.For(m_OrgPicture, QSize(siz.CX, siz.CY), QSize(sizAtLargest.CX, sizAtLargest.CY), key)
        : m_OrgPicture->Bitmap(QSize(siz.CX, siz.CY), key);
    try {
        // The decode covers the bitmap each way, so it is only ever brought down, and averaged.
        const QImage scaled = Rescaled(picture, QSize(siz.CX, siz.CY), key);
        if (scaled.isNull())
            return {};
        // Turned after scaling, so the turn handles no more pixels than the output shows.
        if (m_lRotation == 0)
            return scaled;
        return DovikRotateImage(scaled, m_lRotation);
    } catch (const std::exception&) {
        return {};
    }
}

QImage CPlaxImageObject::MakeLadderBitmap(const QSize& sizOut, const QSize& sizLargest)
{
    if (!m_OrgPicture)
        return {};
    // The smaller sizes are tried only below the size the output asks for.
    const QSize pixels = LargestDecodedSize(m_OrgPicture->Pixels());
    CSize siz;
    if (!ScaledBitmapSize(pixels.width(), pixels.height(), m_lWidth, m_lHeight, sizOut, 0, siz))
        return {};
    return WalkSizeLadder(siz.CX, siz.CY,
                          [&](std::int32_t lLimit) { return MakeScaledBitmap(sizOut, lLimit, sizLargest); });
}

QImage CPlaxImageObject::CachedBitmap(bool bPrint, const QSize& sizOut, const QSize& sizLargest)
{
    OutputBitmaps& cache = bPrint ? m_hPrnRotBmps : m_hRotBmps;
    QImage bitmap = cache.Find(sizOut);
    if (!bitmap.isNull())
        return bitmap;
    if (!bPrint)
        ResetPrinterRotImg();
    bitmap = MakeLadderBitmap(sizOut, bPrint ? QSize() : sizLargest);
    if (!bitmap.isNull())
        cache.Keep(sizOut, bitmap, bPrint || m_canvasDecode.HoldsNoLargeDecode());
    return bitmap;
}

void CPlaxImageObject::DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t)
{
    const QImage bitmap =
        CachedBitmap(bPrint, BoxPixels(hdc, m_lWidth, m_lHeight), LargestZoomPixels(hdc, m_lWidth, m_lHeight));
    if (bitmap.isNull())
        return;

    // The angle is taken from Rotation itself: a new picture stores it without rebuilding
    // the hit regions that keep the cosine and sine.
    const double a = RotationToRadians(m_lRotation);
    const CRect2 box = DrawnBox(off);
    std::array<CPoint, 5> p;
    p[0] = RectCentre(box);
    TurnRectCorners(p, box, std::cos(a), std::sin(a));
    std::array<QPoint, 4> outline;
    for (int i = 1; i <= 4; ++i)
        outline[i - 1] = hdc.LPtoDP(p[i].X, p[i].Y);
    const auto [minX, maxX] = std::minmax({p[1].X, p[2].X, p[3].X, p[4].X});
    const auto [minY, maxY] = std::minmax({p[1].Y, p[2].Y, p[3].Y, p[4].Y});
    const BlitPart whole{minX, maxY, ckSub(maxX, minX), ckSub(maxY, minY), 0, 0, bitmap.width(), bitmap.height()};

    // Drawn clipped to the turned outline, so the corners of a turned bitmap stay unseen; the
    // caller's clip comes back when the object has drawn.
    hdc.IntersectClipPolygon(outline);
    if (m_bTrans) {
        const std::int32_t lFlag = bPrint ? 0 : -1;
        DrawInParts(whole, [&](const BlitPart& part) {
            return DovikDrawTransparentBitmap(hdc, part.x, part.y, part.w, ckNeg(part.h), bitmap, part.sx, part.sy,
                                              part.sw, part.sh, std::uint32_t(m_crTransColor), lFlag)
                == 0;
        });
    } else {
        DrawInParts(whole, [&](const BlitPart& part) {
            hdc.StretchBlt(part.x, part.y, part.w, ckNeg(part.h), bitmap, part.sx, part.sy, part.sw, part.sh);
            return true;
        });
    }
}

std::shared_ptr<CPlaxObject> CPlaxImageObject::Duplicate()
{
    PicturePtr picture = DecodeAll(m_byImgBytes, m_strImgFormat, FirstDrawPixels(m_lWidth, m_lHeight), Key());
    if (!picture)
        return nullptr;
    const auto copy = std::static_pointer_cast<CPlaxImageObject>(CPlaxBoxObject::Duplicate());
    copy->SetOrgPicture(std::move(picture));
    return copy;
}

void CPlaxImageObject::CopyContentTo(CPlaxBoxObject& copy) const
{
    auto& image = static_cast<CPlaxImageObject&>(copy);
    image.m_strImgFormat = m_strImgFormat;
    image.m_strImgName = m_strImgName;
    image.m_byImgBytes = m_byImgBytes;
    // A copy keeps the transparency, as one made through an object record does.
    image.m_bTrans = m_bTrans;
    image.m_crTransColor = m_crTransColor;
}

bool CPlaxImageObject::ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t)
{
    const bool bTrans = ReadBool(byBuf, lPos);
    const std::int32_t crTransColor = ReadLong(byBuf, lPos);
    const QString strName = ReadCountedStr(byBuf, lPos);
    const std::int32_t lOrgWidth = ReadLong(byBuf, lPos);
    const std::int32_t lOrgHeight = ReadLong(byBuf, lPos);
    const QString strFormat = ReadCountedStr(byBuf, lPos);
    const QByteArray bytes = ReadCountedByteStr(byBuf, lPos);
    // Decoded by what the bytes hold, so a picture that once loaded always reads back, for the box
    // its common record has given it.
    PicturePtr picture = DecodeAll(bytes, strFormat, FirstDrawPixels(m_lWidth, m_lHeight), KeyOf(bTrans, crTransColor));
    if (!picture)
        return false;
    m_bTrans = bTrans;
    m_crTransColor = crTransColor;
    m_strImgName = strName;
    // The stored natural size stands, not the decoded picture's.
    m_sizOrg = CSize{lOrgWidth, lOrgHeight};
    m_strImgFormat = strFormat;
    m_byImgBytes = bytes;
    m_OrgPicture = std::move(picture);
    ResetRotImg();
    return true;
}

void CPlaxImageObject::WriteBody(QByteArray& byBuf, bool) const
{
    WriteBool(byBuf, m_bTrans);
    WriteLong(byBuf, m_crTransColor);
    WriteRawStr(byBuf, m_strImgName, true);
    WriteLong(byBuf, m_sizOrg.CX);
    WriteLong(byBuf, m_sizOrg.CY);
    WriteRawStr(byBuf, m_strImgFormat, true);
    WriteByteStr(byBuf, m_byImgBytes, true);
}
