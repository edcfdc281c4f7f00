#pragma once
#include <QDialog>

class CPlaxDocument;
class QLineEdit;
class QPushButton;

// Saves the open document as a template file (".kvt") under a name, the paper model numbers
// it suits and a path the user gives.
class FSaveAsTemplate : public QDialog {
public:
    // Shows the dialog modally for doc; true when the template file was written. Without a
    // document nothing is shown.
    static bool Disp(CPlaxDocument* doc);

    explicit FSaveAsTemplate(CPlaxDocument& doc, QWidget* parent = nullptr);

    void txtFilename_Change();
    void cmdRef_Click();
    void cmdOK_Click();

    QLineEdit* txtSheetNo;
    QLineEdit* txtTemplateName;
    QLineEdit* txtFilename;
    QPushButton* cmdRef;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    bool m_bResult = false;
    // Set while the path in txtFilename was typed: a file that exists there must be confirmed.
    // A path from the file dialog was confirmed there already.
    bool m_bCheckOverwrite = false;

private:
    CPlaxDocument& m_doc;
};
