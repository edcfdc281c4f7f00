#pragma once
#include "docmodel/CSeq.h"
#include "platform/Brush.h"
#include "platform/Pen.h"
#include <cstdint>
#include <functional>

class CPlaxObject;

// State every drawing object shares. The document image library may render on several
// threads, each with its own copy of what changes, as each of its callers expects a program
// of its own.

// Selection handles, drag outlines, the outline of an object being placed, the frames of
// unselected text boxes, the cell outline.
inline constexpr Pen g_hDotPen{PS_DOT, 0, 0x000000};
inline constexpr Pen g_hSelPen{PS_SOLID, 0, 0xFF0000};
inline constexpr Brush g_hSelBrush = Brush::Solid(0xFF0000);
inline constexpr Brush g_hNullBrush = Brush::Hollow();

// Gives every drawing object and multi-selection its ObjectId.
extern thread_local CSeq g_Seq;

// The side of a selection-handle square in document units: 7 pixels at the canvas's
// mapping. The canvas sets it whenever its mapping changes.
extern thread_local std::int32_t g_HandleSize;

// Two references are one object: both set, of the same class, with equal ObjectId.
bool IsSameObj(const CPlaxObject* obj1, const CPlaxObject* obj2);

// Mouse-pointer codes the objects ask for.
enum MousePointerCode : std::int32_t {
    vbDefault = 0,
    vbCrosshair = 2,
    vbHourglass = 11, // the program is busy (reading, writing, printing)
    vbSizeAll = 15, // the four-headed move pointer
};

// The application-wide mouse pointer. The editor installs a handler that shows it; without
// one the code is only remembered (tests read it back).
void SetMousePointer(std::int32_t nCursor);
std::int32_t MousePointer();
void SetMousePointerHandler(std::function<void(std::int32_t)> handler);
