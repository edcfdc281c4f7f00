#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

struct CPlaxEnvStg;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// The grid settings: the spacing of the grid lines and the steps by which the arrow keys and
// the mouse move an object, all in whole millimetres (hundredths of a millimetre in
// CPlaxEnvStg).
class FGrid : public QDialog {
public:
    // True after OK, with the three values of env replaced; false, env untouched, otherwise.
    static bool Disp(CPlaxEnvStg& env, QWidget* owner = nullptr);

    explicit FGrid(QWidget* owner = nullptr);
    bool Edit(CPlaxEnvStg& env);

    QLineEdit* txtShowDist;
    UpDown* spinShowDist;
    QLineEdit* txtKeyAmount;
    UpDown* spinKeyAmount;
    QLineEdit* txtMouseAmount;
    UpDown* spinMouseAmount;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    // Whether the box holds a whole number of its range; if not, says so and puts the focus
    // back in the box.
    bool CheckBox(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_bResult = false;
};
