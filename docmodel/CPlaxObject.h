#pragma once
#include "docmodel/CPoint.h"
#include "docmodel/CRect.h"
#include "docmodel/CRect2.h"
#include "docmodel/CSize.h"
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

class Dc;

// Object type codes; the high word is the kind, which is what type filters compare.
enum PlaxObjectType : std::int32_t {
    potText = 0x10000,
    potLine = 0x20000,
    potRect = 0x20001,
    potEllipse = 0x20002,
    potImage = 0x30000,
    potBarcode = 0x40000,
    pot2DCode = 0x50000,
    potCollection = 0x60000, // the multi-selection, never stored
};

// Hit codes: what HitTest found under a point, and what DragStart is asked to do.
enum PlaxHitCode : std::int32_t {
    phcNone = 0,
    phcBody = 1,
    phcTopLeft = 2,
    phcBottomLeft = 4,
    phcBottomRight = 8,
    phcTopRight = 16,
    phcLeft = 32,
    phcTop = 64,
    phcRight = 128,
    phcBottom = 256,
    phcLineEnd = 4096,
};

// Draw flags the objects look at; the document looks at the others.
enum PlaxDrawFlag : std::int32_t {
    pdfNoTextFrame = 0x2,
    pdfNoHandles = 0x8,
    pdfDigitsFor350Dpi = 0x40,
};

// The one interface through which the document, its layers, the multi-selection, the undo
// record and the editor handle drawing objects. Objects are shared: a layer, a selection and
// the undo record may hold the same one, and IsSameObj tells whether two are one.
//
// Lengths are hundredths of a millimetre with y upward; colours are colour values (see
// ColorValue.h). Members stand in their fixed order: the properties, then the operations.
class CPlaxObject {
public:
    virtual ~CPlaxObject() = default;

    virtual bool Visible() const = 0;
    virtual void SetVisible(bool bVisible) = 0;
    virtual bool Printable() const = 0;
    virtual void SetPrintable(bool bPrintable) = 0;
    // Setting the property always stores; SetLock stores only while CanSetLocked.
    virtual bool Locked() const = 0;
    virtual void SetLocked(bool bLocked) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetLeft(std::int32_t lLeft) = 0;
    // The upper edge: the box covers y from Top - Height to Top.
    virtual std::int32_t Top() const = 0;
    virtual void SetTop(std::int32_t lTop) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetWidth(std::int32_t lWidth) = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetHeight(std::int32_t lHeight) = 0;
    // Hundredths of a degree about the box centre, counter-clockwise.
    virtual std::int32_t Rotation() const = 0;
    virtual void SetRotation(std::int32_t lRotation) = 0;
    virtual std::int32_t ForeColor() const = 0;
    virtual void SetForeColor(std::int32_t crColor) = 0;
    virtual std::int32_t BackColor() const = 0;
    virtual void SetBackColor(std::int32_t crColor) = 0;
    virtual std::uint8_t BackGraPattern() const = 0;
    virtual void SetBackGraPattern(std::uint8_t byPattern) = 0;
    virtual std::int32_t BackGraColor1() const = 0;
    virtual void SetBackGraColor1(std::int32_t crColor) = 0;
    virtual std::int32_t BackGraColor2() const = 0;
    virtual void SetBackGraColor2(std::int32_t crColor) = 0;
    virtual std::int32_t EdgeColor() const = 0;
    virtual void SetEdgeColor(std::int32_t crColor) = 0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 no outline.
    virtual std::int32_t LineType() const = 0;
    virtual void SetLineType(std::int32_t lType) = 0;
    virtual std::int32_t LineWidth() const = 0;
    virtual void SetLineWidth(std::int32_t lWidth) = 0;
    // The object is selected: its handles are drawn and hit-tested.
    virtual bool ShowResizeBox() const = 0;
    virtual void SetShowResizeBox(bool bShow) = 0;
    // The index in the layer; only the layer writes it.
    virtual std::int32_t ZOrder() const = 0;
    virtual void SetZOrder(std::int32_t lZOrder) = 0;

    virtual std::int32_t ObjectId() const = 0;
    virtual bool CanSetLocked() const = 0;
    virtual std::int32_t ObjectType() const = 0;
    virtual bool SetLock(bool bLocked) = 0;
    virtual void Finalize() = 0;
    // Reads the record after its type code from the 1-based position lPos, which it
    // advances; lFVer is the version of the file the record comes from.
    virtual bool ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) = 0;
    virtual bool ReadFromFile(std::int16_t nFNo) = 0;
    virtual bool WriteToByteStream(QByteArray& byBuf, bool bTmpl) = 0;
    virtual bool WriteToFile(std::int16_t nFNo) = 0;
    // hdc is the canvas context where a kind needs one; it may be null otherwise.
    virtual std::int32_t HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) = 0;
    // Draws the document point (x, y) at the logical point (x + off.X, y + off.Y).
    virtual void Draw(Dc& hdc, const CPoint& off, const CRect* rcClip = nullptr, bool bPrint = false,
                      bool bDebug = false, std::int32_t lFlags = 0) = 0;
    virtual void DragStart(Dc* hdc, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize) = 0;
    virtual void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) = 0;
    virtual void DragCancel() = 0;
    // A move answers the correction that snapping applied; other drags answer nothing.
    virtual std::optional<CSize> DragMouseMove(Dc* hdc, std::int32_t X, std::int32_t Y, const CRect2& rcDispRange) = 0;
    virtual std::shared_ptr<CPlaxObject> Duplicate() = 0;
    virtual bool ObjInRect(const CRect2& rc) = 0;
};
