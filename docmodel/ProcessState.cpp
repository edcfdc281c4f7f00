/*
 * Holds the per-thread state of the drawing objects and compares object identity. The pointer code
 * and its handler are per thread too, so a handler hears only of changes made on the thread that
 * installed it.
 */
#include "docmodel/ProcessState.h"
#include "docmodel/CPlaxObject.h"
#include <typeinfo>
#include <utility>

thread_local CSeq g_Seq;
thread_local std::int32_t g_HandleSize = 7;

namespace {
thread_local std::int32_t t_nMousePointer = vbDefault;
thread_local std::function<void(std::int32_t)> t_mousePointerHandler;
} // namespace

bool IsSameObj(const CPlaxObject* obj1, const CPlaxObject* obj2)
{
    if (!obj1 || !obj2)
        return false;
    return typeid(*obj1) == typeid(*obj2) && obj1->ObjectId() == obj2->ObjectId();
}

void SetMousePointer(std::int32_t nCursor)
{
    // Stored before the handler runs, so a handler that calls MousePointer gets the new code.
    t_nMousePointer = nCursor;
    if (t_mousePointerHandler)
        t_mousePointerHandler(nCursor);
}

std::int32_t MousePointer() { return t_nMousePointer; }

void SetMousePointerHandler(std::function<void(std::int32_t)> handler)
{
    t_mousePointerHandler = std::move(handler);
}
