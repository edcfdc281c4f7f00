/*
 * Exercises the dialog that picks, adds, changes and deletes model sentences, against a system and
 * a user text file in a temporary program folder. A test writes the files first, because the
 * dialog reads them into the two stores as it is built, then works the lists and buttons and
 * compares the lists, preview, message boxes and file text. The edit dialog is modal, so its
 * answer is queued on a timer before the click that opens it. Dialogs built in one test on the
 * fixture's stores share what those already hold, which the tests with damaged files rely on.
 */
#include "dialogs/FSelMS.h"
#include "dialogs/CModelSentence.h"
#include "dialogs/FEditMS.h"
#include "support/AsAnotherUser.h"
#include "support/MessageBoxRecorder.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramFolder.h"
#include "platform/UserDataFolder.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The name the user category is listed under, whatever name the user file gives it.
const QString kUser = QStringLiteral("ユーザー登録");

QStringList Entries(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// The number kept behind a row: the code in the category list, the sentence's own number in the
// sentence list. lIndex must be an existing row, since item() gives null for others.
int Data(const QListWidget* list, int lIndex)
{
    return list->item(lIndex)->data(Qt::UserRole).toInt();
}

// A program folder of the test's own with its "TextData"; the stores are the test's, so
// nothing is carried from one test to the next.
class FSelMSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Write opens files but creates no folders, so TextData has to exist before a test starts.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TextData")));
        SetProgramFolder(dir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QString Path(const QString& strName) const { return dir.filePath(QStringLiteral("TextData/") + strName); }
    // Replaces the whole file, in the ANSI code page that Read decodes from. The file is closed on
    // return, so a dialog built next sees the full text.
    void Write(const QString& strName, const QString& strText) const
    {
        QFile file(Path(strName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ToAnsi(strText));
    }
    QString Read(const QString& strName) const
    {
        QFile file(Path(strName));
        // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
        return file.open(QIODevice::ReadOnly) ? FromAnsi(file.readAll()) : QStringLiteral("<missing>");
    }
    // Fields are parted by tabs. A C line holds a code and a name; an S line holds the category's
    // code, two empty fields and then one field for each line of the sentence, so the 要冷蔵 entry
    // has two lines. Category 5 is written before category 2, while the dialog lists 2 first, so
    // the listed order is not simply the file's.
    void WriteSystem()
    {
        Write(QStringLiteral("MSSYS.TXT"), QStringLiteral("C\t5\t荷扱い\r\nS\t5\t\t\t天地無用\r\nS\t5\t\t\t要冷蔵\t10℃以下\r\n"
                                                          "C\t2\tあいさつ\r\nS\t2\t\t\t御礼\r\n"));
    }
    // Answers the edit dialog once it shows: fills in strText and presses OK, or Cancel when
    // strText is null.
    void AnswerEdit(const QString& strText)
    {
        // The click that follows blocks inside the edit dialog's own event loop, and this timer
        // fires there. Queued after the click, it would never get its turn.
        QTimer::singleShot(0, [this, strText] {
            auto* edit = dynamic_cast<FEditMS*>(QApplication::activeModalWidget());
            ASSERT_NE(edit, nullptr);
            // Keeps the text the dialog opened with, so a test can tell an empty start for a new
            // sentence from the old text of a changed one.
            editShown << edit->InputText();
            // Tested for null, not for empty, so an empty text could still be entered with OK.
            if (strText.isNull()) {
                edit->cmdCancel->click();
                return;
            }
            edit->txtInput->setPlainText(strText);
            edit->cmdOK->click();
        });
    }
    void SelectCategory(FSelMS& dlg, const QString& strName)
    {
        const auto found = dlg.lbxCategory->findItems(strName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Making the item current is what refills the sentence list and the preview, just as a
        // user's choice would.
        dlg.lbxCategory->setCurrentItem(found[0]);
    }

    QTemporaryDir dir;
    // Filled by the dialogs and kept between them: a second dialog in the same test starts with
    // stores that the first one has already loaded.
    CModelSentence sysStore;
    CModelSentence usrStore;
    MessageBoxRecorder boxes;
    QStringList editShown;
};

} // namespace

TEST_F(FSelMSTest, ListsTheSystemCategoriesThenTheUserOneAndShowsTheFirstSentence)
{
    WriteSystem();
    // The user file holds a category name that must be replaced, a blank line after the first
    // category, and a second category, 7, that must not be listed.
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\told name\r\nS\t101\t\t\tmine\r\n\r\nC\t7\tnot listed\r\n"));
    FSelMS dlg(sysStore, usrStore);

    EXPECT_EQ(dlg.windowTitle(), "文例選択");
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    EXPECT_EQ(Entries(dlg.lbxCategory), QStringList({"あいさつ", "荷扱い", kUser}));
    EXPECT_EQ(Data(dlg.lbxCategory, 1), 5);
    EXPECT_EQ(Data(dlg.lbxCategory, 2), 101);
    EXPECT_EQ(dlg.lbxCategory->currentRow(), 0);
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"御礼"}));
    EXPECT_EQ(dlg.txtPreview->toPlainText(), "御礼");
    EXPECT_TRUE(dlg.cmdOK->isEnabled());
    EXPECT_FALSE(dlg.cmdMod->isEnabled());
    EXPECT_FALSE(dlg.cmdDel->isEnabled());
    EXPECT_TRUE(dlg.cmdNew->isEnabled());

    // A sentence of several lines is one entry, its lines apart by blanks, and whole in the preview.
    SelectCategory(dlg, QStringLiteral("荷扱い"));
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"天地無用", "要冷蔵 10℃以下"}));
    dlg.lbxSentence->setCurrentRow(1);
    // One sentence takes three forms: its lines are joined by a blank in the list, by "\n" in the
    // preview and by "\r\n" in the result that OK hands over.
    EXPECT_EQ(dlg.txtPreview->toPlainText(), "要冷蔵\n10℃以下");

    SelectCategory(dlg, kUser);
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"mine"}));
    EXPECT_TRUE(dlg.cmdMod->isEnabled());
    EXPECT_TRUE(dlg.cmdDel->isEnabled());
    // The user category always has its own name.
    EXPECT_EQ(usrStore.GetCategoryList()[1].Name, kUser);
}

TEST_F(FSelMSTest, OkGivesTheSelectedTextWithItsLineBreaks)
{
    WriteSystem();
    FSelMS dlg(sysStore, usrStore);
    dlg.show();
    SelectCategory(dlg, QStringLiteral("荷扱い"));
    dlg.lbxSentence->setCurrentRow(1);
    dlg.cmdOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.m_strResult, "要冷蔵\r\n10℃以下");
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    FSelMS twice(sysStore, usrStore);
    twice.show();
    // The signal is emitted by hand, with no mouse involved. A double click takes the sentence as
    // OK does, here the first one of the first category.
    emit twice.lbxSentence->itemDoubleClicked(twice.lbxSentence->item(0));
    EXPECT_EQ(twice.m_strResult, "御礼");
}

TEST_F(FSelMSTest, DispAnswersTheChosenTextOrNothing)
{
    WriteSystem();
    const std::function<void(FSelMS&)> ways[] = {
        [](FSelMS& dlg) { dlg.cmdOK->click(); },
        [](FSelMS& dlg) { dlg.cmdCancel->click(); },
        [](FSelMS& dlg) { dlg.close(); },
    };
    const QString results[] = {"御礼", "", ""};
    for (int i = 0; i < 3; ++i) {
        // Disp blocks until its dialog closes, so the way out is queued first. The index is
        // captured by value, while the array is captured by reference and outlives the call.
        QTimer::singleShot(0, [&ways, i] {
            auto* dlg = dynamic_cast<FSelMS*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ways[i](*dlg);
        });
        // Cancel and closing the window both give an empty text, so a caller of Disp cannot tell
        // one from the other.
        EXPECT_EQ(FSelMS::Disp(), results[i]) << i;
    }
}

TEST_F(FSelMSTest, WithoutFilesOnlyTheEmptyUserCategoryIsListed)
{
    FSelMS dlg(sysStore, usrStore);
    EXPECT_EQ(Entries(dlg.lbxCategory), QStringList({kUser}));
    EXPECT_EQ(dlg.lbxSentence->count(), 0);
    EXPECT_FALSE(dlg.cmdOK->isEnabled());
    EXPECT_FALSE(dlg.cmdMod->isEnabled());
    EXPECT_FALSE(dlg.cmdDel->isEnabled());
    // Adding stays possible without a selection; it is how the user file gets its first sentence.
    EXPECT_TRUE(dlg.cmdNew->isEnabled());

    // Handlers run without a sentence only say what is missing.
    dlg.cmdOK_Click();
    dlg.cmdMod_Click();
    dlg.cmdDel_Click();
    ASSERT_EQ(boxes.Boxes.size(), 3);
    EXPECT_EQ(boxes.Boxes[0].strText, "文例を選択してください。");
    EXPECT_EQ(boxes.Boxes[1].strText, "変更する文例を選択してください。");
    EXPECT_EQ(boxes.Boxes[2].strText, "削除する文例を選択してください。");
    for (const auto& box : boxes.Boxes)
        EXPECT_EQ(box.lStyle, 48);
    // Neither opening the dialog nor a refused action creates the user file.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("MSUSR.TXT"))));
}

TEST_F(FSelMSTest, NewWritesTheUserFileAndSelectsTheNewSentence)
{
    WriteSystem();
    FSelMS dlg(sysStore, usrStore);
    // The dialog starts on a system category, yet the new sentence goes to the user category and
    // the selection moves there, to row 2 after the two system ones.
    ASSERT_EQ(dlg.lbxCategory->currentRow(), 0);

    AnswerEdit(QStringLiteral("一行目\n二行目"));
    dlg.cmdNew->click();
    EXPECT_EQ(editShown, QStringList({""}));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    // The line break becomes a tab, so the two lines fill two fields. The category line is written
    // too, although there was no user file before, and a blank line ends the category.
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), "C\t101\tユーザー登録\r\nS\t101\t\t\t一行目\t二行目\r\n\r\n");
    EXPECT_EQ(dlg.lbxCategory->currentRow(), 2);
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"一行目 二行目"}));
    EXPECT_EQ(dlg.lbxSentence->currentRow(), 0);
    EXPECT_EQ(dlg.txtPreview->toPlainText(), "一行目\n二行目");
    EXPECT_TRUE(dlg.cmdMod->isEnabled());

    // A second one is appended and becomes the selection.
    AnswerEdit(QStringLiteral("三"));
    dlg.cmdNew->click();
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"一行目 二行目", "三"}));
    EXPECT_EQ(dlg.lbxSentence->currentRow(), 1);

    // Cancelled, nothing changes and nothing is said.
    const QString before = Read(QStringLiteral("MSUSR.TXT"));
    AnswerEdit(QString());
    dlg.cmdNew->click();
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), before);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FSelMSTest, ChangeRewritesTheSentenceInPlace)
{
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\nS\t101\t\t\ttwo\r\n\r\n"));
    FSelMS dlg(sysStore, usrStore);
    // Without a system file the user category is the only one and is already selected, so row 1 is
    // "two".
    dlg.lbxSentence->setCurrentRow(1);
    const int lSeq = Data(dlg.lbxSentence, 1);

    AnswerEdit(QStringLiteral("TWO\nlines"));
    dlg.cmdMod->click();
    EXPECT_EQ(editShown, QStringList({"two"}));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), "C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\nS\t101\t\t\tTWO\tlines\r\n\r\n");
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one", "TWO lines"}));
    EXPECT_EQ(dlg.lbxSentence->currentRow(), 1);
    // A changed sentence keeps its number as well as its place; it is not removed and added again
    // under a new one.
    EXPECT_EQ(Data(dlg.lbxSentence, 1), lSeq);
    EXPECT_EQ(dlg.txtPreview->toPlainText(), "TWO\nlines");

    AnswerEdit(QString());
    dlg.cmdMod->click();
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one", "TWO lines"}));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FSelMSTest, DeleteAsksFirstAndSelectsTheFirstRemainingSentence)
{
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\nS\t101\t\t\ttwo\r\n\r\n"));
    FSelMS dlg(sysStore, usrStore);
    dlg.lbxSentence->setCurrentRow(1);

    // Answer 7 keeps the sentence and answer 6 deletes it.
    boxes.Answers = {7};
    dlg.cmdDel->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "削除します。よろしいですか？");
    EXPECT_EQ(boxes.Boxes[0].lStyle, 36);
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one", "two"}));

    boxes.Answers = {6};
    dlg.cmdDel->click();
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), "C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\n\r\n");
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one"}));
    // After a delete the selection goes to the first row, whichever row was removed.
    EXPECT_EQ(dlg.lbxSentence->currentRow(), 0);

    boxes.Answers = {6};
    dlg.cmdDel->click();
    // Deleting the last sentence leaves the category line and its blank line, not an empty or
    // missing file.
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), "C\t101\tユーザー登録\r\n\r\n");
    EXPECT_EQ(dlg.lbxSentence->count(), 0);
    EXPECT_FALSE(dlg.cmdDel->isEnabled());
}

TEST_F(FSelMSTest, SystemCategoriesCannotBeChangedOrDeleted)
{
    WriteSystem();
    FSelMS dlg(sysStore, usrStore);
    const QString before = Read(QStringLiteral("MSSYS.TXT"));
    // No edit dialog may open and no box may show: either would be recorded.
    dlg.cmdMod_Click();
    dlg.cmdDel_Click();
    EXPECT_TRUE(editShown.isEmpty());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"御礼"}));
    EXPECT_EQ(Read(QStringLiteral("MSSYS.TXT")), before);
}

TEST_F(FSelMSTest, AnEmptySentenceIsListedButRefusedAndDropped)
{
    // The first S line ends right after its tabs, so its text is empty. It is still listed, and
    // being the first row it is the one OK tries.
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\t\r\nS\t101\t\t\tfull\r\n"));
    FSelMS dlg(sysStore, usrStore);
    dlg.show();
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"", "full"}));
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "エラーが発生しました。この文例は使用できません。");
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"full"}));
    // The dropped entry leaves no row selected, which is also why OK is disabled although "full"
    // is still there.
    EXPECT_EQ(dlg.lbxSentence->currentRow(), -1);
    EXPECT_FALSE(dlg.cmdOK->isEnabled());
    // The entry is dropped from the list alone; the store still holds both sentences.
    EXPECT_EQ(usrStore.GetSentenceList(101).size(), 2u);
}

TEST_F(FSelMSTest, ASystemCategoryWithTheUserCodeShowsTheUserSentences)
{
    Write(QStringLiteral("MSSYS.TXT"), QStringLiteral("C\t101\tsystem's 101\r\nS\t101\t\t\tsystem text\r\n"));
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tuser text\r\n"));
    FSelMS dlg(sysStore, usrStore);
    // Both rows carry code 101. The sentences are looked up by that code in the user store, so
    // "system text" does not appear and the system row can be edited like the user's own.
    EXPECT_EQ(Entries(dlg.lbxCategory), QStringList({"system's 101", kUser}));
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"user text"}));
    EXPECT_TRUE(dlg.cmdMod->isEnabled());

    // It is the one a new sentence goes to.
    dlg.lbxCategory->setCurrentRow(1);
    AnswerEdit(QStringLiteral("added"));
    dlg.cmdNew->click();
    // The row is found again by its code, so the first row with 101 is selected even though row 1
    // was current before.
    EXPECT_EQ(dlg.lbxCategory->currentRow(), 0);
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"user text", "added"}));
}

TEST_F(FSelMSTest, ADamagedUserFileIsNeverOverwritten)
{
    // The C line has a code but no name field, which is enough for the whole file to count as
    // unreadable.
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\r\n"));
    FSelMS dlg(sysStore, usrStore);
    EXPECT_EQ(dlg.lbxSentence->count(), 0);

    AnswerEdit(QStringLiteral("new"));
    dlg.cmdNew->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "ユーザー文例の登録に失敗しました。");
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), "C\t101\r\n");
    // The refused sentence is taken out of the list again, so the dialog shows no more than the
    // file holds.
    EXPECT_EQ(dlg.lbxSentence->count(), 0);
}

// A user file damaged after an opening that read it is not replaced by what that opening
// read: the user category shows nothing and a new sentence is refused.
TEST_F(FSelMSTest, AUserFileDamagedLaterIsNeverOverwrittenEither)
{
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tmine\r\n\r\n"));
    {
        // The inner block ends the first dialog before the file is damaged, while the stores go on
        // holding "mine".
        FSelMS first(sysStore, usrStore);
        EXPECT_EQ(Entries(first.lbxSentence), QStringList({"mine"}));
    }
    // The last line has three fields where a sentence has at least five. The lines before it are
    // intact, yet none of them is used: one bad line rejects the file.
    const QString damaged = QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tmine\r\nS\t101\tx\r\n");
    Write(QStringLiteral("MSUSR.TXT"), damaged);
    FSelMS dlg(sysStore, usrStore);
    EXPECT_EQ(Entries(dlg.lbxCategory), QStringList({kUser}));
    EXPECT_EQ(dlg.lbxSentence->count(), 0);

    AnswerEdit(QStringLiteral("new"));
    dlg.cmdNew->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, "ユーザー文例の登録に失敗しました。");
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), damaged);

    // The system file, which is never written, keeps what an earlier opening read.
    WriteSystem();
    FSelMS withSystem(sysStore, usrStore);
    // This C line has no name either. The dialog built before it read both system categories into
    // sysStore, and the next one lists them from there.
    Write(QStringLiteral("MSSYS.TXT"), QStringLiteral("C\t5\r\n"));
    FSelMS again(sysStore, usrStore);
    EXPECT_EQ(Entries(again.lbxCategory), QStringList({"あいさつ", "荷扱い", kUser}));
}

// A change that did not reach the user file is reported and dropped, so that the next save
// that works writes the file as it was plus that save's own change. The file is made
// read-only to everyone, which the program refuses to replace even for the administrator.
TEST_F(FSelMSTest, AChangeTheFileDidNotTakeIsReportedAndDropped)
{
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\nS\t101\t\t\ttwo\r\n\r\n"));
    const QString before = Read(QStringLiteral("MSUSR.TXT"));
    const QByteArray file = QFile::encodeName(Path(QStringLiteral("MSUSR.TXT")));
    FSelMS dlg(sysStore, usrStore);
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);

    struct Step {
        const char* name;
        std::function<void()> act;
        QString strMessage;
    };
    // A failing step must leave no trace in the list, the selection, the preview or the file, so
    // the three can run one after another from the same state.
    const Step steps[] = {
        {"change", [&] { AnswerEdit(QStringLiteral("changed")); dlg.cmdMod->click(); },
         QStringLiteral("ユーザー文例の変更に失敗しました。")},
        {"delete", [&] { boxes.Answers = {6}; dlg.cmdDel->click(); }, QStringLiteral("ユーザー文例の削除に失敗しました。")},
        {"new", [&] { AnswerEdit(QStringLiteral("three")); dlg.cmdNew->click(); },
         QStringLiteral("ユーザー文例の登録に失敗しました。")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        boxes.Boxes.clear();
        // Change and delete both act on "two"; selecting it again also shows that a failed new
        // sentence leaves the selection where it was.
        dlg.lbxSentence->setCurrentRow(1);
        step.act();
        ASSERT_FALSE(boxes.Boxes.isEmpty());
        // The delete step shows its question before the failure, so the last box is the one to
        // compare.
        EXPECT_EQ(boxes.Boxes.back().strText, step.strMessage);
        EXPECT_EQ(boxes.Boxes.back().lStyle, 16);
        EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one", "two"}));
        EXPECT_EQ(dlg.lbxSentence->currentRow(), 1);
        EXPECT_EQ(dlg.txtPreview->toPlainText(), "two");
        EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), before);
    }

    // Writable again, the next new sentence is the only change the file takes.
    ASSERT_EQ(::chmod(file.constData(), 0644), 0);
    boxes.Boxes.clear();
    AnswerEdit(QStringLiteral("four"));
    dlg.cmdNew->click();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    // Neither "changed" nor "three" is here and "two" is not deleted, so none of the failed steps
    // stayed behind in the store to be written by this save.
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")),
              "C\t101\tユーザー登録\r\nS\t101\t\t\tone\r\nS\t101\t\t\ttwo\r\nS\t101\t\t\tfour\r\n\r\n");
    EXPECT_EQ(Entries(dlg.lbxSentence), QStringList({"one", "two", "four"}));
}

// An installed program's folder is the administrator's. The user's sentences are then kept in
// the user's data folder: read from the program's copy until the user has a file there, and
// saved there, the program's copy left as it was. Permissions do not bind the administrator,
// so the user is a child process that has become "nobody", with a home folder of its own.
TEST_F(FSelMSTest, AUserWhoCannotWriteTheProgramsFolderKeepsSentencesInTheirOwn)
{
    WriteSystem();
    Write(QStringLiteral("MSUSR.TXT"), QStringLiteral("C\t101\tユーザー登録\r\nS\t101\t\t\t出荷元\r\n\r\n"));
    const QString shipped = Read(QStringLiteral("MSUSR.TXT"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The child runs as another user and has to create its data folder in here.
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
    const QByteArray program = QFile::encodeName(dir.path());
    const QByteArray textData = QFile::encodeName(dir.filePath(QStringLiteral("TextData")));
    ASSERT_EQ(::chmod(textData.constData(), 0555), 0);
    // Both folders are opened again as soon as the child is done, before any check, so that a
    // failed check cannot leave folders that the cleanup is unable to empty.
    ASSERT_EQ(::chmod(program.constData(), 0555), 0);

    // Checks made in the child process would not be counted by the test here, so the child answers
    // with a number that tells which step went wrong.
    constexpr int kKept = 0, kRefused = 1, kNotListed = 2, kNotReadBack = 3;
    const QStringList both = {QStringLiteral("出荷元"), QStringLiteral("テスト")};
    const int result = AsAnotherUser([&] {
        // Set in the child alone; this process keeps its own HOME until the lookup further down.
        qputenv("HOME", QFile::encodeName(home.path()));
        CModelSentence sys, usr;
        FSelMS dlg(sys, usr);
        AnswerEdit(QStringLiteral("テスト"));
        dlg.cmdNew->click();
        if (!boxes.Boxes.isEmpty())
            return kRefused;
        if (Entries(dlg.lbxSentence) != both)
            return kNotListed;
        // New stores hold nothing from the first dialog, so what the second one lists must have
        // come from disk.
        CModelSentence laterSys, laterUsr;
        FSelMS later(laterSys, laterUsr);
        // The dialog opens on a system category; the user category is the last row.
        later.lbxCategory->setCurrentRow(later.lbxCategory->count() - 1);
        return Entries(later.lbxSentence) == both ? kKept : kNotReadBack;
    });
    ::chmod(program.constData(), 0755);
    ::chmod(textData.constData(), 0755);

    EXPECT_EQ(result, kKept);
    EXPECT_EQ(Read(QStringLiteral("MSUSR.TXT")), shipped);
    // Hidden files are listed too, so a leftover from an attempted save in the program's folder
    // would show.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("TextData"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"MSSYS.TXT", "MSUSR.TXT"}));
    const QByteArray ownHome = qgetenv("HOME");
    // UserDataFolder depends on HOME, so HOME is switched for that one call and put back before
    // any check can end the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString own = UserDataFolder() + QStringLiteral("/TextData/MSUSR.TXT");
    qputenv("HOME", ownHome);
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << own.toStdString();
    // The user's file holds the shipped sentence as well as the new one: the first save writes out
    // everything read from the program's copy, not just the addition.
    EXPECT_EQ(FromAnsi(file.readAll()), "C\t101\tユーザー登録\r\nS\t101\t\t\t出荷元\r\nS\t101\t\t\tテスト\r\n\r\n");
}
