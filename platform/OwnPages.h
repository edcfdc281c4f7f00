#pragma once
#include <chrono>
#include <cstddef>

// Memory of pages of its own, for bitmaps large enough that the heap would hold on to them once
// freed: what is given back goes back to the system. The pages given back last are kept a short
// while for the next bitmap of their length, which takes them as they are: a label drawn again
// at the same size, one export after another or a library caller's batch of labels would
// otherwise have every page faulted in and zeroed by the kernel anew, which costs several times
// what drawing the label does.

// How long pages given back wait for a bitmap of their length before they go to the system.
inline constexpr std::chrono::milliseconds kOwnPagesKeptFor{1000};

// length bytes of pages of their own, their content whatever they last held; null when the
// system gives none. Pages kept for other lengths go back to the system first.
void* TakeOwnPages(std::size_t length);

// Gives back what TakeOwnPages gave, with the length it was asked for.
void GiveBackOwnPages(void* base, std::size_t length);
