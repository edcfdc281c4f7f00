#pragma once
#include "dialogs/PrintDialogBase.h"
#include "platform/PrinterSystem.h"

// File > Print: the label on every cell of the sheet, on as many sheets as asked for.
class FPrintSheet : public PrintDialogBase {
public:
    // Prints the attached document doc with the run's settings pi. True after a print or a
    // cancel, false when the user asked for the partial print dialog.
    static bool Disp(CPrintInfo& pi, const CPlaxDocument& doc);

    FPrintSheet(CPrintInfo& pi, const CPlaxDocument& doc,
                const PrinterDriver& driver = PrinterSystem::Instance(), QWidget* parent = nullptr);

    QPushButton* cmdProperty;
    QPushButton* cmdPart;

    void cmdProperty_Click();
    void cmdOK_Click();
    void cmdPart_Click();

protected:
    bool PrintDoc(const CPoint& ptOffset) override;
    bool txtCount_Validate() override;

private:
    void Form_Load();
};
