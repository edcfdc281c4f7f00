/*
 * Drives the startup dialog through its widgets and slots and checks what it lists, previews, asks
 * and returns. A test usually writes documents into a temporary folder, stores their paths under
 * the "MRU" settings section, and only then builds an FStartup, because the list is filled from
 * the settings at construction. Message boxes and file dialogs are recorded instead of shown, so
 * answers and chosen paths must be set before the action that needs them. The outcome is read from
 * m_nResult and m_strFilename: 0 while nothing is chosen, 2 for a document, 3 for a template.
 */
#include "TemplateStoreFixture.h"
#include "WhenModal.h"
#include "dialogs/FStartup.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/USelTmpl.h"
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxRectObject.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/SysColor.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The question asked about an entry whose file can't be opened as a document. Several tests
// compare against it, so previewing an entry and pressing OK on it must use the same words.
const QString kGone = QStringLiteral("このファイルは削除されたか、移動されているため、開けません。一覧から削除しますか？");

// Gives each test its own folder, settings file and recorders, so recent entries stored by one
// test can't show up in the next.
class FStartupTest : public TemplateStoreFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last. The settings file lies inside the
        // temporary folder, so that folder has to be valid before the path is built.
        TemplateStoreFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        SetSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override
    {
        // The store lets go of the file here, while the folder still exists; the folder is removed
        // later, when the fixture's members are destroyed.
        SetSettingsFile(QString());
        TemplateStoreFixture::TearDown();
    }
    // A document whose label is a rectangle (red unless told) filling the middle of a 60 x 40 mm
    // cell, last modified at the given day of 2024.
    QString Document(const QString& name, int day = 1, std::uint32_t lColor = 0x0000FF) const
    {
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetCellWidth(6000);
        doc.SetCellHeight(4000);
        auto rect = std::make_shared<CPlaxRectObject>();
        rect->SetVisible(true);
        // Lengths are in hundredths of a millimetre, with the origin in the middle of the cell and
        // y running upwards. The rectangle spans -2000 to 2000 across and 1500 down to -1500,
        // which leaves 10 mm of bare cell at the left and right and 5 mm above and below.
        rect->SetLeft(-2000);
        rect->SetTop(1500);
        rect->SetWidth(4000);
        rect->SetHeight(3000);
        // Red is the lowest byte of the colour, so 0x0000FF is red and 0xFF0000 is blue.
        rect->SetBackColor(lColor);
        doc.AddObject(rect);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(doc.SaveDocument(path));
        // The date is set after saving, since the save itself stamps the file with the current
        // time.
        SetModified(path, day);
        return path;
    }
    static void SetModified(const QString& path, int day)
    {
        // ReadWrite opens the file without emptying it; WriteOnly alone would truncate the
        // document whose date is being set. The file time can only be changed while the file is
        // open.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The month is May and the time 09:30 local, so day 20 is listed as "2024/05/20 09:30".
        f.setFileTime(QDateTime(QDate(2024, 5, day), QTime(9, 30)), QFileDevice::FileModificationTime);
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reads one column from the top row to the bottom one, so a single comparison checks both the
    // texts and their order.
    static QStringList Column(const FStartup& dlg, int column)
    {
        QStringList texts;
        for (int i = 0; i < dlg.lvMRU->topLevelItemCount(); ++i)
            texts.append(dlg.lvMRU->topLevelItem(i)->text(column));
        return texts;
    }
    // The dialog starts on the template page, tab 0, so setting tab 1 is a real change and
    // previews the selected item. If that item's file is missing, the question comes up inside
    // this call, and its answer must already be in boxes.Answers.
    static void ShowRecent(FStartup& dlg)
    {
        dlg.show();
        dlg.wndSelTab->setCurrentIndex(1);
    }

    QTemporaryDir dir;
    // Boxes keeps the message boxes raised so far, with text and style; Answers holds the replies
    // to give, 6 for Yes and 7 for No.
    MessageBoxRecorder boxes;
    // Choose sets the path the next file dialog returns. Without it the dialog counts as
    // cancelled. Requests keeps what the caller asked for.
    FileDialogRecorder files;
};

} // namespace

TEST_F(FStartupTest, RecentEntriesAreListedNewestStoredLastWithTitleDateAndFolder)
{
    const QString older = Document(QStringLiteral("older.kvd"), 2);
    const QString newest = Document(QStringLiteral("label.KVD"), 20);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), older);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), newest);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("3"), dir.filePath(QStringLiteral("gone.kvd")));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("4"), QStringLiteral("nofolder.kvd"));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("5"), dir.filePath(QStringLiteral("noextension")));

    FStartup dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 "));
    // Entries 4 and 5 are left out: one has no folder and the other no file extension. The
    // upper-case extension of "label.KVD" is accepted, and a missing file is still listed, with an
    // empty date.
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"gone", "label", "older"}));
    EXPECT_EQ(Column(dlg, FStartup::colDate), QStringList({"", "2024/05/20 09:30", "2024/05/02 09:30"}));
    EXPECT_EQ(Column(dlg, FStartup::colPath), QStringList({dir.path(), dir.path(), dir.path()}));
    EXPECT_EQ(FStartup::ItemKey(dlg.lvMRU->topLevelItem(0)), QStringLiteral("3"));
    // The preselected row is the file modified last, not the top row: "gone" has no date, and the
    // 20th is later than the 2nd.
    ASSERT_NE(dlg.lvMRU->currentItem(), nullptr);
    EXPECT_EQ(dlg.lvMRU->currentItem()->text(FStartup::colFilename), QStringLiteral("label"));

    // The file is opened under the name it was saved with.
    ShowRecent(dlg);
    dlg.cmdOK->click();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(dlg.m_nResult, 2);
    EXPECT_EQ(dlg.m_strFilename, newest);
}

TEST_F(FStartupTest, OverAHundredItemsDropMissingFilesFirstThenTheLastOnes)
{
    const QString present = Document(QStringLiteral("a.kvd"));
    // Stored keys come back in text order; "k000" is listed last.
    for (int i = 0; i < 103; ++i)
        SaveSetting(QStringLiteral("MRU"), QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0')),
                    i == 50 ? dir.filePath(QStringLiteral("gone.kvd")) : present);
    FStartup dlg;
    // Three of the 103 entries have to go. The missing k050 goes first, then the two at the end of
    // the list, k000 and k001, so k102 stays on top and k002 becomes the last row.
    ASSERT_EQ(dlg.lvMRU->topLevelItemCount(), 100);
    EXPECT_EQ(FStartup::ItemKey(dlg.lvMRU->topLevelItem(0)), QStringLiteral("k102"));
    EXPECT_EQ(FStartup::ItemKey(dlg.lvMRU->topLevelItem(99)), QStringLiteral("k002"));
    EXPECT_FALSE(Column(dlg, FStartup::colDate).contains(QString()));
    // Only the list is cut to a hundred; the stored entries all remain.
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")).size(), 103);
}

// Slots are numbered as documents come in, so the list runs from the highest number down
// and, past a hundred, loses the lowest ones, however the settings store orders the keys.
TEST_F(FStartupTest, RecentSlotsAreListedByNumberNewestFirst)
{
    const QString present = Document(QStringLiteral("a.kvd"));
    // With 13 slots text order and number order already differ ("10" sorts before "2"), and with
    // 103 the cut to a hundred applies as well.
    for (const int nSlots : {13, 103}) {
        SCOPED_TRACE(nSlots);
        // Both rounds use the same settings file, so the slots of the first are removed before the
        // second is stored.
        for (const auto& entry : GetAllSettings(QStringLiteral("MRU")))
            DeleteSetting(QStringLiteral("MRU"), entry.first);
        for (int i = 1; i <= nSlots; ++i)
            SaveSetting(QStringLiteral("MRU"), QString::number(i), present);
        FStartup dlg;
        QStringList keys;
        for (int i = 0; i < dlg.lvMRU->topLevelItemCount(); ++i)
            keys.append(FStartup::ItemKey(dlg.lvMRU->topLevelItem(i)));
        QStringList expected;
        // For 13 slots this runs from 13 down to 1. For 103 the bound is 3, so it runs from 103
        // down to 4, a hundred keys.
        for (int i = nSlots; i > std::max(nSlots - 100, 0); --i)
            expected.append(QString::number(i));
        EXPECT_EQ(keys, expected);
    }
}

TEST_F(FStartupTest, WithoutEntriesNothingIsSelectedAndOkAsksForAFile)
{
    FStartup dlg;
    ShowRecent(dlg);
    EXPECT_EQ(dlg.lvMRU->topLevelItemCount(), 0);
    EXPECT_TRUE(dlg.cmdOK->isVisible());
    EXPECT_FALSE(dlg.cmdShowCat->isVisible());
    // With no current item OK has nothing to open, so it asks for a file once and the dialog stays
    // up.
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("ファイルを選択してください。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(FStartupTest, AMissingFileIsOfferedForRemovalWhenPreviewedOrChosen)
{
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), dir.filePath(QStringLiteral("gone1.kvd")));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), dir.filePath(QStringLiteral("gone2.kvd")));
    FStartup dlg;
    // With every file missing the first item is preselected.
    EXPECT_EQ(dlg.lvMRU->currentItem(), dlg.lvMRU->topLevelItem(0));

    // Switching to the page previews the item, which asks; No keeps it.
    boxes.Answers = {7};
    ShowRecent(dlg);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, kGone);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 52);
    EXPECT_EQ(dlg.lvMRU->topLevelItemCount(), 2);

    // OK asks again; Yes drops the entry from the list and the settings, and the screen stays.
    boxes.Answers = {6};
    dlg.cmdOK->click();
    EXPECT_EQ(boxes.Boxes.size(), 2);
    // The preselected top row was "gone2", stored under key 2, so that is the entry removed. The
    // other one keeps its key 1; nothing is renumbered.
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"gone1"}));
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")),
              (QList<QPair<QString, QString>>{{QStringLiteral("1"), dir.filePath(QStringLiteral("gone1.kvd"))}}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_nResult, 0);
}

// A recent entry that names a pipe or a folder is no document: it is listed without a date and
// offered for removal like a missing file, and nothing waits to read it.
TEST_F(FStartupTest, AnEntryThatIsNoFileCountsAsMissing)
{
    const QString pipe = dir.filePath(QStringLiteral("pipe.kvd"));
    // Opening a pipe for reading waits until something opens it for writing, and nothing does
    // here. If the dialog tried to read it, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.kvd"));
    ASSERT_TRUE(QDir().mkdir(folder));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), pipe);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), folder);
    FStartup dlg;
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"folder", "pipe"}));
    EXPECT_EQ(Column(dlg, FStartup::colDate), QStringList({"", ""}));

    // Three answers of No, one for each question: switching to the page, clicking the pipe and
    // pressing OK. Since No keeps the entry, both rows are still there for the later steps.
    boxes.Answers = {7, 7, 7};
    ShowRecent(dlg);
    dlg.lvMRU_ItemClick(dlg.lvMRU->topLevelItem(1));
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 3);
    for (const auto& box : boxes.Boxes)
        EXPECT_EQ(box.strText, kGone);
    EXPECT_EQ(dlg.m_nResult, 0);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(FStartupTest, ThePreviewShowsTheSelectedDocumentAndIsBlankWithoutOne)
{
    const QString path = Document(QStringLiteral("red.kvd"), 2);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), path);
    Write(dir.filePath(QStringLiteral("broken.kvd")), "not a document");
    // Dated a day before red.kvd, so that red.kvd is preselected even though the broken file has
    // the higher key and is listed above it.
    SetModified(dir.filePath(QStringLiteral("broken.kvd")), 1);
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), dir.filePath(QStringLiteral("broken.kvd")));
    FStartup dlg;
    const QPoint centre(dlg.pctPreview->width() / 2, dlg.pctPreview->height() / 2);
    const QColor buttonFace = WindowColor(vbButtonFace);
    // The dialog hasn't been shown yet, and nothing is previewed before the switch to the recent
    // files, even though an item is already selected.
    EXPECT_EQ(dlg.pctPreview->grab().toImage().pixelColor(centre), buttonFace);
    EXPECT_NE(dlg.pctPreview->grab().toImage().pixelColor(0, 0), buttonFace) << "the blank box keeps its outline";

    ShowRecent(dlg);
    const QImage shown = dlg.pctPreview->grab().toImage();
    EXPECT_EQ(shown.pixelColor(centre), QColor(Qt::red));
    // The rectangle covers 40 of the cell's 60 mm, so 90 pixels to the right of the centre lies
    // past its edge but still on the white of the cell. This tells a drawn cell from a box filled
    // with red.
    EXPECT_EQ(shown.pixelColor(centre.x() + 90, centre.y()), QColor(Qt::white));

    // A file that cannot be read, and a damaged one whose cell is too large to show, leave
    // the preview blank, without a message.
    dlg.lvMRU_ItemClick(dlg.lvMRU->topLevelItem(0));
    EXPECT_EQ(FStartup::ItemKey(dlg.lvMRU->topLevelItem(0)), QStringLiteral("2"));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(dlg.pctPreview->grab().toImage().pixelColor(centre), buttonFace);

    CPlaxDocument huge;
    huge.ResetContent();
    // 2000000000 hundredths of a millimetre is 20 km. The value still fits a signed 32-bit number,
    // so the document saves normally and only the preview has to turn it down.
    huge.SetCellWidth(2000000000);
    huge.SetCellHeight(4000);
    ASSERT_TRUE(huge.SaveDocument(dir.filePath(QStringLiteral("huge.kvd"))));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("3"), dir.filePath(QStringLiteral("huge.kvd")));
    // A second dialog is built so that it picks up the new entry. The huge file was written just
    // now, which makes it the latest by date and so the preselected one.
    FStartup again;
    ShowRecent(again);
    ASSERT_EQ(FStartup::ItemKey(again.lvMRU->currentItem()), QStringLiteral("3"));
    EXPECT_EQ(again.pctPreview->grab().toImage().pixelColor(centre), buttonFace);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// Each switch to the recent files reads the selected document again; the tab already shown
// changes nothing.
TEST_F(FStartupTest, EverySwitchToTheRecentFilesReloadsThePreview)
{
    const QString path = Document(QStringLiteral("label.kvd"));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), path);
    FStartup dlg;
    ShowRecent(dlg);
    const QPoint centre(dlg.pctPreview->width() / 2, dlg.pctPreview->height() / 2);
    EXPECT_EQ(dlg.pctPreview->grab().toImage().pixelColor(centre), QColor(Qt::red));

    // Overwrites the same path with a blue rectangle. The name and the date stay the same, so only
    // reading the file again can turn the preview blue.
    Document(QStringLiteral("label.kvd"), 1, 0xFF0000);
    // Tab 1 is already current, so the handler must leave the old red picture alone.
    dlg.wndSelTab_Click();
    EXPECT_EQ(dlg.pctPreview->grab().toImage().pixelColor(centre), QColor(Qt::red));
    dlg.wndSelTab->setCurrentIndex(0);
    dlg.wndSelTab->setCurrentIndex(1);
    EXPECT_EQ(dlg.pctPreview->grab().toImage().pixelColor(centre), QColor(Qt::blue));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

// Moving through the list with the keyboard previews each item reached, as a click does.
TEST_F(FStartupTest, TheKeyboardMovesThePreviewWithTheSelection)
{
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), Document(QStringLiteral("red.kvd"), 20));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), dir.filePath(QStringLiteral("gone.kvd")));
    FStartup dlg;
    ShowRecent(dlg);
    const QPoint centre(dlg.pctPreview->width() / 2, dlg.pctPreview->height() / 2);
    const auto previewCentre = [&] { return dlg.pctPreview->grab().toImage().pixelColor(centre); };
    // sendEvent returns after the key has been handled, so the question and the preview can be
    // checked right after a press.
    const auto press = [&](int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dlg.lvMRU, &event);
    };
    ASSERT_EQ(Column(dlg, FStartup::colFilename), QStringList({"gone", "red"}));
    // The selection starts on the second row, since "red" is the only file with a date; that
    // leaves Up a row to move to.
    EXPECT_EQ(previewCentre(), QColor(Qt::red));

    boxes.Answers = {7};
    press(Qt::Key_Up);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, kGone);
    EXPECT_EQ(previewCentre(), WindowColor(vbButtonFace));

    press(Qt::Key_Down);
    // Moving back to a file that exists asks nothing, so the count stays at one.
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(previewCentre(), QColor(Qt::red));

    // Removing the entry asks nothing about the item the selection falls to, and previews it.
    boxes.Answers = {6};
    press(Qt::Key_Up);
    EXPECT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"red"}));
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")).size(), 1);
    EXPECT_EQ(dlg.lvMRU->currentItem(), dlg.lvMRU->topLevelItem(0));
    EXPECT_EQ(previewCentre(), QColor(Qt::red));
}

// However a missing entry is removed, by a click on it or by OK, the preview shows the item
// the selection falls to; one that is missing too stays blank without a question.
TEST_F(FStartupTest, ThePreviewFollowsTheSelectionWhenAnEntryIsRemoved)
{
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), dir.filePath(QStringLiteral("last.kvd")));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), Document(QStringLiteral("red.kvd"), 20));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("3"), dir.filePath(QStringLiteral("gone.kvd")));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("4"), dir.filePath(QStringLiteral("first.kvd")));
    FStartup dlg;
    ShowRecent(dlg);
    // The clicks below are aimed at positions inside the list, so the window has to be on screen
    // and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QPoint centre(dlg.pctPreview->width() / 2, dlg.pctPreview->height() / 2);
    const auto previewCentre = [&] { return dlg.pctPreview->grab().toImage().pixelColor(centre); };
    // Clicks the middle of the row with the given title. The assertion inside only leaves the
    // lambda, so the checks after each call also show whether the click arrived.
    const auto clickRow = [&](const QString& strTitle) {
        const QList<QTreeWidgetItem*> found = dlg.lvMRU->findItems(strTitle, Qt::MatchExactly, FStartup::colFilename);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(dlg.lvMRU->viewport(), Qt::LeftButton, Qt::NoModifier,
                          dlg.lvMRU->visualItemRect(found[0]).center());
        // Waits out the double-click interval. Two quick clicks on the list could otherwise count
        // as a double click, which accepts the current item and closes the dialog.
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    };
    ASSERT_EQ(Column(dlg, FStartup::colFilename), QStringList({"first", "gone", "red", "last"}));
    ASSERT_EQ(previewCentre(), QColor(Qt::red));

    // The selection falls from "first" to "gone", which is missing as well.
    boxes.Answers = {6};
    clickRow(QStringLiteral("first"));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"gone", "red", "last"}));
    EXPECT_EQ(dlg.lvMRU->currentItem()->text(FStartup::colFilename), QStringLiteral("gone"));
    // One box was recorded although "gone" is missing too: the item the selection falls to is
    // previewed without a question.
    EXPECT_EQ(previewCentre(), WindowColor(vbButtonFace));

    boxes.Answers = {6};
    clickRow(QStringLiteral("gone"));
    ASSERT_EQ(boxes.Boxes.size(), 2);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"red", "last"}));
    EXPECT_EQ(dlg.lvMRU->currentItem()->text(FStartup::colFilename), QStringLiteral("red"));
    EXPECT_EQ(previewCentre(), QColor(Qt::red));

    // The last row: the selection falls back to the row above it.
    boxes.Answers = {7, 6};
    // The click asks first and is answered No, which keeps "last" selected with a blank preview.
    // OK then asks about the same entry and is answered Yes, which removes it.
    clickRow(QStringLiteral("last"));
    ASSERT_EQ(boxes.Boxes.size(), 3);
    EXPECT_EQ(previewCentre(), WindowColor(vbButtonFace));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes.size(), 4);
    EXPECT_EQ(boxes.Boxes[3].strText, kGone);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"red"}));
    EXPECT_EQ(dlg.lvMRU->currentItem()->text(FStartup::colFilename), QStringLiteral("red"));
    EXPECT_EQ(previewCentre(), QColor(Qt::red));
    EXPECT_TRUE(dlg.isVisible());
    // Three of the four stored entries were removed along with their rows; the one for "red" is
    // left.
    EXPECT_EQ(GetAllSettings(QStringLiteral("MRU")).size(), 1);
}

// Names, dates and stored order all differ, so each sort gives its own sequence: by date b (3rd),
// a (2nd), c (1st), and by name a, b, c.
TEST_F(FStartupTest, HeaderClicksSortByDateNewestFirstAndByTextAscending)
{
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), Document(QStringLiteral("b.kvd"), 3));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("2"), Document(QStringLiteral("c.kvd"), 1));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("3"), Document(QStringLiteral("a.kvd"), 2));
    FStartup dlg;
    dlg.lvMRU_ColumnClick(FStartup::colDate);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"b", "a", "c"}));
    dlg.lvMRU_ColumnClick(FStartup::colFilename);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"a", "b", "c"}));
    // A second click on the same header keeps the order; it doesn't reverse it.
    dlg.lvMRU_ColumnClick(FStartup::colFilename);
    EXPECT_EQ(Column(dlg, FStartup::colFilename), QStringList({"a", "b", "c"}));
}

TEST_F(FStartupTest, AnotherFileIsTakenOnlyWhenItIsADocument)
{
    const QString doc = Document(QStringLiteral("other.kvd"));
    const QString tmpl = dir.filePath(QStringLiteral("t.kvt"));
    {
        CPlaxDocument t;
        t.ResetContent();
        ASSERT_TRUE(t.SaveAsTemplate(tmpl));
    }
    const QString foreign = dir.filePath(QStringLiteral("f.kvd"));
    // 64 equal bytes are long enough to hold a header but don't begin with the document magic.
    Write(foreign, QByteArray(64, 'x'));
    // Files of a later version of the program: the version Long follows the magic and the
    // 16-byte format identifier.
    const auto newer = [&](const QString& strFrom, const QString& strName) {
        QFile from(strFrom);
        EXPECT_TRUE(from.open(QIODevice::ReadOnly));
        QByteArray bytes = from.readAll();
        // Offset 20 is the 4-byte magic plus the 16-byte identifier. The length is given
        // explicitly because the bytes include zeros, at which a plain string literal would end.
        bytes.replace(20, 4, QByteArray("\x01\x00\x02\x00", 4));
        Write(dir.filePath(strName), bytes);
        return dir.filePath(strName);
    };
    const QString newerDoc = newer(doc, QStringLiteral("newer.kvd"));
    const QString newerTmpl = newer(tmpl, QStringLiteral("newer.kvt"));
    struct Case {
        QString strPath;
        QString strMessage;
        int lStyle;
    };
    // The screen's own words for the kinds it names; a file of a later version, template or
    // document, is told so as File > Open tells a newer document; a missing one as File > Open
    // tells it.
    const Case cases[] = {
        {foreign, QStringLiteral("選択されたファイルはペルカ２のファイルではありません。"), 48},
        {tmpl, QStringLiteral("選択されたファイルはテンプレートファイルです。\r\nテンプレートファイルを編集することはできません。"), 48},
        {newerDoc, QStringLiteral("対応していないバージョンのデータファイルです。"), 16},
        {newerTmpl, QStringLiteral("対応していないバージョンのデータファイルです。"), 16},
        {dir.filePath(QStringLiteral("missing.kvd")), QStringLiteral("ファイルを開けませんでした。"), 16},
    };
    FStartup dlg;
    ShowRecent(dlg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strPath.toStdString());
        // The boxes are cleared for each case so that the single box checked below belongs to this
        // file. One dialog serves all cases, which also shows that a refused file leaves it
        // usable.
        boxes.Boxes.clear();
        files.Choose(c.strPath);
        dlg.cmdOtherFile->click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, c.strMessage);
        EXPECT_EQ(boxes.Boxes[0].lStyle, c.lStyle);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.m_nResult, 0);
    }
    dlg.cmdOtherFile->click(); // cancelled
    EXPECT_TRUE(dlg.isVisible());

    // The folder is made before the request so that it exists when the dialog picks where to start
    // browsing.
    QDir(m_program.path()).mkdir(QStringLiteral("DataFile"));
    files.Choose(doc);
    dlg.cmdOtherFile->click();
    // The last request is the accepted one; those of the refused files and the cancelled one come
    // before it.
    const FileDialogRequest& r = files.Requests.back();
    EXPECT_FALSE(r.bSave);
    EXPECT_EQ(r.lFlags, 36876);
    EXPECT_EQ(r.strFilter, QStringLiteral("ペルカファイル(*.kvd)|*.kvd|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(r.strInitDir, m_program.path() + QStringLiteral("/DataFile"));
    EXPECT_TRUE(r.strFileName.isEmpty());
    EXPECT_EQ(dlg.m_nResult, 2);
    EXPECT_EQ(dlg.m_strFilename, doc);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FStartupTest, DispReturnsTheChoiceAndLeavesThePathAloneWhenCancelled)
{
    const QString doc = Document(QStringLiteral("d.kvd"));
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), doc);
    QString path = QStringLiteral("unchanged");
    // Disp doesn't return until the dialog closes, so the action to run on the open dialog has to
    // be registered before the call.
    WhenModal<FStartup>([](FStartup& dlg) { dlg.cmdCancel->click(); });
    EXPECT_EQ(FStartup::Disp(path), 0);
    EXPECT_EQ(path, QStringLiteral("unchanged"));

    // Closing the window counts as cancelling and gives 0 as well.
    WhenModal<FStartup>([](FStartup& dlg) { dlg.close(); });
    EXPECT_EQ(FStartup::Disp(path), 0);

    WhenModal<FStartup>([](FStartup& dlg) {
        dlg.wndSelTab->setCurrentIndex(1);
        // The signal is raised directly, without a real double click. It accepts the current item
        // as OK does, and the path is written only for this kind of outcome.
        emit dlg.lvMRU->itemDoubleClicked(dlg.lvMRU->currentItem(), 0);
    });
    EXPECT_EQ(FStartup::Disp(path), 2);
    EXPECT_EQ(path, doc);
}

TEST_F(FStartupTest, TheTemplatePageReturnsTheChosenTemplate)
{
    Folder(QStringLiteral("01_Labels"), QStringLiteral("CatIcon.ico"));
    Folder(QStringLiteral("01_Labels/01_A4"), QStringLiteral("TypeIcon.ico"));
    const QString tmpl = Template(QStringLiteral("01_Labels/01_A4/label.kvt"), QStringLiteral("10"), QStringLiteral("label"));
    FStartup dlg;
    dlg.show();
    // Page 1 is the template page, which belongs to tab index 0.
    EXPECT_EQ(dlg.m_nPage, 1);
    EXPECT_TRUE(dlg.UNew->isVisible());
    EXPECT_FALSE(dlg.frMRU->isVisible());
    EXPECT_FALSE(dlg.cmdOK->isVisible());
    // The category list comes first, and there both buttons are hidden because no template can be
    // chosen yet.
    EXPECT_FALSE(dlg.cmdShowCat->isVisible());

    dlg.UNew->UCatList->SetCurSel(0);
    // Selecting a category from code raises no event, so the signal a user's click would lead to
    // is emitted by hand. It moves the page on to the templates of that category.
    emit dlg.UNew->CategorySelected(QStringLiteral("01_Labels"));
    EXPECT_FALSE(dlg.UNew->IsCategoryListVisible());
    EXPECT_TRUE(dlg.cmdOK->isVisible());
    EXPECT_TRUE(dlg.cmdShowCat->isVisible());

    // The recent-files page and back keeps the template step.
    dlg.wndSelTab->setCurrentIndex(1);
    EXPECT_FALSE(dlg.cmdShowCat->isVisible());
    dlg.wndSelTab->setCurrentIndex(0);
    EXPECT_TRUE(dlg.cmdShowCat->isVisible());

    dlg.cmdShowCat->click();
    EXPECT_TRUE(dlg.UNew->IsCategoryListVisible());
    EXPECT_FALSE(dlg.cmdOK->isVisible());

    dlg.UNew->UCatList->SetCurSel(0);
    emit dlg.UNew->CategorySelected(QStringLiteral("01_Labels"));
    // No template is picked by hand: the one in the category's only type folder is already
    // selected when OK is pressed.
    dlg.cmdOK->click();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(dlg.m_nResult, 3);
    EXPECT_EQ(dlg.m_strFilename, tmpl);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(FStartupTest, OkWithoutATemplateAsksForOne)
{
    // The category has an icon but no type folder and no template, so the template step opens with
    // nothing to select.
    Folder(QStringLiteral("01_Empty"), QStringLiteral("CatIcon.ico"));
    FStartup dlg;
    dlg.show();
    dlg.UNew->UCatList->SetCurSel(0);
    emit dlg.UNew->CategorySelected(QStringLiteral("01_Empty"));
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("テンプレートを選択してください。"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
    EXPECT_TRUE(dlg.isVisible());
}
