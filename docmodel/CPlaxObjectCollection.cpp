/*
 * Keeps the member list of a multi-selection free of duplicates and in order, and passes drags and
 * selection marks on to the members. Append is the way in and sorts after adding, so the first
 * member can act as leader. A drag goes through DragStart, DragMouseMove and then DragEnd or
 * DragCancel over the same list, so the list must not change during a drag: the member that got
 * the grid size has to be the one whose correction steers the others.
 */
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "platform/Arith.h"
#include <algorithm>
#include <limits>

namespace {

// Sorting groups, coarser than the type codes: lines, rectangles, ellipses and pictures share one
// group and are ordered among themselves by ZOrder. The sequence of the enumerators carries no
// meaning, since CompareObjOrder spells out the pairs.
enum OrderKind { okText, okShape, ok2DCode, okBarcode, okOther };

OrderKind KindOf(std::int32_t lType)
{
    switch (lType) {
    case potText:
        return okText;
    case potLine:
    case potRect:
    case potEllipse:
    case potImage:
        return okShape;
    case pot2DCode:
        return ok2DCode;
    case potBarcode:
        return okBarcode;
    default:
        return okOther;
    }
}

// The difference of two stacking positions, kept in 32 bits with its sign.
std::int32_t ZOrderDiff(const CPlaxObject& a, const CPlaxObject& b)
{
    // Subtracted in 64 bits because 2147483647 - (-1) does not fit in 32; the clamp turns that
    // 2147483648 into 2147483647, so the sign stays right.
    const std::int64_t d = std::int64_t{a.ZOrder()} - b.ZOrder();
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool IsDrawingKind(std::int32_t lType) { return KindOf(lType) != okOther; }

} // namespace

std::int32_t CompareObjOrder(const CPlaxObject& a, const CPlaxObject& b)
{
    // Tested first because the QR code and barcode branches answer 1 without looking at ZOrder,
    // which would put an object after itself.
    if (IsSameObj(&a, &b))
        return 0;
    const OrderKind ka = KindOf(a.ObjectType());
    const OrderKind kb = KindOf(b.ObjectType());
    switch (ka) {
    case okText:
        if (kb == okText)
            return ZOrderDiff(a, b);
        // A text comes after a shape or picture and before a QR code or barcode, whatever their
        // ZOrder values are.
        return (kb == okShape || kb == okOther) ? 1 : -1;
    case okShape:
        if (kb == okShape || kb == okOther)
            return ZOrderDiff(a, b);
        return -1;
    case ok2DCode:
        return kb == okBarcode ? -1 : 1;
    case okBarcode:
        return 1;
    case okOther:
        return 0;
    }
    return 0;
}

CPlaxObjectCollection::CPlaxObjectCollection() : m_lObjectId(g_Seq.GetNext()) {}

std::int32_t CPlaxObjectCollection::Append(const std::shared_ptr<CPlaxObject>& obj)
{
    if (!obj)
        return 0;
    std::int32_t lAdded = 0;
    const std::int32_t lType = obj->ObjectType();
    if (IsDrawingKind(lType)) {
        if (!Exists(obj.get())) {
            m_objects.push_back(obj);
            lAdded = 1;
        }
    } else if (lType == potCollection) {
        const auto* other = dynamic_cast<const CPlaxObjectCollection*>(obj.get());
        std::vector<std::shared_ptr<CPlaxObject>> collected;
        // If the cast fails, other is null and the loop makes no pass, so nothing joins.
        for (std::int32_t i = 0; other && i < other->Count(); ++i) {
            auto member = other->GetPlaxObject(i);
            if (!Exists(member.get()))
                collected.push_back(std::move(member));
        }
        m_objects.insert(m_objects.end(), collected.begin(), collected.end());
        lAdded = static_cast<std::int32_t>(collected.size());
    }
    // Runs even when nothing joined, so ZOrder changes made in the layers since the last call are
    // picked up too.
    SortMembers();
    return lAdded;
}

// Exchange sort: barcode, text, rectangle becomes text, barcode, rectangle, then rectangle,
// barcode, text, then rectangle, text, barcode. The bound is written i + 1 < n because n - 1 would
// wrap around for an empty list.
void CPlaxObjectCollection::SortMembers()
{
    const std::size_t n = m_objects.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (CompareObjOrder(*m_objects[i], *m_objects[j]) > 0)
                std::swap(m_objects[i], m_objects[j]);
}

std::shared_ptr<CPlaxObject> CPlaxObjectCollection::RemoveOne(const CPlaxObject* obj)
{
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
        if (IsSameObj(it->get(), obj)) {
            // Copied before the erase, so the caller still owns the object when the list held the
            // last reference.
            auto removed = *it;
            m_objects.erase(it);
            return removed;
        }
    }
    return nullptr;
}

std::shared_ptr<CPlaxObject> CPlaxObjectCollection::GetPlaxObject(std::int32_t l) const
{
    if (l < 0 || l >= Count())
        return nullptr;
    return m_objects[static_cast<std::size_t>(l)];
}

void CPlaxObjectCollection::SelectAll(bool bSel)
{
    for (const auto& obj : m_objects)
        obj->SetShowResizeBox(bSel);
}

bool CPlaxObjectCollection::Exists(const CPlaxObject* obj) const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [obj](const auto& m) { return IsSameObj(m.get(), obj); });
}

void CPlaxObjectCollection::SetShowResizeBox(bool bShow)
{
    m_bShowResizeBox = bShow;
    SelectAll(bShow);
}

bool CPlaxObjectCollection::SetLock(bool bLocked)
{
    if (!m_bCanSetLocked)
        return false;
    m_bLocked = bLocked;
    return true;
}

void CPlaxObjectCollection::DragStart(Dc* hdc, std::int32_t X, std::int32_t Y, std::int32_t lDragType,
                                      std::int32_t lGridSize)
{
    // The followers get grid size 0; snapping each on its own would change the distances between
    // the members.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->DragStart(hdc, X, Y, lDragType, i == 0 ? lGridSize : 0);
}

std::optional<CSize> CPlaxObjectCollection::DragMouseMove(Dc* hdc, std::int32_t X, std::int32_t Y,
                                                          const CRect2& rcDispRange)
{
    // An empty selection has no leader to follow, and only a move answers with the
    // displacement the followers need.
    if (m_objects.empty())
        return std::nullopt;
    const std::optional<CSize> correction = m_objects.front()->DragMouseMove(hdc, X, Y, rcDispRange);
    if (!correction)
        return std::nullopt;
    // With the pointer at X 1030 and a correction of -30, the followers are dragged to 1000 and
    // keep their distance from the first member.
    const std::int32_t lX = ckAdd(X, correction->CX);
    const std::int32_t lY = ckAdd(Y, correction->CY);
    for (std::size_t i = 1; i < m_objects.size(); ++i)
        m_objects[i]->DragMouseMove(hdc, lX, lY, rcDispRange);
    return std::nullopt;
}

void CPlaxObjectCollection::DragEnd(Dc* hdc, std::int32_t X, std::int32_t Y)
{
    m_lLeft = m_lTop = m_lWidth = m_lHeight = 0;
    for (const auto& obj : m_objects)
        obj->DragEnd(hdc, X, Y);
}

void CPlaxObjectCollection::DragCancel()
{
    for (const auto& obj : m_objects)
        obj->DragCancel();
}

std::shared_ptr<CPlaxObject> CPlaxObjectCollection::Duplicate()
{
    auto copy = std::make_shared<CPlaxObjectCollection>();
    copy->SetVisible(Visible());
    copy->SetPrintable(Printable());
    // Has to come before the Finalize below, after which SetLock refuses the value.
    copy->SetLock(Locked());
    copy->SetLeft(Left());
    copy->SetTop(Top());
    copy->SetWidth(Width());
    copy->SetHeight(Height());
    copy->SetRotation(Rotation());
    copy->SetForeColor(ForeColor());
    copy->SetBackColor(BackColor());
    copy->SetEdgeColor(EdgeColor());
    copy->SetLineType(LineType());
    copy->SetLineWidth(LineWidth());
    copy->SetBackGraPattern(BackGraPattern());
    copy->SetBackGraColor1(BackGraColor1());
    copy->SetBackGraColor2(BackGraColor2());
    if (!CanSetLocked())
        copy->Finalize();
    for (const auto& obj : m_objects)
        copy->Append(obj->Duplicate());
    return copy;
}

bool CPlaxObjectCollection::ObjInRect(const CRect2& rc)
{
    // An empty selection answers true, as there is no member that lies outside.
    return std::all_of(m_objects.begin(), m_objects.end(), [&rc](const auto& obj) { return obj->ObjInRect(rc); });
}
