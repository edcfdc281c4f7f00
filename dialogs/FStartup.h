#pragma once
#include "dialogs/LabelPreview.h"
#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class USelTmpl;

// The screen the editor starts with when it was given no document: a new document from a
// template, or one of the recently saved documents (with a preview) or any other document.
class FStartup : public QDialog {
public:
    // 0 nothing chosen, 2 open the document at strFilename, 3 a new document from the template
    // at strFilename. strFilename is left alone when nothing was chosen.
    static std::int16_t Disp(QString& strFilename);

    explicit FStartup(QWidget* parent = nullptr);

    // Columns of lvMRU.
    enum MRUColumn { colFilename = 0, colDate = 1, colPath = 2 };

    void wndSelTab_Click();
    void UNew_CategorySelected();
    void UNew_TemplateSelected(const QString& strFilename);
    void cmdShowCat_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdOtherFile_Click();
    void lvMRU_ItemClick(QTreeWidgetItem* item);
    void lvMRU_ColumnClick(int column);
    void pctPreview_Paint();

    // The path the item stands for, and the key of its entry in the section "MRU".
    static QString ItemPath(const QTreeWidgetItem* item);
    static QString ItemKey(const QTreeWidgetItem* item);

    QTabBar* wndSelTab;
    USelTmpl* UNew;
    QFrame* frMRU;
    QTreeWidget* lvMRU;
    QLabel* lblPreview;
    QWidget* pctPreview;
    QPushButton* cmdOtherFile;
    QPushButton* cmdShowCat;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // 0 before a page was shown, then 1 templates or 2 recent files.
    int m_nPage = 0;
    std::int16_t m_nResult = 0;
    QString m_strFilename;

private:
    void FillMRUList();
    void Choose(std::int16_t nResult, const QString& strPath);
    // The item's file is there to open; when it is not, offers to drop its entry.
    bool CheckItemFile(QTreeWidgetItem* item);
    // Empties the preview and shows the document of item in it, when there is an item and
    // its file is there and opens; asks nothing.
    void ShowPreview(QTreeWidgetItem* item);

    LabelPreview m_preview;
};
