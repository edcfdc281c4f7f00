#pragma once
#include "docmodel/CPoint.h"
#include <QDialog>
#include <array>

class CPlaxDocument;
class CPrintInfo;
class PrinterDriver;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// What the sheet and the partial print dialogs share: the printer list and its paper, the
// count box, the print-offset adjustment, the input check, and the ways out. Each dialog lays
// the controls out, names its own buttons and prints in its own way.
class PrintDialogBase : public QDialog {
public:
    // True after a print or a cancel; false when the user asked for the other print dialog.
    bool Result() const { return m_bResult; }

    QComboBox* cbxPrinterName;
    QLineEdit* txtCount;
    UpDown* spinCount;
    QCheckBox* chkAdjust;
    std::array<QRadioButton*, 2> optHAdjust; // 0 left, 1 right
    QLineEdit* txtHAdjust;
    UpDown* spinHAdjust;
    std::array<QRadioButton*, 2> optVAdjust; // 0 up, 1 down
    QLineEdit* txtVAdjust;
    UpDown* spinVAdjust;
    QPushButton* cmdResetAdjust;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cbxPrinterName_Click();
    void chkAdjust_Click();
    void cmdResetAdjust_Click();
    void spinCount_Change();
    void txtCount_LostFocus();
    void cmdCancel_Click();

    // Checks the printer, the count (with bCheckCount) and, with the adjustment on, the
    // offsets; the first failure is shown and gets the focus.
    bool InputCheck(bool bCheckCount);

protected:
    PrintDialogBase(CPrintInfo& pi, const CPlaxDocument& doc, const PrinterDriver& driver, QWidget* parent);

    // Fills the printer list and chooses the printer of pi, or the first one.
    void LoadPrinters();
    // Shows the adjustment of pi.
    void LoadAdjust();

    QGroupBox* PrinterFrame(QPushButton* cmdProperty);
    QGroupBox* CountFrame(const QString& strCaption, const QString& strUnit);
    QGroupBox* AdjustFrame();

    // The printer's properties dialog; the copies chosen there show in the count box.
    void OpenPrinterProperties();
    // Prints with what the controls hold, stores the adjustment and closes.
    void PrintAndClose();
    // Carries the adjustment over to the other print dialog and closes.
    void SwitchToOtherDialog();

    // Prints the document with pi as the controls have set it; false when nothing was printed.
    virtual bool PrintDoc(const CPoint& ptOffset) = 0;
    // Whether the focus may leave the count box as it stands; shows why not.
    virtual bool txtCount_Validate() { return true; }
    // The count box holds a whole number from 1 to 999; otherwise says so and takes the focus.
    bool CheckCount();

    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CPrintInfo& m_pi;
    const CPlaxDocument& m_doc;

private:
    void EnableAdjust();
    void ReadAdjust();
    bool CheckAdjustBox(QLineEdit* box);

    const PrinterDriver& m_driver;
    bool m_bResult = true;
};
