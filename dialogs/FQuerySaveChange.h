#pragma once
#include "dialogs/SaveMethodForm.h"

// Asks how a document with unsaved changes is to be dealt with before it would be dropped:
// save over its file, save under a new name, drop the changes, or abandon the command.
class FQuerySaveChange : public SaveMethodForm {
public:
    // owner is the window the prompt is centred over (the active window when none is given).
    static std::int32_t Disp(const CPlaxDocument& doc, QWidget* owner = nullptr);

    explicit FQuerySaveChange(QWidget* owner = nullptr);
    // The question names the document, then the form is shown.
    std::int32_t Ask(const CPlaxDocument& doc);
};
