#pragma once
#include "dialogs/SaveMethodForm.h"

// Asks which of the two ways of saving to use: over the document's file or under a new name.
class FSelSaveMethod : public SaveMethodForm {
public:
    // The prompt stands a little below and to the right of owner's top-left corner (owner: the
    // main window; the active window when none is given).
    static std::int32_t Disp(const CPlaxDocument& doc, QWidget* owner = nullptr);

    explicit FSelSaveMethod(QWidget* owner = nullptr);
    std::int32_t Ask(const CPlaxDocument& doc);
};
