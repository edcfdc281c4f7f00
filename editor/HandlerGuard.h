#pragma once
#include <exception>
#include <utility>

// An error raised inside a window event (an overflow far outside the scroll area, say) ends
// that handler only; it must not unwind through the toolkit's event loop.
template <class Handler>
void RunGuarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception&) {
    }
}
