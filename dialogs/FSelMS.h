#pragma once
#include "dialogs/CPlaxMSData.h"
#include <QDialog>
#include <QString>
#include <vector>

class CModelSentence;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// Picks a stock sentence by category. The user category (code 101, "ユーザー登録") takes
// new, changed and deleted sentences; each of these rewrites the user file at once.
class FSelMS : public QDialog {
public:
    // Shows the chooser over the program's two stores, which live for the run; the chosen
    // sentence's text (lines separated by CR LF), or "" when the user cancels.
    static QString Disp(QWidget* parent = nullptr);

    // Re-reads "MSSYS.TXT" from "TextData" of the program's folder into sysStore, and
    // "MSUSR.TXT" into usrStore: the user's own in UserFilesFolder("TextData", UserDataFolder())
    // when it is there, else the program's (a system file that fails to read leaves its store
    // as it was, a user file that fails to read empties its store), names the user category
    // and lists the categories.
    FSelMS(CModelSentence& sysStore, CModelSentence& usrStore, QWidget* parent = nullptr);

    void lbxCategory_Click();
    void lbxSentence_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdNew_Click();
    void cmdMod_Click();
    void cmdDel_Click();

    QListWidget* lbxCategory;
    QListWidget* lbxSentence;
    QPlainTextEdit* txtPreview;
    QPushButton* cmdNew;
    QPushButton* cmdMod;
    QPushButton* cmdDel;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    QString m_strResult;

private:
    void Form_Load();
    void UpdateButtons();
    int FindUserCategoryIndex() const;
    QString GetSelectedSentence() const;
    bool IsUserCategorySelected() const;
    // The selected sentence's index while the user category is selected, else -1; a missing
    // sentence is told with strNoSentence.
    int UserSentenceIndex(const QString& strNoSentence) const;
    // Reads "MSUSR.TXT" into the user store and names the user category in it.
    void ReadUserStore();
    // Writes the user store to the user's own "MSUSR.TXT"; false when that fails or the
    // user's file failed to read.
    bool SaveUserStore();
    // Tells the user that a new, changed or deleted sentence did not reach the user file, and
    // takes the user store back to what the file holds.
    void ReportFailedChange(const QString& strMsg);
    // Selects the user category and lists its sentences anew; false when it is not listed.
    bool RefreshUserCategory();
    // RefreshUserCategory, then selects the sentence lSeq; false when either is missing.
    bool ShowUserSentence(std::int32_t lSeq);

    CModelSentence& m_sysStore;
    CModelSentence& m_usrStore;
    // Where the user store is saved; empty while the user's file failed to read.
    QString m_strUserFile;
    std::vector<CPlaxMSData> m_colShown;
};
