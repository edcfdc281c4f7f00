/*
 * Keeps the objects of one layer in m_objects, where the order is the stacking order: index 0 lies
 * in front. Hit tests therefore start at the beginning of the list and drawing starts at its end.
 * Inserting and moving rewrite the z-order numbers to follow the list. Barcodes and 2D codes are
 * treated apart: inserting one sorts the list by position, and neither deleting nor emptying takes
 * them out. Moving, deleting and stepping to a neighbour find the object through IndexOf, where -1
 * means that the layer does not hold it.
 */
#include "docmodel/CPlaxLayer.h"
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxLayerKinds.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "platform/Arith.h"
#include <algorithm>

namespace {

bool MatchesKind(const CPlaxObject& obj, std::int32_t objType)
{
    return objType == 0 || ObjKind(obj.ObjectType()) == ObjKind(objType);
}

bool IsCodeKind(const CPlaxObject& obj)
{
    const std::int32_t lType = obj.ObjectType();
    return lType == potBarcode || lType == pot2DCode;
}

// Smallest stored record: its type code.
constexpr std::int32_t kMinRecordBytes = 4;

// A line without points draws nothing and its record would make the whole file unreadable,
// so it is not stored.
bool IsStored(const CPlaxObject& obj)
{
    const auto* line = dynamic_cast<const CPlaxLineObject*>(&obj);
    return !line || !line->GetPoints().empty();
}

} // namespace

bool CPlaxLayer::ReadFromByteStream(const QByteArray& byBuf, std::int32_t& lPos, std::int32_t lFVer, bool bDispose)
{
    if (bDispose)
        ClearObjects();
    const std::int32_t n = ReadLong(byBuf, lPos);
    if (n == 0)
        return true;
    // The count is checked against what the stream can still hold before anything is made
    // for it, so a damaged count never asks for more than the file could describe.
    const std::int64_t lRemaining = std::int64_t{byBuf.size()} - (lPos - 1);
    // lPos counts from 1. In a buffer of 100 bytes at lPos 91, 10 bytes remain, 10 / 4 gives room
    // for 2 records at best, and a count of 3 is refused.
    if (n < 0 || n > lRemaining / kMinRecordBytes)
        return false;
    const std::int32_t m = ObjCount();
    // Records gather here and join m_objects only once all are read, so a failure adds none of
    // them. Objects cleared for bDispose stay gone.
    std::vector<std::shared_ptr<CPlaxObject>> read;
    read.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        auto obj = CreateObjectOfType(ReadLong(byBuf, lPos));
        // No length is stored ahead of a record, so one of unknown type cannot be skipped and ends
        // the read.
        if (!obj || !obj->ReadFromByteStream(byBuf, lPos, lFVer))
            return false;
        obj->SetZOrder(m + i);
        read.push_back(std::move(obj));
    }
    m_objects.insert(m_objects.end(), read.begin(), read.end());
    return true;
}

bool CPlaxLayer::WriteToByteStream(QByteArray& byBuf, bool bTmpl) const
{
    WriteLong(byBuf, static_cast<std::int32_t>(0xEB519CBCu));
    WriteRawStr(byBuf, m_strName, true);
    // The count must leave out the same objects as the loop below, or the reader would take the
    // next record's tag for a type code.
    WriteLong(byBuf, static_cast<std::int32_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                                              [](const auto& obj) { return IsStored(*obj); })));
    for (const auto& obj : m_objects)
        if (IsStored(*obj) && !obj->WriteToByteStream(byBuf, bTmpl))
            return false;
    return true;
}

void CPlaxLayer::DrawObjects(Dc& hdc, const CPoint& ptOffset, const CSize&, bool bPrinter, bool bDebug,
                             std::int32_t lFlags) const
{
    const CRect rcClip;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        (*it)->Draw(hdc, ptOffset, &rcClip, bPrinter, bDebug, lFlags);
}

void CPlaxLayer::SortObjByPosition()
{
    // Larger Top first, then smaller Left, then smaller id, so that objects at the same corner
    // still have a definite order. Of Top 500 Left 200, Top 300 Left 50 and Top 500 Left 100, the
    // third comes first, then the first, then the second.
    const auto mustPrecede = [](const CPlaxObject& a, const CPlaxObject& b) {
        if (a.Top() != b.Top())
            return a.Top() > b.Top();
        if (a.Left() != b.Left())
            return a.Left() < b.Left();
        return a.ObjectId() < b.ObjectId();
    };
    const std::size_t n = m_objects.size();
    // n is unsigned: a bound of n - 1 would wrap round on an empty layer, which i + 1 < n avoids.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (mustPrecede(*m_objects[j], *m_objects[i]))
                std::swap(m_objects[i], m_objects[j]);
    RenumberZOrder();
}

std::int32_t CPlaxLayer::HitTest(Dc* hdc, std::int32_t X, std::int32_t Y, bool bSetCursor) const
{
    for (const auto& obj : m_objects)
        if (const std::int32_t lHit = obj->HitTest(hdc, X, Y, bSetCursor))
            return lHit;
    return phcNone;
}

std::shared_ptr<CPlaxObject> CPlaxLayer::GetObjectFromPoint(Dc* hdc, std::int32_t X, std::int32_t Y) const
{
    for (const auto& obj : m_objects)
        if (obj->HitTest(hdc, X, Y, false) != phcNone)
            return obj;
    return nullptr;
}

std::shared_ptr<CPlaxObjectCollection> CPlaxLayer::GetObjectsInRect(const CRect2& rc) const
{
    auto sel = std::make_shared<CPlaxObjectCollection>();
    for (const auto& obj : m_objects)
        if (obj->ObjInRect(rc))
            sel->Append(obj);
    return sel->Count() > 0 ? sel : nullptr;
}

bool CPlaxLayer::AddObject(const std::shared_ptr<CPlaxObject>& obj) { return InsertObject(obj, 0); }

bool CPlaxLayer::InsertObject(const std::shared_ptr<CPlaxObject>& obj, std::int32_t lIdx)
{
    const auto at = lIdx < ObjCount() ? m_objects.begin() + std::max(lIdx, 0) : m_objects.end();
    m_objects.insert(at, obj);
    if (IsCodeKind(*obj))
        SortObjByPosition();
    else
        RenumberZOrder();
    return true;
}

bool CPlaxLayer::PlaxSelectObject(const CPlaxObject* obj) const { return IndexOf(obj) >= 0; }

std::shared_ptr<CPlaxObject> CPlaxLayer::PlaxGetFirstObject(std::int32_t objType) const
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [objType](const auto& o) { return MatchesKind(*o, objType); });
    return it == m_objects.end() ? nullptr : *it;
}

std::shared_ptr<CPlaxObject> CPlaxLayer::PlaxGetLastObject(std::int32_t objType) const
{
    const auto it = std::find_if(m_objects.rbegin(), m_objects.rend(),
                                 [objType](const auto& o) { return MatchesKind(*o, objType); });
    return it == m_objects.rend() ? nullptr : *it;
}

std::shared_ptr<CPlaxObject> CPlaxLayer::PlaxGetNextObject(const CPlaxObject* obj, std::int32_t objType) const
{
    const std::int32_t lIdx = IndexOf(obj);
    // Without this, -1 would make the loop start at index 0 and return the first match of the
    // layer.
    if (lIdx < 0)
        return nullptr;
    for (std::int32_t i = lIdx + 1; i < ObjCount(); ++i)
        if (MatchesKind(*m_objects[i], objType))
            return m_objects[i];
    return nullptr;
}

std::shared_ptr<CPlaxObject> CPlaxLayer::PlaxGetPrevObject(const CPlaxObject* obj, std::int32_t objType) const
{
    const std::int32_t lIdx = IndexOf(obj);
    // For an object not found i starts at -2, and for the front one at -1; the loop then does not
    // run and the answer is null.
    for (std::int32_t i = lIdx - 1; i >= 0; --i)
        if (MatchesKind(*m_objects[i], objType))
            return m_objects[i];
    return nullptr;
}

std::shared_ptr<CPlaxObject> CPlaxLayer::PlaxDeleteObject(const CPlaxObject* obj)
{
    const std::int32_t lIdx = IndexOf(obj);
    if (lIdx < 0)
        return nullptr;
    // The barcode and the QR code are never removed: they are emptied and hidden in place,
    // keeping a copy for undo.
    if (auto* symbol = dynamic_cast<CPlaxSymbolObject*>(m_objects[lIdx].get())) {
        symbol->ObjBackup();
        return nullptr;
    }
    // Taken before the erase, as the layer may hold the last reference to the object.
    const std::int32_t lKind = ObjKind(m_objects[lIdx]->ObjectType());
    m_objects.erase(m_objects.begin() + lIdx);
    const std::int32_t n = ObjCount();
    // The object behind the removed one has moved up to lIdx, so the search starts there and wraps
    // round: removing index 1 of 4 tries 1, 2, 0, and removing index 3 starts at 0. With nothing
    // left the loop does not run, so % n is not reached with n = 0.
    const std::int32_t lStart = lIdx < n ? lIdx : 0;
    for (std::int32_t k = 0; k < n; ++k) {
        const auto& cand = m_objects[(lStart + k) % n];
        if (ObjKind(cand->ObjectType()) == lKind)
            return cand;
    }
    return nullptr;
}

void CPlaxLayer::EmptyContents()
{
    std::erase_if(m_objects, [](const auto& obj) { return !IsCodeKind(*obj); });
    // The codes remain the same objects in the same places; only their content and sizes are set
    // to fixed values.
    for (const auto& obj : m_objects) {
        if (auto* barcode = dynamic_cast<CPlaxBarcodeObject*>(obj.get())) {
            barcode->SetJANCode(QString());
            barcode->SetAutoCalc(false);
            barcode->SetBarWidth(100);
            barcode->SetFreeHeight(0);
        } else if (auto* code = dynamic_cast<CPlax2DCodeObject*>(obj.get())) {
            code->SetText(QString());
            code->SetModuleSize(30);
        }
    }
}

std::shared_ptr<CPlaxObject> CPlaxLayer::GetObjectById(std::int32_t lId) const
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(), [lId](const auto& o) { return o->ObjectId() == lId; });
    return it == m_objects.end() ? nullptr : *it;
}

// Moves obj forward past lCount objects, counting only those of its own kind if bMoveInSameType is
// set. Returns the places moved, which can exceed lCount: with kinds X, Y, X, moving the last by 1
// puts it at index 0 and returns 2. With fewer than lCount objects to pass, nothing moves and the
// answer is 0.
std::int32_t CPlaxLayer::BringFront(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType)
{
    const std::int32_t j = IndexOf(obj);
    if (ObjCount() < 2 || j <= 0)
        return 0;
    const std::int32_t lKind = ObjKind(m_objects[j]->ObjectType());
    std::int32_t lCounted = 0;
    for (std::int32_t k = j - 1; k >= 0; --k) {
        if (bMoveInSameType && ObjKind(m_objects[k]->ObjectType()) != lKind)
            continue;
        if (++lCounted != lCount)
            continue;
        const std::int32_t lZ = m_objects[j]->ZOrder();
        // A B C D with j = 3 and k = 1 becomes A D B C. The loop then numbers back from lZ: if D
        // had 3, C gets 3, B gets 2 and D gets 1.
        std::rotate(m_objects.begin() + k, m_objects.begin() + j, m_objects.begin() + j + 1);
        for (std::int32_t i = j; i >= k; --i)
            m_objects[i]->SetZOrder(ckSub(lZ, j - i));
        return j - k;
    }
    return 0;
}

std::int32_t CPlaxLayer::BringBack(const CPlaxObject* obj, std::int32_t lCount, bool bMoveInSameType)
{
    const std::int32_t i = IndexOf(obj);
    if (ObjCount() < 2 || i < 0 || i >= ObjCount() - 1)
        return 0;
    const std::int32_t lKind = ObjKind(m_objects[i]->ObjectType());
    std::int32_t lCounted = 0;
    for (std::int32_t k = i + 1; k < ObjCount(); ++k) {
        if (bMoveInSameType && ObjKind(m_objects[k]->ObjectType()) != lKind)
            continue;
        if (++lCounted != lCount)
            continue;
        const std::int32_t lZ = m_objects[i]->ZOrder();
        // The mirror of BringFront: A B C D with i = 0 and k = 2 becomes B C A D, numbered upward
        // from A's old value, so 0, 1, 2 if A had 0.
        std::rotate(m_objects.begin() + i, m_objects.begin() + i + 1, m_objects.begin() + k + 1);
        for (std::int32_t x = i; x <= k; ++x)
            m_objects[x]->SetZOrder(ckAdd(lZ, x - i));
        return k - i;
    }
    return 0;
}

std::int32_t CPlaxLayer::BringToTop(const CPlaxObject* obj)
{
    const std::int32_t i = IndexOf(obj);
    return i >= 1 ? BringFront(obj, i, false) : 0;
}

std::int32_t CPlaxLayer::BringToBottom(const CPlaxObject* obj)
{
    const std::int32_t i = IndexOf(obj);
    // With 5 objects, one at index 1 needs 5 - 1 - 1 = 3 steps to reach index 4.
    return i >= 0 && i < ObjCount() - 1 ? BringBack(obj, ObjCount() - 1 - i, false) : 0;
}

bool CPlaxLayer::IsTopMostObject(const CPlaxObject* obj) const
{
    return !m_objects.empty() && IsSameObj(m_objects.front().get(), obj);
}

bool CPlaxLayer::IsBottomObject(const CPlaxObject* obj) const
{
    return !m_objects.empty() && IsSameObj(m_objects.back().get(), obj);
}

std::optional<std::vector<CImgObjInfo>> CPlaxLayer::GetImgObjList() const
{
    std::vector<CImgObjInfo> list;
    for (const auto& obj : m_objects)
        if (obj->ObjectType() == potImage)
            if (const auto* image = dynamic_cast<const CPlaxImageObject*>(obj.get()))
                list.push_back(CImgObjInfo{image->ObjectId(), image->ImgName()});
    // Having no pictures is told by nullopt, so a list that is returned holds at least one entry.
    if (list.empty())
        return std::nullopt;
    return list;
}

std::int32_t CPlaxLayer::IndexOf(const CPlaxObject* obj) const
{
    for (std::int32_t i = 0; i < ObjCount(); ++i)
        if (IsSameObj(m_objects[i].get(), obj))
            return i;
    return -1;
}

void CPlaxLayer::RenumberZOrder()
{
    for (std::int32_t i = 0; i < ObjCount(); ++i)
        m_objects[i]->SetZOrder(i);
}

// Only this layer's references go; an object that is also held elsewhere, as in a collection,
// lives on.
void CPlaxLayer::ClearObjects() { m_objects.clear(); }
