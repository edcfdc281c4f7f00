#include "docmodel/ClipRecord.h"
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxLayerKinds.h"
#include "objects/Bounds.h"
#include <exception>

namespace {

// The version of the record layout the clipboard carries.
constexpr std::int32_t kClipRecordVersion = 0x20000;
// A pasted object lands 2 mm to the left of and 2 mm above the one copied.
constexpr std::int32_t kPasteShiftX = -200;
constexpr std::int32_t kPasteShiftY = 200;

bool IsPastable(std::int32_t lType)
{
    return lType == potText || lType == potLine || lType == potRect || lType == potEllipse || lType == potImage;
}

bool LiesWithin(const CRect2& rc, const CRect2& rcView)
{
    return rc.Left >= rcView.Left && rc.Right <= rcView.Right && rc.Top <= rcView.Top && rc.Bottom >= rcView.Bottom;
}

} // namespace

std::shared_ptr<CPlaxObject> ObjectFromClipRecord(const QByteArray& byRecord)
{
    try {
        std::int32_t lPos = 1;
        const std::int32_t lType = ReadLong(byRecord, lPos);
        if (!IsPastable(lType))
            return nullptr;
        auto obj = CreateObjectOfType(lType);
        if (!obj || !obj->ReadFromByteStream(byRecord, lPos, kClipRecordVersion))
            return nullptr;
        return obj;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void PlacePastedObject(CPlaxObject& obj, const CRect2& rcView, Dc* dc)
{
    CRect2 b;
    GetObjBounds(b, obj);
    const CPoint c{b.HCenter(), b.VCenter()};
    b.Offset(kPasteShiftX, kPasteShiftY);
    const CPoint t = LiesWithin(b, rcView) ? CPoint{b.HCenter(), b.VCenter()}
                                           : CPoint{rcView.HCenter(), rcView.VCenter()};
    obj.DragStart(dc, c.X, c.Y, phcBody, 0);
    obj.DragMouseMove(dc, t.X, t.Y, rcView);
    obj.DragEnd(dc, t.X, t.Y);
    // The move sets a box standing upside down upright, which can take an edge out of reach.
    GetObjBounds(b, obj);
}
