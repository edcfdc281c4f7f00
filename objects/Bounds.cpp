/*
 * Measures objects in page coordinates whose y grows upwards, so a box's bottom is its top less
 * its height. A turned object is measured by turning the four corners of its box and taking their
 * extremes, and a layer by joining the extents of its visible objects.
 */
#include "objects/Bounds.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObject.h"
#include "objects/RotationGeometry.h"
#include "platform/Arith.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {

CRect2 Box(const CPlaxObject& obj)
{
    return CRect2{obj.Left(), obj.Top(), ckAdd(obj.Left(), obj.Width()), ckSub(obj.Top(), obj.Height())};
}

CRect2 TurnedExtent(const CPlaxObject& obj)
{
    const CRect2 box = Box(obj);
    std::array<CPoint, 5> p;
    // Slot 0 takes the centre before the call; the turned corners are read back from slots 1 to 4.
    p[0] = RectCentre(box);
    const double a = RotationToRadians(obj.Rotation());
    TurnRectCorners(p, box, std::cos(a), std::sin(a));
    // Seeding with a corner keeps the page origin out of the result.
    CRect2 rc{p[1].X, p[1].Y, p[1].X, p[1].Y};
    for (int i = 2; i <= 4; ++i)
        WidenBounds(rc, CRect2{p[i].X, p[i].Y, p[i].X, p[i].Y});
    return rc;
}

} // namespace

void WidenBounds(CRect2& rc, const CRect2& other)
{
    rc.Left = std::min(rc.Left, other.Left);
    rc.Top = std::max(rc.Top, other.Top);
    rc.Right = std::max(rc.Right, other.Right);
    rc.Bottom = std::min(rc.Bottom, other.Bottom);
}

void GetObjBounds(CRect2& rc, const CPlaxObject& obj) { rc = TurnedExtent(obj); }

bool GetLayerMBR(const CPlaxLayer& layer, CRect2& rc)
{
    bool bFound = false;
    CRect2 mbr;
    for (auto obj = layer.PlaxGetFirstObject(0); obj; obj = layer.PlaxGetNextObject(obj.get(), 0)) {
        if (!obj->Visible())
            continue;
        const CRect2 ext = obj->Rotation() == 0 ? Box(*obj) : TurnedExtent(*obj);
        if (bFound)
            WidenBounds(mbr, ext);
        else
            mbr = ext;
        bFound = true;
    }
    if (bFound)
        rc = mbr;
    return bFound;
}
