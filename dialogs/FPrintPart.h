#pragma once
#include "dialogs/PrintDialogBase.h"
#include "platform/PrinterSystem.h"
#include <cstdint>
#include <vector>

// Printing a run of labels onto a sheet already partly used: from a chosen start cell, on
// further sheets when the run passes the last cell.
class FPrintPart : public PrintDialogBase {
public:
    // Prints a run of the attached document doc with the run's settings pi. True after a
    // print or a cancel, false when the user asked to go back to the sheet print dialog.
    static bool Disp(CPrintInfo& pi, const CPlaxDocument& doc);

    FPrintPart(CPrintInfo& pi, const CPlaxDocument& doc, const PrinterDriver& driver = PrinterSystem::Instance(),
               QWidget* parent = nullptr);

    QPushButton* cmdPrinter;
    // The sheet as it lies in the printer, one button per cell.
    QWidget* pctSheetRect;
    // Button o stands for the cell the run numbers o, counting from 0; its caption is o + 1.
    std::vector<QPushButton*> optStart;
    QPushButton* cmdSheet;

    // The cell the run starts at, counted from 1.
    std::int32_t StartCell() const { return m_lStart; }

    void cmdPrinter_Click();
    void optStart_Click(std::int32_t lIndex);
    void cmdOK_Click();
    void cmdSheet_Click();

protected:
    bool PrintDoc(const CPoint& ptOffset) override;

private:
    void Form_Load();
    void LayoutStartButtons();
    QPushButton* NewStartButton(std::int32_t lIndex);

    std::int32_t m_lStart = 1;
};
