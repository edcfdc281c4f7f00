#pragma once
#include "docmodel/CPlaxObject.h"
#include <vector>

// The selection of several drawing objects at once. It exists only as a selection: never in a
// layer, never in a file or on the clipboard. Through the drawing-object interface the editor
// drives one object or many with the same calls: the drag protocol, the selection marks,
// duplication and the rectangle test go to the members, while drawing and hit testing stay
// with the members in their layers.
//
// The members are kept in CompareObjOrder order (shapes and pictures, texts, QR code,
// barcode; front-most first within a kind), which makes the first member the one that snaps
// to the grid when the selection is moved.
class CPlaxObjectCollection : public CPlaxObject {
public:
    CPlaxObjectCollection();

    // Adds a drawing object, or the members of another multi-selection, that are not members
    // yet, then puts the list back in order. Returns how many objects joined.
    std::int32_t Append(const std::shared_ptr<CPlaxObject>& obj);
    // Takes out the member that is obj; nothing when none is.
    std::shared_ptr<CPlaxObject> RemoveOne(const CPlaxObject* obj);
    // The member at the 0-based index l; nothing outside 0 to Count - 1.
    std::shared_ptr<CPlaxObject> GetPlaxObject(std::int32_t l) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(m_objects.size()); }
    // Shows or hides the handles of every member.
    void SelectAll(bool bSel);
    bool Exists(const CPlaxObject* obj) const;

    bool Visible() const override { return m_bVisible; }
    void SetVisible(bool bVisible) override { m_bVisible = bVisible; }
    bool Printable() const override { return m_bPrintable; }
    void SetPrintable(bool bPrintable) override { m_bPrintable = bPrintable; }
    bool Locked() const override { return m_bLocked; }
    void SetLocked(bool bLocked) override { m_bLocked = bLocked; }
    std::int32_t Left() const override { return m_lLeft; }
    void SetLeft(std::int32_t lLeft) override { m_lLeft = lLeft; }
    std::int32_t Top() const override { return m_lTop; }
    void SetTop(std::int32_t lTop) override { m_lTop = lTop; }
    std::int32_t Width() const override { return m_lWidth; }
    void SetWidth(std::int32_t lWidth) override { m_lWidth = lWidth; }
    std::int32_t Height() const override { return m_lHeight; }
    void SetHeight(std::int32_t lHeight) override { m_lHeight = lHeight; }
    // A multi-selection is never turned.
    std::int32_t Rotation() const override { return 0; }
    void SetRotation(std::int32_t) override {}
    std::int32_t ForeColor() const override { return m_crForeColor; }
    void SetForeColor(std::int32_t crColor) override { m_crForeColor = crColor; }
    std::int32_t BackColor() const override { return m_crBackColor; }
    void SetBackColor(std::int32_t crColor) override { m_crBackColor = crColor; }
    std::uint8_t BackGraPattern() const override { return m_byBackGraPattern; }
    void SetBackGraPattern(std::uint8_t byPattern) override { m_byBackGraPattern = byPattern >= 10 ? 0 : byPattern; }
    std::int32_t BackGraColor1() const override { return m_crBackGraColor1; }
    void SetBackGraColor1(std::int32_t crColor) override { m_crBackGraColor1 = crColor; }
    std::int32_t BackGraColor2() const override { return m_crBackGraColor2; }
    void SetBackGraColor2(std::int32_t crColor) override { m_crBackGraColor2 = crColor; }
    std::int32_t EdgeColor() const override { return m_crEdgeColor; }
    void SetEdgeColor(std::int32_t crColor) override { m_crEdgeColor = crColor; }
    std::int32_t LineType() const override { return m_lLineType; }
    void SetLineType(std::int32_t lType) override { m_lLineType = lType; }
    std::int32_t LineWidth() const override { return m_lLineWidth; }
    void SetLineWidth(std::int32_t lWidth) override { m_lLineWidth = lWidth; }
    bool ShowResizeBox() const override { return m_bShowResizeBox; }
    // Stored, and passed on to every member.
    void SetShowResizeBox(bool bShow) override;
    std::int32_t ZOrder() const override { return m_lZOrder; }
    void SetZOrder(std::int32_t lZOrder) override { m_lZOrder = lZOrder; }

    std::int32_t ObjectId() const override { return m_lObjectId; }
    bool CanSetLocked() const override { return m_bCanSetLocked; }
    std::int32_t ObjectType() const override { return potCollection; }
    bool SetLock(bool bLocked) override;
    void Finalize() override { m_bCanSetLocked = false; }
    // A multi-selection has no record of its own: it reads nothing and writes nothing.
    bool ReadFromByteStream(const QByteArray&, std::int32_t&, std::int32_t) override { return false; }
    bool ReadFromFile(std::int16_t) override { return false; }
    bool WriteToByteStream(QByteArray&, bool) override { return true; }
    bool WriteToFile(std::int16_t) override { return false; }
    std::int32_t HitTest(Dc*, std::int32_t, std::int32_t, bool) override { return phcNone; }
    void Draw(Dc&, const CPoint&, const CRect* = nullptr, bool = false, bool = false, std::int32_t = 0) override {}
    // Only the first member snaps; the others follow its snapped displacement.
    void DragStart(Dc* hdc, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize) override;
    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;
    void DragCancel() override;
    std::optional<CSize> DragMouseMove(Dc* hdc, std::int32_t X, std::int32_t Y, const CRect2& rcDispRange) override;
    // A new multi-selection holding copies of the members, which belong to no layer.
    std::shared_ptr<CPlaxObject> Duplicate() override;
    bool ObjInRect(const CRect2& rc) override;

private:
    void SortMembers();

    std::vector<std::shared_ptr<CPlaxObject>> m_objects;

    bool m_bVisible = false;
    bool m_bPrintable = false;
    bool m_bLocked = false;
    bool m_bCanSetLocked = true;
    std::int32_t m_lLeft = 0;
    std::int32_t m_lTop = 0;
    std::int32_t m_lWidth = 0;
    std::int32_t m_lHeight = 0;
    std::int32_t m_crForeColor = static_cast<std::int32_t>(0xFF000000u);
    std::int32_t m_crBackColor = static_cast<std::int32_t>(0xFF000000u);
    std::uint8_t m_byBackGraPattern = 0;
    std::int32_t m_crBackGraColor1 = 0;
    std::int32_t m_crBackGraColor2 = 0xFFFFFF;
    std::int32_t m_crEdgeColor = 0;
    std::int32_t m_lLineType = 0;
    std::int32_t m_lLineWidth = 25;
    bool m_bShowResizeBox = false;
    std::int32_t m_lZOrder = 0;
    std::int32_t m_lObjectId;
};

// The member order of a multi-selection: positive when a must come after b. Shapes and
// pictures come before texts, texts before the QR code, the QR code before the barcode, and
// within a kind the front-most (lower ZOrder) first. It is not a strict ordering (a code
// outside the drawing kinds compares as equal to everything from the left), so lists are
// sorted with the exchange sort that goes with it, never with a library sort.
std::int32_t CompareObjOrder(const CPlaxObject& a, const CPlaxObject& b);
