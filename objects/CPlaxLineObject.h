#pragma once
#include "objects/CPlaxBoxObject.h"
#include <vector>

// The straight line of a label: a segment between two points in absolute document units,
// drawn with a pen of its outline colour and style. It keeps the box objects' property
// state, lock, record frame and duplication order, but everything geometric comes from its
// points: the box (Left, Top, Width, Height) is derived from them, its hit area is a band
// along the segment with a square at each end, and a drag moves the whole line or one end.
// It is never turned.
//
// Every line the program makes has two points; a stored record may carry any count. A line
// of other than two points cannot be hit, and one of fewer than two draws nothing.
class CPlaxLineObject : public CPlaxBoxObject {
public:
    CPlaxLineObject();

    // Takes copies of the points and derives the box from them.
    void SetPoints(const std::vector<CPoint>& pt);
    std::vector<CPoint> GetPoints() const { return m_ptPoint; }
    bool LineFlag() const { return m_bLineFlag; }

    // For a line of two points, Left and Top move both points; Width and Height only store.
    void SetLeft(std::int32_t lLeft) override;
    void SetTop(std::int32_t lTop) override;
    void SetRotation(std::int32_t) override { m_lRotation = 0; }

    std::int32_t ObjectType() const override { return potLine; }
    std::int32_t HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) override;
    void DragStart(Dc* hdc, std::int32_t X, std::int32_t Y, std::int32_t lDragType, std::int32_t lGridSize) override;
    void DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y) override;
    std::optional<CSize> DragMouseMove(Dc* hdc, std::int32_t X, std::int32_t Y, const CRect2& rcDispRange) override;
    bool ObjInRect(const CRect2& rc) override;

private:
    std::shared_ptr<CPlaxBoxObject> NewSameKind() const override;
    void DrawBody(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) override;
    bool ReadBody(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer) override;
    void WriteBody(QByteArray& byBuf, bool bTmpl) const override;
    void CopyContentTo(CPlaxBoxObject& copy) const override;

    bool HasTwoPoints() const { return m_ptPoint.size() == 2; }
    void DeriveBox();
    void MovePoints(std::int32_t dx, std::int32_t dy);
    // The band along the segment and, when selected, the two end squares.
    void BuildHitRegions() override;
    void DrawSelectionMarks(Dc& hdc, const CPoint& off, bool bPrint, std::int32_t lFlags) const override;
    CSize MoveFrame(std::int32_t X, std::int32_t Y);
    void EndFrame(std::int32_t X, std::int32_t Y);

    std::vector<CPoint> m_ptPoint;
    bool m_bLineFlag = false;
    // The end an end drag moves: the one the last pointer-setting hit test found.
    std::int32_t m_lDragEnd = 0;
    // Regions 0 the band, 1 and 2 the squares at points 0 and 1; handles 1 and 2 the end
    // squares (centre and corners relative to (Left, Top)); frame 1 the end being moved and
    // frame 2 the other one (for a move: the moved points 1 and 0). All in the box's arrays.
};
