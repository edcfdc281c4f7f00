/*
 * Runs a two-step choice inside one USelTmpl: first a category, then a template. The
 * CategorySelected signal switches to the templates and reveals the back and OK buttons; the back
 * button reverses both. A TemplateSelected signal takes the same route as OK, which stores path
 * and result before closing, and Disp then passes them to its caller.
 */
#include "dialogs/FNew.h"
#include "dialogs/USelTmpl.h"
#include "dialogs/UiFont.h"
#include "docmodel/ShowMsg.h"
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr std::int16_t kChoiceNone = 0;
constexpr std::int16_t kChoiceFromTemplate = 3;

} // namespace

std::int16_t FNew::Disp(QString& strFilename, bool bNew)
{
    FNew dlg(bNew);
    dlg.exec();
    if (dlg.Result() != kChoiceNone)
        strFilename = dlg.Filename();
    return dlg.Result();
}

FNew::FNew(bool bNew, QWidget* owner)
    : QDialog(owner),
      UNew(new USelTmpl(this)),
      cmdShowCat(new QPushButton(QStringLiteral("≪ カテゴリ選択に戻る"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("キャンセル"), this))
{
    setWindowTitle(bNew ? QStringLiteral("新規作成") : QStringLiteral("用紙変更"));
    setFont(UiFont());
    setFixedSize(712, 319);
    UNew->move(6, 6);
    cmdShowCat->setGeometry(12, 284, 130, 26);
    cmdOK->setGeometry(522, 284, 84, 26);
    cmdOK->setDefault(true);
    cmdCancel->setGeometry(612, 284, 84, 26);

    connect(UNew, &USelTmpl::CategorySelected, this, &FNew::UNew_CategorySelected);
    connect(UNew, &USelTmpl::TemplateSelected, this, &FNew::UNew_TemplateSelected);
    connect(cmdShowCat, &QPushButton::clicked, this, &FNew::cmdShowCat_Click);
    connect(cmdOK, &QPushButton::clicked, this, &FNew::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FNew::cmdCancel_Click);

    UNew->UpdateCategoryList();
    UNew->ShowCategory();
    // The buttons must follow the view: ShowCategory goes with false and ShowTemplate with true,
    // here and in the handlers below.
    ShowTemplateButtons(false);
}

void FNew::ShowTemplateButtons(bool bShow)
{
    cmdShowCat->setVisible(bShow);
    cmdOK->setVisible(bShow);
}

void FNew::UNew_CategorySelected()
{
    UNew->ShowTemplate();
    ShowTemplateButtons(true);
}

void FNew::UNew_TemplateSelected()
{
    cmdOK_Click();
}

void FNew::cmdShowCat_Click()
{
    UNew->ShowCategory();
    ShowTemplateButtons(false);
    // The button just clicked is now hidden, so the focus is placed explicitly instead of being
    // left to Qt.
    UNew->setFocus();
}

void FNew::cmdOK_Click()
{
    const QString strPath = UNew->CurrentTemplate();
    // Without a path the dialog stays open and its result is still 0.
    if (strPath.isEmpty()) {
        ShowMsg(QStringLiteral("テンプレートを選択してください。"), 48);
        return;
    }
    m_strFilename = strPath;
    m_nResult = kChoiceFromTemplate;
    accept();
}

void FNew::cmdCancel_Click()
{
    // The close box bypasses this handler; the result is then still the 0 it started with.
    m_nResult = kChoiceNone;
    m_strFilename.clear();
    reject();
}

// Esc is no way out of this dialog: only the cancel button and the close box are.
void FNew::keyPressEvent(QKeyEvent* event)
{
    // Only Esc without modifiers is swallowed; other keys keep QDialog's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
