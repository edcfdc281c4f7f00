/*
 * Drives the template chooser over a small store rebuilt for each test: two categories with
 * templates and one without. The dialog starts with the category tiles, and choosing one leads to
 * its template list, where OK, Enter or a double click accepts. Acceptance gives the result 3 and
 * the template's path, while leaving otherwise gives 0. Some tests go through the blocking
 * FNew::Disp with a callback queued beforehand; others hold the dialog themselves and read Result
 * and Filename.
 */
#include "TemplateStoreFixture.h"
#include "WhenModal.h"
#include "dialogs/FNew.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/USelTmpl.h"
#include "support/MessageBoxRecorder.h"
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void Key(QWidget* widget, int key)
{
    // Sent straight to the widget and handled before sendEvent returns, so callers can check the
    // outcome at once, whichever widget has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class FNewTest : public TemplateStoreFixture {
protected:
    // The tests address the categories by tile index: 0 labels, 1 cards, 2 empty. In the label
    // category, label.kvt is row 0 and other.kvt row 1.
    void SetUp() override
    {
        TemplateStoreFixture::SetUp();
        Folder(QStringLiteral("01_Labels"), QStringLiteral("CatIcon.ico"));
        Folder(QStringLiteral("01_Labels/01_A4"), QStringLiteral("TypeIcon.ico"));
        m_label = Template(QStringLiteral("01_Labels/01_A4/label.kvt"), QStringLiteral("10"), QStringLiteral("label"));
        Template(QStringLiteral("01_Labels/01_A4/other.kvt"), QStringLiteral("20"), QStringLiteral("other"));
        Folder(QStringLiteral("02_Cards"), QStringLiteral("CatIcon.ico"));
        Folder(QStringLiteral("02_Cards/01_Card"), QStringLiteral("TypeIcon.ico"));
        m_card = Template(QStringLiteral("02_Cards/01_Card/card.kvt"), QStringLiteral("30"), QStringLiteral("card"));
        // Has no type folder and hence no template, which is what the test of OK without a
        // selection relies on.
        Folder(QStringLiteral("03_Empty"), QStringLiteral("CatIcon.ico"));
    }

    // Chooses the category with the tile index as a click on its tile does.
    static void PickCategory(FNew& dlg, std::int32_t lIndex)
    {
        // The selection is set before the handler is called, so that the handler meets the new
        // tile.
        dlg.UNew->UCatList->SetCurSel(lIndex);
        dlg.UNew_CategorySelected();
    }

    QString m_label;
    QString m_card;
};

TEST_F(FNewTest, TitleFollowsTheCommand)
{
    for (const bool bNew : {true, false}) {
        QString title;
        WhenModal<FNew>([&title](FNew& dlg) {
            title = dlg.windowTitle();
            dlg.cmdCancel->click();
        });
        // A non-empty starting value makes it visible if a cancelled dialog writes to the path.
        QString path = QStringLiteral("kept");
        EXPECT_EQ(FNew::Disp(path, bNew), 0);
        EXPECT_EQ(path, QStringLiteral("kept"));
        EXPECT_EQ(title, bNew ? QStringLiteral("新規作成") : QStringLiteral("用紙変更"));
    }
}

TEST_F(FNewTest, AnotherCategoryThenOKReturnsItsFirstTemplate)
{
    WhenModal<FNew>([](FNew& dlg) {
        EXPECT_TRUE(dlg.UNew->IsCategoryListVisible());
        // isHidden looks at the button's own state, whereas isVisible would also depend on its
        // parents being shown.
        EXPECT_TRUE(dlg.cmdOK->isHidden());
        EXPECT_TRUE(dlg.cmdShowCat->isHidden());
        PickCategory(dlg, 0);
        EXPECT_FALSE(dlg.cmdOK->isHidden());
        dlg.cmdShowCat->click();
        EXPECT_TRUE(dlg.cmdOK->isHidden());
        EXPECT_TRUE(dlg.UNew->IsCategoryListVisible());
        // No row is chosen by hand after this, so OK returning the card template shows that the
        // list preselects its first entry.
        PickCategory(dlg, 1);
        dlg.cmdOK->click();
    });
    QString path;
    EXPECT_EQ(FNew::Disp(path, true), 3);
    EXPECT_EQ(path, m_card);
}

TEST_F(FNewTest, DoubleClickOnATemplateAcceptsTheSelectedRow)
{
    WhenModal<FNew>([](FNew& dlg) {
        PickCategory(dlg, 0);
        // Row 1 is used because row 0 is preselected and would be returned even if the choice were
        // ignored.
        dlg.UNew->lbxTemplates->setCurrentRow(1);
        emit dlg.UNew->lbxTemplates->itemDoubleClicked(dlg.UNew->lbxTemplates->item(1));
    });
    QString path;
    EXPECT_EQ(FNew::Disp(path, false), 3);
    EXPECT_TRUE(path.endsWith(QStringLiteral("other.kvt")));
}

TEST_F(FNewTest, EnterAcceptsOnlyInTheTemplateStep)
{
    FNew dlg(true);
    dlg.show();
    // No category has been chosen yet, so Enter must neither close the dialog nor set a result.
    Key(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Result(), 0);
    PickCategory(dlg, 0);
    Key(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.Result(), 3);
    EXPECT_EQ(dlg.Filename(), m_label);
}

TEST_F(FNewTest, NoTemplateSelectedKeepsTheDialogOpen)
{
    FNew dlg(true);
    dlg.show();
    // The empty category gives OK nothing to return, so it warns and leaves the result at 0.
    PickCategory(dlg, 2);
    MessageBoxRecorder boxes;
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("テンプレートを選択してください。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Result(), 0);
}

TEST_F(FNewTest, EscAndTheCloseBoxChooseNothing)
{
    FNew dlg(true);
    dlg.show();
    // With a category picked a template is already selected, so the final result of 0 shows that
    // closing does not accept it. Esc does not even close the dialog.
    PickCategory(dlg, 0);
    Key(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.Result(), 0);
}

} // namespace
