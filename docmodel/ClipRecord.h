#pragma once
#include "docmodel/CPlaxObject.h"
#include "docmodel/CRect2.h"
#include <QByteArray>
#include <memory>

class Dc;

// The record the editor puts on the clipboard for a copied object: its type code and the
// object's record as a document of the current version stores it.

// The object the record describes. The record is whatever the clipboard held, so any fault
// in it (a kind that cannot be pasted, a cut-off or damaged body) gives nothing.
std::shared_ptr<CPlaxObject> ObjectFromClipRecord(const QByteArray& byRecord);

// Moves a pasted object, the way a drag on the canvas moves it, so that its bounds' centre
// comes to lie 2 mm left of and above where it was, or in the middle of rcView when that
// place would leave the view. Bounds out of reach before or after the move raise an overflow
// error, and the object is not to be pasted.
void PlacePastedObject(CPlaxObject& obj, const CRect2& rcView, Dc* dc);
