/*
 * Runs the editor's main window in-process and checks its caption, tabs, settings, layout, startup
 * and closing. The fixture supplies an open window, documents written to files, and a list of the
 * message boxes shown; tests of startup or settings build further windows of their own, because
 * settings are read during construction. Modal dialogs block the call that opens them, so each
 * answer is queued before that call. The font table, digit pictures, stored settings and current
 * folder are shared by the process, so tests that disturb the font table, the digit pictures or
 * the current folder put them back before the next test needs them.
 */
#include "EditorFixture.h"
#include "platform/CPrintInfo.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FStartup.h"
#include "dialogs/WhenModal.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/MMain.h"
#include "docmodel/MRUDir.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include "platform/KeyState.h"
#include "support/FileDialogRecorder.h"
#include "support/SecondFoundry.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

namespace {

using FMainFrame = EditorFixture;

// The trailing space belongs to the caption: with a document attached, "- " and its display name
// follow directly, and without one the title still ends in the space.
const QString kBareCaption = QStringLiteral("ペルカ２ Ver.4.1 ");

// Answers the save prompt the next time it is shown: the option at lMethod and OK, or Cancel.
void AnswerSavePrompt(std::int32_t lMethod)
{
    // A zero timer fires as soon as an event loop runs, which is meant to be the prompt's own
    // loop. Queue it directly before the action that shows the prompt: if events are processed
    // earlier, it fires with no dialog up and the answer is used up.
    QTimer::singleShot(0, [lMethod] {
        auto* dlg = dynamic_cast<FQuerySaveChange*>(QApplication::activeModalWidget());
        // A fatal assertion here leaves just the lambda, so the test that queued the answer
        // carries on after the failure.
        ASSERT_NE(dlg, nullptr);
        // Cancel is a button and not one of the options, so it is handled before lMethod is used
        // as an index into optMethod.
        if (lMethod == smCancel) {
            dlg->cmdCancel->click();
            return;
        }
        dlg->optMethod[size_t(lMethod)]->setChecked(true);
        dlg->cmdOK->click();
    });
}

} // namespace

TEST_F(FMainFrame, AttachingAndDetachingSetCaptionPaperNameAndPanes)
{
    Attach(MakeDocument());
    EXPECT_TRUE(window->HasDocument());
    EXPECT_EQ(window->windowTitle(), kBareCaption + QStringLiteral("- ") + window->m_doc->GetDispFilename());
    EXPECT_EQ(window->lblPaperName->text(), window->m_doc->PaperName());
    EXPECT_EQ(window->wndTab->currentIndex(), 0);
    EXPECT_TRUE(window->m_bAutoZoom);

    // Puts something into several panes first, so the checks after closing show that the values
    // were cleared and not merely empty from the start.
    window->txtBCMaker->setText(QStringLiteral("4512345"));
    window->chkTXBold->setChecked(true);
    window->cbxTXFontSize->setEditText(QStringLiteral("12"));
    window->optTXDir[1]->setChecked(true);
    window->CloseDocument();
    EXPECT_FALSE(window->HasDocument());
    EXPECT_EQ(window->windowTitle(), kBareCaption);
    EXPECT_TRUE(window->lblPaperName->text().isEmpty());
    EXPECT_TRUE(window->txtBCMaker->text().isEmpty());
    EXPECT_FALSE(window->chkTXBold->isChecked());
    EXPECT_TRUE(window->cbxTXFontSize->currentText().isEmpty());
    // An exclusive radio group normally keeps one button checked, so finding both off shows that
    // closing clears the pair deliberately.
    EXPECT_FALSE(window->optTXDir[0]->isChecked());
    EXPECT_FALSE(window->optTXDir[1]->isChecked());
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainFrame, WindowIsBuiltAsTheMenusAndTabsName)
{
    EXPECT_FALSE(window->IDM_FILE_SAVETMPL->isVisible());
    EXPECT_EQ(window->IDM_FILE_NEW->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(window->IDM_EDIT_DEL->shortcut(), QKeySequence(Qt::Key_Delete));

    const QList<QAction*> buttons = window->tbMain->actions();
    ASSERT_EQ(buttons.size(), 18);
    // These positions count from one, so 4 looks at buttons[3]. The two checks after the loop
    // count from zero: buttons[15] is the sixteenth action, and buttons[17] is the last one, right
    // after the separator at position 17.
    for (const int position : {4, 6, 11, 13, 17})
        EXPECT_TRUE(buttons[position - 1]->isSeparator()) << position;
    EXPECT_EQ(buttons[15]->objectName(), QStringLiteral("AutoZoom"));
    EXPECT_EQ(buttons[17]->toolTip(), QStringLiteral("用紙変更"));

    const QStringList captions{QStringLiteral("文字"), QStringLiteral("線・図形"), QStringLiteral("画像"),
                               QStringLiteral("バーコード"), QStringLiteral("QRコード")};
    // Fatal on purpose: the loop below indexes tabs, captions and panes up to 4, and a shorter
    // strip would take it out of range.
    ASSERT_EQ(window->wndTab->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window->wndTab->tabText(i), captions[i]);
        EXPECT_EQ(FMain::LayerTabAt(i)->Tag, i);
        EXPECT_EQ(window->m_frPanes[size_t(i)]->isVisible(), i == 0) << "only the text pane shows at first";
    }
    // 280 is the fixed width of the strip that LayoutFollowsTheClientArea checks; a wider hint
    // would mean that the tabs do not all fit.
    EXPECT_LE(window->wndTab->sizeHint().width(), 280) << "every tab fits the strip";
    EXPECT_EQ(window->cbxTXFontSize->lineEdit()->maxLength(), 3);
    EXPECT_EQ(window->cbxTXRot->lineEdit()->maxLength(), 4);
    EXPECT_EQ(window->cbxIMRot->lineEdit()->maxLength(), 4);
    EXPECT_EQ(window->cbxTXFontName->count(), int(g_Fonts.size()));
    EXPECT_EQ(window->cbxTXFontName->currentIndex(), -1) << "no face shows before a text box is selected";
}

TEST_F(FMainFrame, TheFontListNamesAFamilyOfSeveralFoundriesOnceAsDocumentsStoreIt)
{
    {
        // The inner block ends the life of foundries before the font table is filled again at the
        // end. Without that last fill, later tests would work from a table built while the second
        // foundry was present.
        const SecondFoundry foundries;
        FillFontTable();
        // The combo box is filled while a window is built, so a window made after FillFontTable is
        // needed; the fixture's window still has the earlier list.
        FMain loaded;
        QStringList listed;
        for (int i = 0; i < loaded.cbxTXFontName->count(); ++i)
            listed.append(loaded.cbxTXFontName->itemText(i));
        EXPECT_EQ(listed.count(QStringLiteral("DejaVu Sans")), 1);
        // Qt tells equal families of different foundries apart by adding the foundry in brackets,
        // as in "Name [Foundry]". A bracket in the list would offer a name that differs from the
        // one documents store.
        EXPECT_TRUE(listed.filter(QStringLiteral("[")).isEmpty()) << listed.join(u',').toStdString();
    }
    FillFontTable();
}

TEST_F(FMainFrame, SelectLayerTabFindsTheTabByNumber)
{
    const struct {
        std::int32_t lTab;
        int index;
        // The tab numbers are not positions: 2, 3 and 4 come first in the strip, then 0 and 1. No
        // tab has the number 7 or -1, and index 2 is also where the row for 4 has just left the
        // strip, so moving these rows could change what they show.
        bool bTextPane;
    } rows[] = {{0, 3, false}, {1, 4, false}, {2, 0, true}, {3, 1, false}, {4, 2, false}, {7, 2, false}, {-1, 2, false}};
    for (const auto& row : rows) {
        window->SelectLayerTab(row.lTab);
        EXPECT_EQ(window->wndTab->currentIndex(), row.index) << row.lTab;
        // Panes are indexed by the Tag of the tab and not by the number passed in. For lTab 2 the
        // strip goes to index 0, whose Tag is 0, so pane 0 is the one that must show.
        const int tag = FMain::LayerTabAt(row.index)->Tag;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(window->m_frPanes[size_t(i)]->isVisible(), i == tag) << row.lTab << " pane " << i;
    }
}

TEST_F(FMainFrame, ChangingTabsSelectsButNeverMarksTheDocumentChanged)
{
    Attach(MakeDocument(5000, 3000, [](CPlaxDocument& doc) { doc.AddObject(PlacedRect(-1000, 1000, 800, 600)); }));
    // Both states are needed: starting from false catches a tab change that sets the flag, and
    // starting from true catches one that clears it.
    for (const bool bDirty : {false, true}) {
        // Goes back to the text tab before setting the flag, so that selecting tab 3 is a real
        // change in the second pass too and runs the selection again.
        window->SelectLayerTab(2);
        window->m_doc->SetDirty(bDirty);
        window->SelectLayerTab(3);
        ASSERT_NE(window->m_objSelected, nullptr) << bDirty;
        EXPECT_EQ(window->m_objSelected->ObjectType(), potRect);
        EXPECT_EQ(window->m_doc->Dirty(), bDirty);

        // The document holds just a rectangle, so the picture tab finds nothing to select and must
        // also drop the rectangle selected a moment ago.
        window->SelectLayerTab(4);
        EXPECT_EQ(window->m_objSelected, nullptr) << "no picture to select";
        EXPECT_EQ(window->m_doc->Dirty(), bDirty);
    }
}

TEST_F(FMainFrame, ATabWhoseRememberedObjectWasDeletedOffersTheFirstOneLeft)
{
    Attach(MakeDocument(5000, 3000, [](CPlaxDocument& doc) {
        doc.AddObject(PlacedRect(-1000, 1000, 800, 600));
        doc.AddObject(PlacedRect(500, 1000, 800, 600));
    }));
    window->SelectLayerTab(3);
    // Holding a shared pointer keeps the removed object alive, so its address cannot be reused and
    // the later comparison with the remaining object is meaningful.
    const std::shared_ptr<CPlaxObject> deleted = window->m_objSelected;
    ASSERT_NE(deleted, nullptr);
    // The selection is dropped before the object is deleted, but the window may still remember it
    // as the last one selected on this tab. That remembered entry is what the test is about.
    window->ClearSelection(false);
    window->m_doc->PlaxDeleteObject(deleted);
    // First and last being the same object shows that no second one is left on the layer, so there
    // is just one right answer below.
    ASSERT_EQ(window->m_doc->PlaxGetFirstObjectOfLayer(3, potLine), window->m_doc->PlaxGetLastObjectOfLayer(3, potLine));
    const auto left = window->m_doc->PlaxGetFirstObjectOfLayer(3, potLine);
    ASSERT_NE(left, deleted);

    // Choosing an object happens when a tab is entered, so the test has to leave tab 3 and come
    // back.
    window->SelectLayerTab(2);
    window->SelectLayerTab(3);
    EXPECT_EQ(window->m_objSelected, left);
    // The remembered entry must be replaced as well, or the next visit to the tab would start from
    // the deleted object again.
    EXPECT_EQ(window->m_objLastSel[3], left);
}

TEST_F(FMainFrame, GridSettingsAreReadWithinTheirLimits)
{
    // Numbers outside the range move to the nearer limit: a grid of 50 becomes 100 and 20000
    // becomes 10000. Text that is no number and values too large for 32 bits give the lower limit,
    // not the default. MouseMove shows the difference: 99999999999 is read as 100, while a missing
    // setting gives 500.
    const struct {
        const char* key;
        const char* value;
        std::int32_t CPlaxEnvStg::*field;
        std::int32_t expected;
    } rows[] = {
        {"GridSize", "50", &CPlaxEnvStg::GridSize, 100},
        {"GridSize", "20000", &CPlaxEnvStg::GridSize, 10000},
        {"GridSize", "2500", &CPlaxEnvStg::GridSize, 2500},
        {"KeyMove", "5000", &CPlaxEnvStg::KeyMoveAmount, 1000},
        {"KeyMove", "many", &CPlaxEnvStg::KeyMoveAmount, 100},
        {"MouseMove", "99999999999", &CPlaxEnvStg::MouseMoveAmount, 100},
        {"MouseMove", "-3", &CPlaxEnvStg::MouseMoveAmount, 100},
    };
    for (const auto& row : rows) {
        SaveSetting(QStringLiteral("Grid"), QString::fromLatin1(row.key), QString::fromLatin1(row.value));
        FMain loaded;
        // The pointer to member lets each row name the field it is about, so one loop covers the
        // three settings.
        EXPECT_EQ(loaded.m_envStg.*row.field, row.expected) << row.key << "=" << row.value;
    }

    // The rows above leave their last values stored. They must go before the next window is built,
    // because the defaults apply when a setting is absent.
    DeleteSetting(QStringLiteral("Grid"), QStringLiteral("GridSize"));
    DeleteSetting(QStringLiteral("Grid"), QStringLiteral("KeyMove"));
    DeleteSetting(QStringLiteral("Grid"), QStringLiteral("MouseMove"));
    FMain fresh;
    EXPECT_EQ(fresh.m_envStg.GridSize, 1000);
    EXPECT_EQ(fresh.m_envStg.KeyMoveAmount, 100);
    EXPECT_EQ(fresh.m_envStg.MouseMoveAmount, 500);
}

TEST_F(FMainFrame, GridFlagsAreOnOnlyForOne)
{
    for (const char* value : {"1", "yes", "0", "True"}) {
        SaveSetting(QStringLiteral("Grid"), QStringLiteral("ShowGrid"), QString::fromLatin1(value));
        SaveSetting(QStringLiteral("Grid"), QStringLiteral("FitToGrid"), QString::fromLatin1(value));
        FMain loaded;
        // Only the exact text "1" turns a flag on; "yes" and "True" count as off just like "0".
        // The stored flag and the check mark of the menu item are compared separately because they
        // could drift apart.
        const bool bOn = QByteArray(value) == "1";
        EXPECT_EQ(loaded.m_envStg.ShowGrid, bOn) << value;
        EXPECT_EQ(loaded.m_envStg.FitToGrid, bOn) << value;
        EXPECT_EQ(loaded.IDM_GRID_SHOW->isChecked(), bOn) << value;
        EXPECT_EQ(loaded.IDM_GRID_FIT->isChecked(), bOn) << value;
    }
}

TEST_F(FMainFrame, CommandLineFilesThatCannotBeOpenedLeaveAnEmptyEditor)
{
    // Saves a real template, so the refusal comes from what the file is and not from damage. The
    // second file has the extension of a document but plain text inside.
    const QString strTemplate = DirPath(QStringLiteral("sheet.kvt"));
    CPlaxDocument made;
    made.ResetContent();
    ASSERT_TRUE(made.SaveAsTemplate(strTemplate));
    const QString strForeign = DirPath(QStringLiteral("notes.kvd"));
    QFile foreign(strForeign);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("just some text");
    foreign.close();

    const struct {
        QString strPath;
        QString strMessage;
    } rows[] = {
        {strTemplate, QStringLiteral("\"") + strTemplate
                          + QStringLiteral("\"はテンプレートファイルです。テンプレートファイルを直接開くことはできません。")},
        {strForeign, QStringLiteral("\"") + strForeign + QStringLiteral("\"は、ペルカ２のファイルではありません。")},
        {DirPath(QStringLiteral("missing.kvd")), QString()},
    };
    for (const auto& row : rows) {
        // The recorder keeps adding boxes during a test, so it is emptied for each row; otherwise
        // the count of one would fail from the second message on.
        boxes.Boxes.clear();
        FMain started;
        started.Disp(row.strPath);
        EXPECT_FALSE(started.HasDocument()) << row.strPath.toStdString();
        EXPECT_EQ(started.windowTitle(), kBareCaption);
        EXPECT_TRUE(started.isVisible());
        // An empty message in the table means that nothing may be reported: a missing file leaves
        // the editor empty without a box.
        if (row.strMessage.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes.size(), 1) << row.strPath.toStdString();
        EXPECT_EQ(boxes.Boxes[0].strText, row.strMessage);
        EXPECT_EQ(boxes.Boxes[0].strTitle, QStringLiteral("ペルカ２"));
        EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    }
}

TEST_F(FMainFrame, CommandLineDocumentIsOpenedUnchangedOnTheTextTab)
{
    const auto doc = MakeDocument();
    const QString strPath = doc->Filename();
    FMain started;
    started.Disp(strPath);
    ASSERT_TRUE(started.HasDocument());
    EXPECT_EQ(started.m_doc->Filename(), strPath);
    EXPECT_FALSE(started.m_doc->Dirty());
    EXPECT_FALSE(started.m_bLoading);
    EXPECT_EQ(started.wndTab->currentIndex(), 0);
    // The document takes over the grid size of the editor's settings when it is opened, and the
    // check two lines further on that it is unchanged would be of little use if this marked it
    // dirty.
    EXPECT_EQ(started.m_doc->GridSize(), started.m_envStg.GridSize);
    EXPECT_EQ(started.m_printInfo->Copies(), 1);
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), QString()), QFileInfo(strPath).absolutePath());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainFrame, ADocumentNamedRelativelyOnTheCommandLineIsRecordedByItsFullPath)
{
    const QString strPath = MakeDocument()->Filename();
    const QFileInfo file(strPath);
    // The current folder belongs to the whole process. The guard stores it before the change and
    // restores it even when a fatal assertion leaves the test early.
    const auto restore = qScopeGuard([strWasCurrent = QDir::currentPath()] { QDir::setCurrent(strWasCurrent); });
    ASSERT_TRUE(QDir::setCurrent(file.absolutePath()));
    FMain started;
    // The list has the form of a command line: program name first, then the bare file name. Main
    // passes the argument on to the callback, and a missing one becomes an empty string, which
    // makes Disp show the startup screen.
    Main([] {}, [&started](const std::optional<QString>& strArg) { started.Disp(strArg.value_or(QString())); },
         {QStringLiteral("Tovane2"), file.fileName()});
    // The program may be in another folder later; the paths it keeps must still lead to the file.
    ASSERT_TRUE(QDir(file.absolutePath()).mkdir(QStringLiteral("elsewhere")));
    // A path kept in relative form would now lead into this folder, so the save below would miss
    // the original file.
    ASSERT_TRUE(QDir::setCurrent(DirPath(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(started.HasDocument());
    EXPECT_EQ(started.m_doc->Filename(), strPath);
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), QString()), file.absolutePath());
    started.m_doc->SetSheetname(QStringLiteral("changed"));
    started.SetDirty(true, false);
    started.IDM_FILE_SAVE->trigger();
    // Compares the whole list, so a second entry for the same file, for example under its relative
    // name, would fail as well.
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")), (QList<QPair<QString, QString>>{{QStringLiteral("1"), strPath}}));
    // Reads the file again into a separate document, which shows that the change reached the disk
    // at the original path and not just the object in memory.
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(strPath));
    EXPECT_EQ(back.Sheetname(), QStringLiteral("changed"));
}

TEST_F(FMainFrame, WithoutAPathTheStartupScreenSaysWhatTheEditorBeginsWith)
{
    const QString strTemplate = DirPath(QStringLiteral("sheet.kvt"));
    CPlaxDocument made;
    made.ResetContent();
    made.SetPaperWidth(21000);
    made.SetPaperHeight(29700);
    made.SetCellWidth(5000);
    made.SetCellHeight(3000);
    made.SetCellCountH(1);
    made.SetCellCountV(1);
    ASSERT_TRUE(made.SaveAsTemplate(strTemplate));
    const QString strDamaged = DirPath(QStringLiteral("damaged.kvt"));
    ASSERT_TRUE(QFile::copy(strTemplate, strDamaged));
    QFile damaged(strDamaged);
    // ReadWrite keeps the existing content, whereas WriteOnly would empty the file on opening.
    // Cutting it to 40 bytes then leaves the start of a real template with the rest gone.
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.resize(40));
    damaged.close();

    const struct {
        const char* name;
        QString strChosen; // empty: the screen is cancelled
        bool bAttached;
        bool bReported;
    } rows[] = {
        {"a new document from the template", strTemplate, true, false},
        {"nothing chosen", QString(), false, false},
        {"a template that cannot be read", strDamaged, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.Boxes.clear();
        const QString strChosen = row.strChosen;
        // Has to be set up before Disp, which does not return until the startup screen is closed.
        // The choice is captured by value, so the handler does not depend on the row.
        WhenModal<FStartup>([strChosen](FStartup& dlg) {
            if (strChosen.isEmpty())
                dlg.cmdCancel->click();
            else
                dlg.UNew_TemplateSelected(strChosen);
        });
        FMain started;
        started.Disp(QString());
        EXPECT_TRUE(started.isVisible());
        EXPECT_FALSE(started.m_bLoading);
        ASSERT_EQ(started.HasDocument(), row.bAttached);
        if (row.bAttached) {
            // A document made from a template counts as new and unchanged: it has not been saved
            // under a name of its own, yet closing it at once has nothing to ask about.
            EXPECT_TRUE(started.m_doc->IsNewFile());
            EXPECT_FALSE(started.m_doc->Dirty());
            EXPECT_EQ(started.wndTab->currentIndex(), 0);
            EXPECT_TRUE(started.m_bAutoZoom);
        } else {
            EXPECT_EQ(started.windowTitle(), kBareCaption);
        }
        ASSERT_EQ(boxes.Boxes.size(), row.bReported ? 1 : 0);
        if (row.bReported) {
            // Gets the expected text by letting a separate document fail on the same template, so
            // the test follows the wording of the error instead of repeating it.
            CPlaxDocument refused;
            ASSERT_FALSE(refused.CreateFromTemplate(row.strChosen));
            EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
            EXPECT_EQ(boxes.Boxes[0].strText, refused.ErrMsg());
        }
    }
}

TEST_F(FMainFrame, DamagedCommandLineDocumentIsReportedAndNotAttached)
{
    const QString strPath = MakeDocument()->Filename();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Half the file still begins like a real document, so it must be reported as damaged; the
    // plain text file in the earlier test gets a different message.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();

    FMain started;
    started.Disp(strPath);
    EXPECT_FALSE(started.HasDocument());
    EXPECT_FALSE(started.m_bLoading);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(boxes.Boxes[0].strTitle, QStringLiteral("ペルカ２"));
    EXPECT_EQ(boxes.Boxes[0].strText, CPlaxDocument::CorruptFileMessage());
}

TEST_F(FMainFrame, PictureListNamesThePicturesInLayerOrder)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString strFile = DirPath(QStringLiteral("blue.bmp"));
    // The picture goes through a file because ReplaceImage is given a path.
    ASSERT_TRUE(picture.save(strFile));
    const auto doc = MakeDocument(5000, 3000, [&](CPlaxDocument& made) {
        for (const QString& strName : {QStringLiteral("ロゴ"), QStringLiteral("地図")}) {
            auto image = std::make_shared<CPlaxImageObject>();
            ASSERT_TRUE(image->ReplaceImage(strFile));
            image->SetImgName(strName);
            made.AddObject(image);
        }
        // Layer 3 holds shapes as well as pictures. The rectangle must not appear in the list,
        // which is why the count below stays at two.
        made.AddObject(PlacedRect(0, 0, 100, 100));
    });
    Attach(doc);

    ASSERT_EQ(window->lbxIMName->count(), 2);
    const auto layer = doc->GetLayer(3);
    auto obj = layer->PlaxGetFirstObject(potImage);
    // Walks the layer and the list side by side, moving on from picture to picture, so a
    // difference in order shows up as a wrong name or number.
    for (int i = 0; i < 2; ++i, obj = layer->PlaxGetNextObject(obj.get(), potImage)) {
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(window->lbxIMName->item(i)->text(), dynamic_cast<CPlaxImageObject&>(*obj).ImgName());
        // The row carries the number of its object, which identifies the picture even if two share
        // a name.
        EXPECT_EQ(window->lbxIMName->item(i)->data(Qt::UserRole).toInt(), obj->ObjectId());
    }
    window->CloseDocument();
    EXPECT_EQ(window->lbxIMName->count(), 0);
}

TEST_F(FMainFrame, ClosingTheDocumentInFixedZoomHidesTheScrollBars)
{
    Attach(MakeDocument());
    // A fixed zoom brings up the scroll bars. The next line insists on that, since hidden bars
    // after closing would prove nothing if they had never been shown.
    window->SetZoom(2.0);
    ASSERT_TRUE(window->scrDrawH->isVisible());
    window->CloseDocument();
    EXPECT_FALSE(window->scrDrawH->isVisible());
    EXPECT_FALSE(window->scrDrawV->isVisible());
    // With the bars gone, the drawing area must take back the space they used and fill its parent
    // from the corner.
    EXPECT_EQ(window->wndDraw->geometry(), QRect(QPoint(0, 0), window->wndDrawBack->size()));
}

TEST_F(FMainFrame, FacesTheFontListLacksAreReplacedWithTwoWarnings)
{
    ASSERT_FALSE(g_Fonts.empty());
    // A face the system has but the list does not offer stands for one the program cannot use.
    const QString strInstalled = g_Fonts.front().FontName;
    // The system still has this face after the row is removed, so the replacement has to go by the
    // list and not by what is installed.
    window->cbxTXFontName->removeItem(0);
    std::vector<std::shared_ptr<CPlaxTextObject>> texts;
    const auto doc = MakeDocument(5000, 3000, [&](CPlaxDocument& made) {
        // Three objects with two faces: the repeated name checks that a missing face is reported
        // once and not once for each object using it.
        for (const QString& strFace : {strInstalled, QStringLiteral("Nowhere Mincho"), QStringLiteral("Nowhere Mincho")}) {
            auto text = std::make_shared<CPlaxTextObject>();
            text->SetFontName(strFace);
            made.AddObject(text);
        }
    });
    Attach(doc);

    // The first box names the face the system lacks and leaves out the installed one; the second
    // is the general notice. The installed face is still replaced, because the list does not offer
    // it.
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    EXPECT_EQ(boxes.Boxes[0].strText.count(QStringLiteral("Nowhere Mincho")), 1);
    EXPECT_FALSE(boxes.Boxes[0].strText.contains(strInstalled));
    EXPECT_EQ(boxes.Boxes[1].strText, QStringLiteral("ペルカ２では対応していないフォントが使用されています。MS UI Gothicに置き換えます。"));
    const auto layer = doc->GetLayer(2);
    for (auto obj = layer->PlaxGetFirstObject(potText); obj; obj = layer->PlaxGetNextObject(obj.get(), potText))
        EXPECT_EQ(dynamic_cast<CPlaxTextObject&>(*obj).FontName(), QStringLiteral("MS UI Gothic"));
    // Replacing faces while attaching is not an edit by the user, so it must not lead to a save
    // prompt later.
    EXPECT_FALSE(doc->Dirty());
}

TEST_F(FMainFrame, WindowKeepsItsMinimumSize)
{
    window->resize(300, 500);
    // Lets pending resize and layout events run before the size is read. The limit applies to the
    // whole frame: a width of 300 ends as 480, and further down a height of 200 ends as 360.
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().width(), 480);
    window->resize(600, 200);
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().height(), 360);
}

TEST_F(FMainFrame, LayoutFollowsTheClientArea)
{
    window->resize(900, 640);
    QApplication::processEvents();
    const QRect strip = window->wndTabStrip->geometry();
    EXPECT_EQ(strip.width(), 280);
    // QRect::right() is one less than left plus width, so one is added to get the true edge.
    EXPECT_EQ(strip.right() + 1, window->wndClient->width());
    EXPECT_EQ(strip.height(), window->wndClient->height());
    // The drawing area ends 4 pixels before the strip. In a client area 900 wide, the strip starts
    // at 620 and the drawing area is 616 wide.
    EXPECT_EQ(window->wndDrawBack->width(), strip.left() - 4);
    EXPECT_EQ(window->wndDrawBack->height(), strip.height() - 4);
    // The frame keeps the same margin on the right as on the left, hence twice its x position.
    EXPECT_EQ(window->frTXAdd->width(), window->frText->width() - 2 * window->frTXAdd->x());
    EXPECT_EQ(window->tbTX->width(), window->frTXAdd->width() - 12);
    EXPECT_EQ(window->tbIM->width(), window->tbTX->width());
    EXPECT_EQ(window->frText->width(), window->wndTabClient->width());

    const QWidget* lastButton = window->tbMain->widgetForAction(window->tbMain->actions().last());
    // The strip and the toolbar have different parents, so the strip's left edge is first
    // converted to window coordinates and then made relative to the toolbar.
    const int tabLeft = window->wndTabStrip->mapTo(window.get(), QPoint(0, 0)).x() - window->tbMain->x();
    // The paper name lines up with the tab strip, unless the toolbar buttons reach further; then
    // it starts right after the last one and does not cover it.
    EXPECT_EQ(window->pctPaperName->x(), std::max(tabLeft, lastButton->geometry().right() + 1));
}

TEST_F(FMainFrame, SetDirtyNeedsADocument)
{
    // The tab strip takes the focus with or without a document and a selection.
    window->activateWindow();
    window->wndTab->setFocus();
    ASSERT_TRUE(window->wndTab->hasFocus());
    window->SetDirty(true, true);
    EXPECT_TRUE(window->wndTab->hasFocus()) << "without a document nothing happens";

    Attach(MakeDocument());
    // Sets the starting point again, so the next check does not depend on where attaching left the
    // focus. The second argument of SetDirty is what moves it to the drawing area, whichever way
    // the flag is set.
    window->wndTab->setFocus();
    window->SetDirty(true, false);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_TRUE(window->wndTab->hasFocus());
    window->SetDirty(false, true);
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_TRUE(window->wndDraw->hasFocus());
}

TEST_F(FMainFrame, ClosingAChangedDocumentAsksFirst)
{
    Attach(MakeDocument());
    window->m_doc->SetDirty(true);
    // Leaves a placement half done, with its hint in the status bar, to check that trying to close
    // ends it even when the user then cancels.
    window->m_lMouseMode = mmPlacing;
    window->SetStatusText(QStringLiteral("クリックしてください。"));
    window->showMinimized();

    // Cancel comes first because the window survives it and can be closed again. Each call answers
    // one prompt, so the second close needs its own.
    AnswerSavePrompt(smCancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized()) << "restored before the prompt";
    EXPECT_TRUE(window->HasDocument());
    EXPECT_EQ(window->m_lMouseMode, mmIdle);
    EXPECT_TRUE(window->wndStatusPanel1->text().isEmpty());

    AnswerSavePrompt(smDiscard);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(g_DigitPictures[0], nullptr) << "unloading releases the shared state";
    // Loads the pictures again for the tests that follow, since closing this window released them
    // for the whole process.
    LoadDigitPictures();
}

TEST_F(FMainFrame, ClosingSavesTheChangesAsChosenOrStaysOpen)
{
    const struct {
        const char* name;
        std::int32_t lMethod;
        const char* saveAs; // the name chosen in the file dialog; nullptr: the dialog is cancelled
        bool bClosed;
    } rows[] = {
        {"overwrite", smOverwrite, nullptr, true},
        {"save under a new name", smSaveAs, "renamed.kvd", true},
        {"save as cancelled", smSaveAs, nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FMain closing;
        closing.show();
        const auto doc = MakeDocument();
        closing.SetDocument(doc);
        // Added after the file was written, so the copy on disk has no rectangle. Finding one when
        // the file is read back therefore shows that closing saved it.
        doc->AddObject(PlacedRect(-1000, 1000, 800, 600));
        doc->SetDirty(true);
        FileDialogRecorder dialogs;
        // When no new name is chosen, the original file is the one to read: it must hold the
        // rectangle after an overwrite and must still lack it after a cancelled dialog.
        const QString strSaved = row.saveAs ? DirPath(QString::fromLatin1(row.saveAs)) : doc->Filename();
        if (row.saveAs)
            dialogs.Choose(strSaved);

        AnswerSavePrompt(row.lMethod);
        EXPECT_EQ(closing.close(), row.bClosed);
        EXPECT_EQ(closing.isVisible(), !row.bClosed);
        // The file dialog appears once for saving under a new name, even when it is then
        // cancelled, and not at all for an overwrite.
        EXPECT_EQ(dialogs.Requests.size(), row.lMethod == smSaveAs ? 1 : 0);
        CPlaxDocument saved;
        ASSERT_TRUE(saved.OpenDocument(strSaved));
        EXPECT_EQ(saved.PlaxGetFirstObjectOfLayer(3, potRect) != nullptr, row.bClosed)
            << "saved before closing, or nothing written";
        if (!row.bClosed) {
            EXPECT_TRUE(closing.HasDocument());
            // A cancelled file dialog also cancels the closing, and the document stays marked as
            // changed so the next attempt asks again.
            EXPECT_TRUE(doc->Dirty());
        }
        LoadDigitPictures();
    }
}

TEST_F(FMainFrame, ClosingAnUnchangedDocumentOrFromTheProgramAsksNothing)
{
    Attach(MakeDocument());
    bool bCancel = false;
    // Calls the handler directly to choose the reason for closing. With 0 the unchanged document
    // is what avoids the prompt; with 1 the document is changed, and the reason alone must avoid
    // it.
    window->Form_QueryUnload(bCancel, 0);
    EXPECT_FALSE(bCancel);
    window->m_doc->SetDirty(true);
    window->Form_QueryUnload(bCancel, 1);
    EXPECT_FALSE(bCancel);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A damaged document may hold an object so near the edge of the coordinates that it cannot
// be selected: choosing its tab ends that handler, and the window goes on working.
TEST_F(FMainFrame, AnObjectThatCannotBeSelectedEndsOnlyTheTabChange)
{
    Attach(MakeDocument(5000, 3000, [](CPlaxDocument& doc) {
        // 0x7FFFFE00 plus 0x1F0 is 0x7FFFFFF0, just 15 below the largest signed 32-bit value. The
        // numbers themselves fit, but adding a margin of more than 15 overflows.
        doc.AddObject(PlacedRect(0x7FFFFE00, 0x7FFFFE00, 0x1F0, 0x1F0));
    }));
    EXPECT_NO_THROW(window->wndTab->setCurrentIndex(1));
    // A command after the failed tab change shows that the window still responds: zooming in must
    // turn automatic zoom off as usual.
    EXPECT_NO_THROW(window->IDM_EDIT_ZOOMIN->trigger());
    EXPECT_FALSE(window->m_bAutoZoom);
    EXPECT_NO_THROW(window->wndTab->setCurrentIndex(0));
    EXPECT_EQ(window->wndTab->currentIndex(), 0);
    EXPECT_TRUE(window->HasDocument());
}
