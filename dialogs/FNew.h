#pragma once
#include <QDialog>
#include <cstdint>

class QPushButton;
class USelTmpl;

// Asks for a template: for a new document ("新規作成") or for a change of paper ("用紙変更").
// It only returns the template's path; the caller opens or applies it.
class FNew : public QDialog {
public:
    // The start choice 3 (a new document from a template) with the template's path in
    // strFilename, or 0 (nothing chosen) with strFilename as it was. Each call starts afresh
    // at the categories.
    static std::int16_t Disp(QString& strFilename, bool bNew);

    explicit FNew(bool bNew, QWidget* owner = nullptr);

    USelTmpl* UNew;
    QPushButton* cmdShowCat;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void UNew_CategorySelected();
    void UNew_TemplateSelected();
    void cmdShowCat_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::int16_t Result() const { return m_nResult; }
    QString Filename() const { return m_strFilename; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowTemplateButtons(bool bShow);

    std::int16_t m_nResult = 0;
    QString m_strFilename;
};
