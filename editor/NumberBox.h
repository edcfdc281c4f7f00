#pragma once
#include "editor/PaneBoxEvents.h"
#include <QString>
#include <cstdint>
#include <functional>

class QComboBox;

// An editable combo box of a pane that takes a whole number (a size or an angle).
class NumberBox {
public:
    // What a box's text says.
    enum Reading : std::int32_t {
        nbEmpty,   // nothing but blanks: nothing to commit
        nbRefused, // no number, or a whole part outside the range
        nbValue,   // the whole part lies within the range
    };

    // Connects box for as long as it lives: a list entry chosen, or Enter, runs click; any
    // change of its text, typed or set, runs change; its focus and typed characters go to on
    // (Enter goes no further than click). What is typed is never completed from the list.
    static void Attach(QComboBox* box, std::function<void()> click, std::function<void()> change,
                       PaneBoxEvents::Handlers on);
    // n = the largest whole number not above the number strText holds, when that lies within
    // lMin to lMax.
    static Reading ReadWhole(const QString& strText, std::int32_t lMin, std::int32_t lMax, std::int32_t& n);
};
