#pragma once
#include <cstdint>

class CPlaxObject;

// The property pane an object is edited in. The value is the pane frame's number (the Tag of
// its layer tab) and the tab's position in the strip, counted from 0.
enum PaneKind : std::int32_t {
    pkNone = -1, // nothing selected, or several objects
    pkText = 0,
    pkShape = 1,
    pkImage = 2,
    pkBarcode = 3,
    pkQRCode = 4,
};

PaneKind PaneKindOf(const CPlaxObject* obj);

// True for a multi-selection: a collection of objects selected together.
bool IsCollection(const CPlaxObject* obj);
