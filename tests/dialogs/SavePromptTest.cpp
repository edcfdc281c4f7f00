/*
 * Checks the two dialogs that ask how a document is to be saved: FQuerySaveChange, which can also
 * drop the changes, and FSelSaveMethod, which cannot. Both are handled as a SaveMethodForm, with
 * option buttons indexed by the sm constants and an answer that is one of those constants or
 * smCancel. The handler for the open dialog is always set up before Ask or Disp, since these
 * return only when the dialog has been answered.
 */
#include "WhenModal.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FSelSaveMethod.h"
#include "docmodel/CPlaxDocument.h"
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// The two documents differ in having a file: fresh has only a sheet number, while saved has been
// written as label.kvd. The prompts tested below take their names from these, "KV-123" and
// "label".
class SavePromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        fresh.ResetContent();
        fresh.SetSheetAvail(QStringLiteral("KV-123"));
        saved.ResetContent();
        ASSERT_TRUE(saved.SaveDocument(folder.filePath(QStringLiteral("label.kvd")))) << saved.ErrMsg().toStdString();
    }

    QTemporaryDir folder;
    CPlaxDocument fresh;
    CPlaxDocument saved;
};

void DoubleClick(QWidget* w)
{
    const QPointF at(w->width() / 2, w->height() / 2);
    // Sends the double click alone, without the press and release that precede it from a real
    // mouse, so an option is not checked by an earlier click.
    QMouseEvent press(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void PressEsc(QWidget* w)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
}

} // namespace

// Each dialog, for a document with and without a file: whether it may be saved over, and
// what OK answers for the option proposed.
TEST_F(SavePromptTest, ANewDocumentCanOnlyBeSavedUnderANewName)
{
    const auto okAt = [](SaveMethodForm& dlg) {
        // The zero timer fires only once Ask runs its event loop, so okAt has to come before Ask.
        // With the dialog as context, the click is dropped if the dialog goes first.
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.cmdOK->click(); });
    };
    for (const bool bNew : {true, false}) {
        const CPlaxDocument& doc = bNew ? fresh : saved;
        // The option proposed follows from the file: with none there is nothing to overwrite, so
        // OK at once means saving under a new name.
        const std::int32_t lProposed = bNew ? smSaveAs : smOverwrite;
        FQuerySaveChange query;
        okAt(query);
        EXPECT_EQ(query.Ask(doc), lProposed) << bNew;
        EXPECT_EQ(query.optMethod[smOverwrite]->isEnabled(), !bNew);
        FSelSaveMethod select;
        okAt(select);
        EXPECT_EQ(select.Ask(doc), lProposed) << bNew;
        EXPECT_EQ(select.optMethod[smOverwrite]->isEnabled(), !bNew);
    }
}

TEST_F(SavePromptTest, TheQuestionNamesTheDocumentAndOffersToDropTheChanges)
{
    FQuerySaveChange dlg;
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 "));
        ASSERT_EQ(shown.optMethod.size(), 3u);
        EXPECT_EQ(shown.optMethod[smDiscard]->text(), QStringLiteral("保存しない"));
        shown.optMethod[smDiscard]->setChecked(true);
        shown.cmdOK->click();
    });
    EXPECT_EQ(dlg.Ask(saved), smDiscard);
    EXPECT_EQ(dlg.lblPrompt->text(), QStringLiteral("\"label\"は更新されています。保存しますか？"));

    WhenModal<FQuerySaveChange>([](FQuerySaveChange& shown) { shown.cmdOK->click(); });
    FQuerySaveChange::Disp(fresh);
    FQuerySaveChange again;
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& shown) { shown.cmdCancel->click(); });
    // The answer is of no interest here; the dialog is run so that the prompt is filled in for
    // fresh.
    again.Ask(fresh);
    EXPECT_EQ(again.lblPrompt->text(), QStringLiteral("\"新規作成(KV-123)\"は更新されています。保存しますか？"));
}

TEST_F(SavePromptTest, SelectingTheMethodHasItsOwnTitleAndNoDiscard)
{
    FSelSaveMethod dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("保存"));
    EXPECT_EQ(dlg.lblPrompt->text(), QStringLiteral("保存方法を選択してください。"));
    // Overwrite and save as only; there is no button for smDiscard in this dialog.
    ASSERT_EQ(dlg.optMethod.size(), 2u);
    WhenModal<FSelSaveMethod>([](FSelSaveMethod& shown) {
        shown.optMethod[smSaveAs]->setChecked(true);
        shown.cmdOK->click();
    });
    EXPECT_EQ(dlg.Ask(saved), smSaveAs);
}

// Cancel, Esc and the close box all abandon the command, in both dialogs.
TEST_F(SavePromptTest, EveryWayOutButOKAnswersCancel)
{
    // Written against the common base, so that the same three functions serve both dialogs.
    const std::pair<const char*, std::function<void(SaveMethodForm&)>> ways[] = {
        {"cancel", [](SaveMethodForm& d) { d.cmdCancel->click(); }},
        {"esc", [](SaveMethodForm& d) { PressEsc(&d); }},
        {"close box", [](SaveMethodForm& d) { d.close(); }},
    };
    for (const auto& [name, way] : ways) {
        WhenModal<SaveMethodForm>(way);
        EXPECT_EQ(FQuerySaveChange::Disp(saved), smCancel) << name;
        WhenModal<SaveMethodForm>(way);
        EXPECT_EQ(FSelSaveMethod::Disp(saved), smCancel) << name;
    }
}

TEST_F(SavePromptTest, DoubleClickingAnOptionChoosesItAtOnce)
{
    // Nothing presses OK, so Disp returns only because the double click itself confirms.
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& d) { DoubleClick(d.optMethod[smDiscard]); });
    EXPECT_EQ(FQuerySaveChange::Disp(fresh), smDiscard);
    WhenModal<FSelSaveMethod>([](FSelSaveMethod& d) { DoubleClick(d.optMethod[smSaveAs]); });
    EXPECT_EQ(FSelSaveMethod::Disp(saved), smSaveAs);

    // An option that cannot be chosen cannot be confirmed either.
    FQuerySaveChange dlg;
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& d) {
        DoubleClick(d.optMethod[smOverwrite]);
        // The document has no file, so overwriting is disabled; the double click must leave the
        // dialog open, and the cancel below ends it.
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
    EXPECT_EQ(dlg.Ask(fresh), smCancel);
}

TEST_F(SavePromptTest, SelectingTheMethodOpensBelowAndRightOfTheMainWindowsCorner)
{
    QWidget main;
    main.setGeometry(100, 50, 600, 400);
    main.show();
    // Measured rather than taken as (100, 50), since the frame includes the title bar and borders
    // around the geometry set above.
    const QPoint corner = main.frameGeometry().topLeft();
    WhenModal<FSelSaveMethod>([corner](FSelSaveMethod& d) {
        EXPECT_EQ(d.frameGeometry().topLeft(), corner + QPoint(64, 72));
        d.cmdCancel->click();
    });
    FSelSaveMethod::Disp(saved, &main);
}
