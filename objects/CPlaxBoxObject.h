#pragma once
#include "docmodel/CPlaxObject.h"
#include "platform/Brush.h"
#include "platform/HitRegion.h"
#include "platform/Pen.h"
#include <array>
#include <memory>
#include <optional>

// What the rectangle, ellipse, text box and picture share by treating the object as a box:
// its property state, the hit regions of the body and the eight handles, hit testing with
// the mouse pointer, the drag protocol (move with snapping, resize from an edge or a corner
// within 100 to 70000), the handles and drag outline it draws, duplication, the rubber-band
// test, the lock and the record frame.
//
// A kind supplies its type code, a new object of its kind, its drawing (DrawBody) and its
// own record fields and copied content; it overrides a setter where it does more.
class CPlaxBoxObject : public CPlaxObject {
public:
    bool Visible() const override { return m_bVisible; }
    void SetVisible(bool bVisible) override { m_bVisible = bVisible; }
    bool Printable() const override { return m_bPrintable; }
    void SetPrintable(bool bPrintable) override { m_bPrintable = bPrintable; }
    bool Locked() const override { return m_bLocked; }
    void SetLocked(bool bLocked) override { m_bLocked = bLocked; }
    std::int32_t Left() const override { return m_lLeft; }
    void SetLeft(std::int32_t lLeft) override;
    std::int32_t Top() const override { return m_lTop; }
    void SetTop(std::int32_t lTop) override;
    std::int32_t Width() const override { return m_lWidth; }
    void SetWidth(std::int32_t lWidth) override;
    std::int32_t Height() const override { return m_lHeight; }
    void SetHeight(std::int32_t lHeight) override;
    std::int32_t Rotation() const override { return m_lRotation; }
    // Stores the angle and moves the turned box back into the drawing area.
    void SetRotation(std::int32_t lRotation) override;
    std::int32_t ForeColor() const override { return m_crForeColor; }
    void SetForeColor(std::int32_t crColor) override { m_crForeColor = crColor; }
    std::int32_t BackColor() const override { return m_crBackColor; }
    void SetBackColor(std::int32_t crColor) override;
    std::uint8_t BackGraPattern() const override { return m_byBackGraPattern; }
    void SetBackGraPattern(std::uint8_t byPattern) override { m_byBackGraPattern = byPattern >= 10 ? 0 : byPattern; }
    std::int32_t BackGraColor1() const override { return m_crBackGraColor1; }
    void SetBackGraColor1(std::int32_t crColor) override { m_crBackGraColor1 = crColor; }
    std::int32_t BackGraColor2() const override { return m_crBackGraColor2; }
    void SetBackGraColor2(std::int32_t crColor) override { m_crBackGraColor2 = crColor; }
    std::int32_t EdgeColor() const override { return m_crEdgeColor; }
    void SetEdgeColor(std::int32_t crColor) override;
    std::int32_t LineType() const override { return m_lLineType; }
    void SetLineType(std::int32_t lType) override;
    std::int32_t LineWidth() const override { return m_lLineWidth; }
    void SetLineWidth(std::int32_t lWidth) override;
    bool ShowResizeBox() const override { return m_bShowResizeBox; }
    void SetShowResizeBox(bool bShow) override;
    std::int32_t ZOrder() const override { return m_lZOrder; }
    void SetZOrder(std::int32_t lZOrder) override { m_lZOrder = lZOrder; }

    std::int32_t ObjectId() const override { return m_lObjectId; }
    bool CanSetLocked() const override { return m_bCanSetLocked; }
    bool SetLock(bool bLocked) override;
    void Finalize() override { m_bCanSetLocked = false; }
    bool ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    bool ReadFromFile(std::int16_t nFNo) override;
    bool WriteToByteStream(QByteArray& byBuf, bool bTmpl) override;
    bool WriteToFile(std::int16_t nFNo) override;
    std::int32_t HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) override;
    // Draws on screen when Visible, on the printer when Printable: the kind's body, then the
    // handles or the drag outline. A box whose coordinates overflow while drawing is left
    // out of the picture so that the rest of the label still draws.
    void Draw(Dc& hdc, const CPoint& off, const CRect* rcClip = nullptr, bool bPrint = false, bool bDebug = false,
              std::int32_t lFlags = 0) override;
    void DragStart(Dc* hdc, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize) override;
    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;
    void DragCancel() override;
    std::optional<CSize> DragMouseMove(Dc* hdc, std::int32_t X, std::int32_t Y, const CRect2& rcDispRange) override;
    std::shared_ptr<CPlaxObject> Duplicate() override;
    bool ObjInRect(const CRect2& rc) override;

protected:
    // bEdgePen: the kind keeps an outline pen made by the outline setters; bBackBrush: it
    // keeps a fill brush made by the BackColor setter.
    CPlaxBoxObject(bool bEdgePen, bool bBackBrush);

    virtual std::shared_ptr<CPlaxBoxObject> NewSameKind() const = 0;
    // The kind's drawing, in the context's logical units offset by off. Called only when the
    // object is to be drawn; the context's pen, brush and clip are put back afterwards.
    virtual void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) = 0;
    // The kind's record fields after the common part; errors become a false result.
    virtual bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer);
    virtual void WriteBody(QByteArray& byBuf, bool bTmpl) const;
    // The kind's own content onto a new copy, after the common properties.
    virtual void CopyContentTo(CPlaxBoxObject& copy) const;

    // Where the handles stand, relative to (Left, Top) and unturned, and the hit code of
    // each: centres[1..count], codes[1..count]. Eight handles, top, left, bottom, right, then
    // the corners top-left, bottom-left, bottom-right, top-right; a kind may have fewer.
    virtual int HandleLayout(std::array<CPoint, 9>& centres, std::array<std::int32_t, 9>& codes) const;
    // The unturned rectangle R a resize step gives for the pointer P, already turned back
    // into the box's own axes (not snapped); false leaves the frame as it is. The box kinds
    // snap, keep each side within 100 to 70000 and keep the proportions at a corner.
    virtual bool ResizeRect(CPoint P, CRect2& R) const;
    // Pens and brushes by the box rules; the symbol kinds have their own.
    virtual void CreateEdgePen();
    virtual void CreateBackBrush();

    // The hit regions (and handle squares) from the current geometry; a kind that is not
    // shaped by its box builds its own.
    virtual void BuildHitRegions();
    void DeleteHitRegions();
    // Handle j's centre c and the corners of its square of side g_HandleSize, relative to
    // (Left, Top) and unturned, in the order of Handles::ptHandle.
    static std::array<CPoint, 5> HandleSquare(const CPoint& c);
    // The body region's answer to a hit test, with the move pointer on a hit.
    std::int32_t HitBody(std::int32_t X, std::int32_t Y, bool bSetCursor) const;
    // The handles when selected on screen, or the drag outline while dragging.
    virtual void DrawSelectionMarks(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) const;
    // Moves the box, turned by Rotation, back within the drawing area by Left and Top.
    void KeepBoxInArea();
    // The drag frame's box becomes Left, Top, Width and Height (stored directly).
    void ApplyFrame();
    // The frame corners from an unturned rectangle, turned about m_ptFrame[0].
    void SetFrameFromRect(const CRect2& r);
    // The absolute box in logical units offset by off: left, top, right, bottom.
    CRect2 DrawnBox(const CPoint& off) const;

    bool m_bVisible = false;
    bool m_bPrintable = false;
    bool m_bLocked = false;
    bool m_bCanSetLocked = true;
    std::int32_t m_lLeft = 0;
    std::int32_t m_lTop = 0;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    std::int32_t m_lRotation = 0;
    std::int32_t m_crForeColor = static_cast<std::int32_t>(0xFF000000u);
    std::int32_t m_crBackColor = static_cast<std::int32_t>(0xFF000000u);
    std::uint8_t m_byBackGraPattern = 0;
    std::int32_t m_crBackGraColor1 = 0;
    std::int32_t m_crBackGraColor2 = 0xFFFFFF;
    std::int32_t m_crEdgeColor = static_cast<std::int32_t>(0xFF000000u);
    std::int32_t m_lLineType = PS_NULL;
    std::int32_t m_lLineWidth = 0;
    bool m_bShowResizeBox = false;
    std::int32_t m_lZOrder = 0;
    std::int32_t m_lObjectId;

    // Absent until made; a kind without a pen or brush of its own never makes one.
    std::optional<Pen> m_hEdgePen;
    std::optional<Brush> m_hBackBrush;

    // The handles of a selected object, in HandleLayout's order (1 to nHandles), as of the
    // last BuildHitRegions. Only a selected object has them, so the many unselected objects
    // of a document stay small.
    struct Handles {
        std::array<HitRegion, 9> hRgn;
        std::array<std::int32_t, 9> lHitCode{};
        int nHandles = 0;
        // Handle j: its centre (0) and square corners (1 to 4), relative to (Left, Top), unturned.
        std::array<std::array<CPoint, 5>, 9> ptHandle{};
    };
    // The body as of the last BuildHitRegions.
    HitRegion m_hRgnBody;
    // Present while handles are shown and built.
    std::unique_ptr<Handles> m_pHandles;
    // The handles, made empty when there were none.
    Handles& NewHandles();
    // The centre and the turned corners top-left, bottom-left, bottom-right, top-right,
    // relative to (Left, Top).
    std::array<CPoint, 5> m_ptCorner{};
    double m_dCos = 1;
    double m_dSin = 0;

    bool m_bDragging = false;
    CPoint m_ptDragStart;
    std::int32_t m_lDragType = 0;
    std::int32_t m_lGridSize = 0;
    // The drag frame in absolute document units: the pivot and the turned corners.
    std::array<CPoint, 5> m_ptFrame{};

private:
    void ResizeFrame(std::int32_t X, std::int32_t Y);

    const bool m_bOwnsEdgePen;
    const bool m_bOwnsBackBrush;
};
