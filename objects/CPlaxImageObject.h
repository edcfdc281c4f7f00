#pragma once
#include "objects/CPlaxBoxObject.h"
#include "objects/OutputBitmaps.h"
#include "pictures/CanvasDecode.h"
#include "pictures/Picture.h"
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture placed on a label. It keeps the bytes of the file it came from with the file's
// name and extension, the picture made of them and its natural size, and draws the picture
// stretched over its box, turned by its Rotation, either opaque or with one colour left out.
//
// Drawing goes through a cached bitmap that already holds the picture at the box's
// proportions and turned, with no more pixels than the output shows of it: bitmaps for the
// screen and for the printer, each made for the output size it was first drawn at and rebuilt
// only after it was dropped (a new picture, a new size or angle; moving keeps them) or for an
// output of another size. On the canvas those bitmaps are made from one decode of the picture
// kept for every zoom.
class CPlaxImageObject : public CPlaxBoxObject {
public:
    CPlaxImageObject();

    // Loads a picture file: its bytes, name and format, and the picture's natural size as the
    // box's size, unturned. False, with the object as it was, when the file cannot be read or
    // its bytes are no picture.
    bool ReplaceImage(const QString& strFilename);

    // Whether the picture is drawn without its transparent colour. The bitmaps are made leaving
    // it out, so changing either drops them.
    bool Trans() const { return m_bTrans; }
    void SetTrans(bool bTrans);
    std::int32_t TransColor() const { return m_crTransColor; }
    void SetTransColor(std::int32_t crColor);
    QString ImgName() const { return m_strImgName; }
    void SetImgName(const QString& strName) { m_strImgName = strName; }
    PicturePtr OrgPicture() const { return m_OrgPicture; }
    // The natural size follows the picture ((0, 0) for none); the cached bitmaps are dropped.
    void SetOrgPicture(PicturePtr picture);
    // The screen bitmap drawn last; null when there is none.
    const QImage& RotPicture() const { return m_hRotBmps.Latest(); }
    QString ImgFormat() const { return m_strImgFormat; }
    void SetImgFormat(const QString& strFormat) { m_strImgFormat = strFormat; }
    QByteArray ImgBytes() const { return m_byImgBytes; }
    void SetImgBytes(const QByteArray& bytes) { m_byImgBytes = bytes; }
    void ResetRotImg();
    std::int32_t OrgWidth() const { return m_sizOrg.CX; }
    std::int32_t OrgHeight() const { return m_sizOrg.CY; }
    // Dropped after every print.
    void ResetPrinterRotImg() { m_hPrnRotBmps.Clear(); }

    std::int32_t ObjectType() const override { return potImage; }
    void SetWidth(std::int32_t lWidth) override;
    void SetHeight(std::int32_t lHeight) override;
    void SetRotation(std::int32_t lRotation) override;
    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;
    // Nothing when the stored bytes no longer decode.
    std::shared_ptr<CPlaxObject> Duplicate() override;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) override;
    bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    void WriteBody(QByteArray& byBuf, bool bTmpl) const override;
    void CopyContentTo(CPlaxBoxObject& copy) const override;

    // The cached bitmap for an output that shows the unturned box on sizOut device pixels, and
    // on sizLargest at its largest zoom when it is a view the user zooms (invalid otherwise),
    // made when there is none; null when it cannot be made.
    QImage CachedBitmap(bool bPrint, const QSize& sizOut, const QSize& sizLargest);
    // The picture at the box's proportions for an output of sizOut pixels, at most lLimit
    // pixels a side (0: no limit), turned; from the canvas's decode when sizLargest is valid.
    QImage MakeScaledBitmap(const QSize& sizOut, std::int32_t lLimit, const QSize& sizLargest);
    QImage MakeLadderBitmap(const QSize& sizOut, const QSize& sizLargest);
    // The colour the picture is drawn without, if any.
    KeyColour Key() const;
    void DropBitmaps();

    bool m_bTrans = false;
    std::int32_t m_crTransColor = 0xFFFFFF;
    QString m_strImgName;
    PicturePtr m_OrgPicture;
    CSize m_sizOrg;
    OutputBitmaps m_hRotBmps;
    OutputBitmaps m_hPrnRotBmps;
    CanvasDecode m_canvasDecode;
    QString m_strImgFormat;
    QByteArray m_byImgBytes;
};
