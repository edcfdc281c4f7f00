#pragma once
#include "dialogs/LabelPreview.h"
#include "dialogs/TemplateStore.h"
#include <QWidget>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;
class UCatIconList;
class UIconList;

// Picks a template from the template store in two steps: a category from a row of tiles,
// then a paper type and one of its templates, listed by paper model number, with a preview of
// the template's label. The host switches the steps and reads the chosen template's path.
class USelTmpl : public QWidget {
    Q_OBJECT
public:
    explicit USelTmpl(QWidget* parent = nullptr);
    ~USelTmpl() override;

    // The path of the template in the selected row; empty while no row is selected.
    QString CurrentTemplate() const;
    // Lists the paper types of the current category and selects the first.
    void UpdateTemplateList();
    // Reads the category folders into the tiles; no tile is selected.
    void UpdateCategoryList();
    // Shows the category step, selecting the tile of category strDef (without an event).
    void ShowCategory(const QString& strDef = QString());
    // Shows the template step for the selected tile's category; the same category as before
    // keeps its lists, filter and preview.
    void ShowTemplate();
    bool IsCategoryListVisible() const { return m_bCategoryVisible; }

    QWidget* frSelCat;
    QWidget* frSelTmpl;
    UCatIconList* UCatList;
    UIconList* UTmplType;
    QListWidget* lbxTemplates;
    QLineEdit* txtFilter;
    QFrame* pctPreview;
    QTimer* tmrFilter;

signals:
    // A template row was double-clicked.
    void TemplateSelected(const QString& strFilename);
    // A category tile was clicked; strCategory is its folder name.
    void CategorySelected(const QString& strCategory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Handlers of the child controls.
    void UCatList_Click();
    void UTmplType_Click();
    void lbxTemplates_Click(int row);
    void lbxTemplates_DblClick(int row);
    void tmrFilter_Timer();
    void pctPreview_Paint();

private:
    // Shows the rows whose model numbers begin with strFilter; bForce rebuilds the list even
    // when the filter is the one shown.
    void FilterTemplateList(const QString& strFilter, bool bForce);
    // The templates of one paper type, shown unfiltered.
    void SetTemplates(std::vector<TemplateEntry> templates);

    QString m_strCurFolder;
    QString m_strLastFilter;
    std::vector<TemplateEntry> m_templates;
    QString m_strCurCategory;
    bool m_bCategoryVisible = true;
    LabelPreview m_preview;
};
