#pragma once
#include "docmodel/CRect2.h"

class CPlaxLayer;
class CPlaxObject;

// The page area that drawing objects cover once turned: an object's box turned by its
// Rotation about the box centre, as left (least x), top (greatest y), right (greatest x) and
// bottom (least y). Overflow errors reach the caller.

// Widens rc to hold other: left to the lesser, top to the greater, right to the greater,
// bottom to the lesser.
void WidenBounds(CRect2& rc, const CRect2& other);

// The turned extent of obj, hidden or not.
void GetObjBounds(CRect2& rc, const CPlaxObject& obj);

// The union of the extents of the layer's visible objects; false, with rc untouched, when
// the layer has none.
bool GetLayerMBR(const CPlaxLayer& layer, CRect2& rc);
