#pragma once
#include "dialogs/SaveMethod.h"
#include <QDialog>
#include <QStringList>
#include <vector>

class CPlaxDocument;
class QLabel;
class QPushButton;
class QRadioButton;

// The form both save prompts share: the question-mark icon, a question, one option for each
// way of saving and OK / Cancel. It saves nothing; it only answers a SaveMethod, whose value
// is the index of the option chosen.
class SaveMethodForm : public QDialog {
public:
    QLabel* picIcon;
    QLabel* lblPrompt;
    std::vector<QRadioButton*> optMethod;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The answer so far: smCancel until OK or a double-clicked option gives another.
    std::int32_t Result() const { return m_lResult; }

protected:
    SaveMethodForm(const QString& strTitle, const QString& strPrompt, const QStringList& captions, QWidget* owner);

    // A document without a file cannot be saved over, so it starts on "save as".
    void SelectDefaultMethod(const CPlaxDocument& doc);
    // Shows the form modally and gives the answer.
    std::int32_t Run();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    std::int32_t m_lResult = smCancel;
};
