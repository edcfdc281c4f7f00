#pragma once
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Edits the text of one stock sentence. Enter starts a new line: neither button answers it.
class FEditMS : public QDialog {
public:
    // Shows the dialog with strSentence (lines separated by CR LF); true after OK, strSentence
    // then holding the new text.
    static bool Disp(QString& strSentence, QWidget* parent = nullptr);

    explicit FEditMS(const QString& strSentence, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Sets lKeyAscii to 0 for an Enter that would bring the text past its 1000 characters.
    void txtInput_KeyPress(int& lKeyAscii);

    // The sentence as the text box holds it, line breaks as CR LF.
    QString InputText() const;

    QPlainTextEdit* txtInput;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QString m_strSentence;
    bool m_bOK = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void txtInput_Change(int lPos, int lAdded);
    // Replaces the characters added at lPos by what the code page holds of them; returns how
    // many characters that leaves.
    int KeepToCodePage(int lPos, int lAdded);
    void LimitLength(int lPos, int lAdded);
};
