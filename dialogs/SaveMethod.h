#pragma once
#include <cstdint>

// How the caller of a save prompt is to deal with the open document.
enum SaveMethod : std::int32_t {
    smOverwrite = 0, // save over the document's own file
    smSaveAs = 1,    // save under a name the user chooses
    smDiscard = 2,   // drop the changes
    smCancel = 3,    // abandon the command that asked
};
