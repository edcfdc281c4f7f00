/*
 * Drives the save-as-template dialog on a document in memory and checks what reaches the file, the
 * document and the message boxes. The tests fill the text fields, some by way of the browse
 * button, press OK and read the file back as a template or as raw bytes. The recorders answer
 * message boxes and file dialogs, so an answer or a chosen path must be queued before the click
 * that needs it. The settings file and program folder point into a temporary folder while a test
 * runs.
 */
#include "dialogs/FSaveAsTemplate.h"
#include "support/FileDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FileHeader.h"
#include "docmodel/MRUDir.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kExists = QStringLiteral("このファイルは既に存在します。");

class FSaveAsTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is written without a
        // folder.
        ASSERT_TRUE(dir.isValid());
        SetSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
        SetProgramFolder(dir.path());
        doc.ResetContent();
        doc.SetSheetname(QStringLiteral("名刺 10面"));
        doc.SetSheetAvail(QStringLiteral("5183"));
        doc.SetCellWidth(9100);
        doc.SetCellHeight(5500);
    }
    // Runs before the fixture's members are destroyed, so neither path points into the temporary
    // folder any more when that is removed.
    void TearDown() override
    {
        SetProgramFolder(QString());
        SetSettingsFile(QString());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // An ASSERT in a helper ends the helper, not the calling test. The bytes are on disk on return
    // because the QFile closes as it goes out of scope.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The name and model numbers a template file holds; empty when it is no usable template.
    static QString TemplateInfo(const QString& path)
    {
        QString name, no;
        // The separator is there whenever the read succeeds, so a template without a number gives
        // "|宛名 12面" and an empty result means failure.
        return ReadTemplateInfo(path, name, no) == 3 ? no + QLatin1Char('|') + name : QString();
    }

    QTemporaryDir dir;
    CPlaxDocument doc;
    MessageBoxRecorder boxes;
    FileDialogRecorder files;
};

} // namespace

TEST_F(FSaveAsTemplateTest, OpensWithTheDocumentsSheetTextsAndSavesTheTrimmedEntries)
{
    FSaveAsTemplate dlg(doc);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("テンプレートとして保存"));
    EXPECT_EQ(dlg.txtSheetNo->text(), QStringLiteral("5183"));
    EXPECT_EQ(dlg.txtTemplateName->text(), QStringLiteral("名刺 10面"));
    EXPECT_TRUE(dlg.txtFilename->text().isEmpty());
    EXPECT_TRUE(dlg.cmdOK->isDefault());

    // A blank number is allowed, unlike a blank name or path; it is trimmed to nothing, which
    // leaves the bare separator in the result below.
    dlg.txtSheetNo->setText(QStringLiteral("  "));
    dlg.txtTemplateName->setText(QStringLiteral("  宛名 12面 "));
    dlg.txtFilename->setText(QStringLiteral(" ") + Path(QStringLiteral("new.kvt")) + QStringLiteral("  "));
    dlg.cmdOK->click();

    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(dlg.m_bResult);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(TemplateInfo(Path(QStringLiteral("new.kvt"))), QStringLiteral("|宛名 12面"));
    EXPECT_EQ(doc.Sheetname(), QStringLiteral("宛名 12面"));
    EXPECT_TRUE(doc.SheetAvail().isEmpty());
}

TEST_F(FSaveAsTemplateTest, AMissingNameOrPathIsAskedForAndNothingIsWritten)
{
    struct Case {
        const char* name;
        QString strName;
        QString strPath;
        QString strMessage;
    };
    const QString path = Path(QStringLiteral("t.kvt"));
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), path, QStringLiteral("テンプレート名を入力してください。")},
        {"empty name", QString(), path, QStringLiteral("テンプレート名を入力してください。")},
        {"blank path", QStringLiteral("名前"), QStringLiteral("  "), QStringLiteral("ファイル名を入力してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives as long as the fixture, so without this the second case would count
        // two boxes.
        boxes.Boxes.clear();
        FSaveAsTemplate dlg(doc);
        dlg.show();
        dlg.txtTemplateName->setText(c.strName);
        dlg.txtFilename->setText(c.strPath);
        dlg.cmdOK->click();
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, c.strMessage);
        EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(dlg.m_bResult);
        EXPECT_FALSE(QFile::exists(path));
        // The entries are checked before the document takes them: in the blank path case the name
        // "名前" was fine, yet the old one stays.
        EXPECT_EQ(doc.Sheetname(), QStringLiteral("名刺 10面"));
    }
}

TEST_F(FSaveAsTemplateTest, ATypedPathOfAnExistingFileIsWrittenOnlyAfterYes)
{
    const QString path = Path(QStringLiteral("old.kvt"));
    Write(path, "keep me");
    FSaveAsTemplate dlg(doc);
    dlg.show();
    dlg.txtFilename->setText(path);

    // Answer 7 leaves the file and the dialog as they are; answer 6, given to the second click,
    // lets the save replace the old bytes.
    boxes.Answers = {7};
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, path + QStringLiteral("\r\n") + kExists + QStringLiteral("\r\n\r\n上書きしますか?"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 4);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Bytes(path), QByteArray("keep me"));

    boxes.Answers = {6};
    dlg.cmdOK->click();
    EXPECT_TRUE(dlg.m_bResult);
    EXPECT_EQ(TemplateInfo(path), QStringLiteral("5183|名刺 10面"));
}

TEST_F(FSaveAsTemplateTest, BrowsingProposesTheSheetNameAndAPathFromTheDialogIsNotAskedAboutAgain)
{
    QDir(dir.path()).mkdir(QStringLiteral("Templates"));
    const QString path = Path(QStringLiteral("chosen.kvt"));
    Write(path, "an older file");
    FSaveAsTemplate dlg(doc);
    files.Choose(path);
    dlg.cmdRef->click();

    ASSERT_EQ(files.Requests.size(), 1);
    const FileDialogRequest& r = files.Requests[0];
    EXPECT_TRUE(r.bSave);
    // Number and name are joined by one blank; without a number, as in the next test, the name
    // stands alone.
    EXPECT_EQ(r.strFileName, QStringLiteral("5183 名刺 10面"));
    EXPECT_EQ(r.strInitDir, Path(QStringLiteral("Templates")));
    EXPECT_EQ(r.strFilter, QStringLiteral("ペルカテンプレートファイル(*.kvt)|*.kvt|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(r.lFlags, 0x20880E);
    EXPECT_EQ(dlg.txtFilename->text(), path);
    EXPECT_EQ(GetMRUDir(QStringLiteral("Template"), QString()), dir.path());

    // chosen.kvt already exists, but the file dialog returned this very path, so OK writes it
    // without a question.
    dlg.cmdOK->click();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(TemplateInfo(path), QStringLiteral("5183|名刺 10面"));
}

TEST_F(FSaveAsTemplateTest, BrowsedPathsGetTheTemplateExtensionAndAnAddedOneIsCheckedOnSave)
{
    doc.SetSheetAvail(QString());
    FSaveAsTemplate dlg(doc);
    dlg.show();
    // The dialog asked about "Upper.KVT"; the file that would be written is another one.
    const QString added = Path(QStringLiteral("Upper.KVT.kvt"));
    Write(added, "keep me");
    // The capital ".KVT" does not count as the extension, so ".kvt" is added and the name becomes
    // "Upper.KVT.kvt".
    files.Choose(Path(QStringLiteral("Upper.KVT")));
    dlg.cmdRef->click();
    ASSERT_EQ(files.Requests.size(), 1);
    EXPECT_EQ(files.Requests[0].strFileName, QStringLiteral("名刺 10面"));
    EXPECT_EQ(dlg.txtFilename->text(), added);

    boxes.Answers = {7};
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_TRUE(boxes.Boxes[0].strText.contains(kExists));
    EXPECT_EQ(Bytes(added), QByteArray("keep me"));

    // A cancelled browse leaves the typed path and its check alone.
    dlg.cmdRef->click();
    EXPECT_EQ(dlg.txtFilename->text(), added);
    EXPECT_TRUE(dlg.m_bCheckOverwrite);
}

TEST_F(FSaveAsTemplateTest, AFailedSaveShowsTheReasonKeepsTheDialogAndTheNewSheetTexts)
{
    FSaveAsTemplate dlg(doc);
    dlg.show();
    dlg.txtSheetNo->setText(QStringLiteral("99"));
    dlg.txtFilename->setText(Path(QStringLiteral("no/such/folder/t.kvt")));
    dlg.cmdOK->click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(boxes.Boxes[0].strText, doc.ErrMsg());
    EXPECT_FALSE(boxes.Boxes[0].strText.isEmpty());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.m_bResult);
    // The document takes the entries before the file is written and keeps them when writing fails.
    EXPECT_EQ(doc.SheetAvail(), QStringLiteral("99"));
}

TEST_F(FSaveAsTemplateTest, DispAnswersWhetherTheTemplateWasWritten)
{
    // No timer is queued yet, so a dialog opened for the null document would block here.
    EXPECT_FALSE(FSaveAsTemplate::Disp(nullptr));

    const QString path = Path(QStringLiteral("disp.kvt"));
    // Queued before Disp, which blocks until its dialog closes; the timer fires inside that wait.
    // The name is already filled from the document, so a path is enough.
    QTimer::singleShot(0, [path] {
        auto* dlg = dynamic_cast<FSaveAsTemplate*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->txtFilename->setText(path);
        dlg->cmdOK->click();
    });
    EXPECT_TRUE(FSaveAsTemplate::Disp(&doc));
    EXPECT_FALSE(TemplateInfo(path).isEmpty());

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(FSaveAsTemplate::Disp(&doc));
}
