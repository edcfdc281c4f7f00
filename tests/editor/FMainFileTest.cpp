/*
 * Runs the editor's file, export, print, grid, startup and toolbar commands and checks their
 * effect on disk, settings and window. The recorder stands in for the file dialog: it returns
 * paths queued with Choose, treats an unanswered request as cancelled and keeps each request for
 * checking, while modal dialogs are answered by WhenModal handlers registered before the command.
 * Program folder, settings and mouse pointer are shared state, so the fixture points the first at
 * the test's folder and puts it back. Failing commands must show one message and leave the open
 * document as it was.
 */
#include "EditorFixture.h"
#include "platform/CPrintInfo.h"
#include "dialogs/FAbout.h"
#include "dialogs/FGrid.h"
#include "dialogs/FNew.h"
#include "dialogs/FPrintPart.h"
#include "dialogs/FPrintSheet.h"
#include "dialogs/FQuerySaveChange.h"
#include "dialogs/FSelSaveMethod.h"
#include "dialogs/FStartup.h"
#include "dialogs/UCatIconList.h"
#include "dialogs/USelTmpl.h"
#include "dialogs/WhenModal.h"
#include "docmodel/MRUDir.h"
#include "docmodel/PathNames.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/RuntimeError.h"
#include "platform/ProgramFolder.h"
#include "support/ChildProcess.h"
#include "support/FileDialogRecorder.h"
#include "support/AsAnotherUser.h"
#include "support/PdfFile.h"
#include "support/TypeInFileDialog.h"
#include <QCheckBox>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <iostream>

namespace {

// Both the document's save dialog and the picture export are expected to pass these flags; opening
// uses another value.
constexpr int kSaveFlags = 0x20880E;

// A rectangle whose record cannot be written, so saving the document fails.
class Unwritable : public CPlaxRectObject {
public:
    bool WriteToByteStream(QByteArray&, bool) override { return false; }
};

// A rectangle that cannot be drawn into an exported picture (whose draw flags leave out
// everything but the label), as a label beyond the coordinates cannot.
class UndrawableInPicture : public CPlaxRectObject {
public:
    // Raises an error for the export alone, so the document can still be shown on the canvas and
    // only the picture fails.
    void Draw(Dc& hdc, const CPoint& off, const CRect* rcClip, bool bPrint, bool bDebug, std::int32_t lFlags) override
    {
        // The test asks for all the bits of 0x6F together. A draw that sets only some of them,
        // such as 0x2F, goes on to the normal drawing.
        if ((lFlags & 0x6F) == 0x6F)
            RaiseError(errOverflow, QStringLiteral("overflow"));
        CPlaxRectObject::Draw(hdc, off, rcClip, bPrint, bDebug, lFlags);
    }
};

class FMainFile : public EditorFixture {
protected:
    // The base is set up first, and the test's own folder then serves as the program folder, so
    // templates and the export folder are looked up there.
    void SetUp() override
    {
        EditorFixture::SetUp();
        SetProgramFolder(Folder());
    }
    void TearDown() override
    {
        SetProgramFolder(QString());
        EditorFixture::TearDown();
    }

    // A document made from a template, so it has no file yet.
    std::shared_ptr<CPlaxDocument> NewDocument()
    {
        // Takes the round trip through a template file because a document made by
        // CreateFromTemplate has no file name, which is the state that makes a save ask for one.
        const QString strTmpl = DirPath(QStringLiteral("made.kvt"));
        EXPECT_TRUE(MakeDocument()->SaveAsTemplate(strTmpl));
        auto doc = std::make_shared<CPlaxDocument>();
        EXPECT_TRUE(doc->CreateFromTemplate(strTmpl));
        return doc;
    }
    // An empty name gives the folder itself, in the same form in which the remembered folders are
    // stored, so the two can be compared as text.
    QString Folder() const { return DirPath(QString()); }
    static QByteArray Bytes(const QString& path)
    {
        // A file that cannot be opened gives an empty array rather than a failure.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Touch(const QString& path, const QDateTime& modified)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The data must reach the disk before the time is set. Otherwise closing the file would
        // write it out and replace the chosen time by the present one.
        f.flush();
        f.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    // Gives the recent files as pairs of slot number and path; the slot number is kept as text.
    static QList<QPair<QString, QString>> MRU() { return GetAllSettings(QStringLiteral("MRU")); }

    // Records each file dialog request and answers with the queued path, or with a cancel when
    // none is queued.
    FileDialogRecorder files;
};

} // namespace

TEST_F(FMainFile, SaveWritesOverTheDocumentsFileAndRecordsIt)
{
    Attach(MakeDocument());
    const QString path = window->m_doc->Filename();
    window->m_doc->SetSheetname(QStringLiteral("changed"));
    window->SetDirty(true, false);

    window->IDM_FILE_SAVE->trigger();

    // The document has a file, so saving must not ask for a name.
    EXPECT_TRUE(files.Requests.isEmpty());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_FALSE(window->m_doc->Dirty());
    // The file is read into a second document, which shows that the change is on disk and not only
    // in memory.
    CPlaxDocument back;
    ASSERT_TRUE(back.OpenDocument(path));
    EXPECT_EQ(back.Sheetname(), QStringLiteral("changed"));
    EXPECT_EQ(MRU(), (QList<QPair<QString, QString>>{{QStringLiteral("1"), path}}));
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), QString()), Folder());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 - ") + GetFileTitleNoExt(path));
}

TEST_F(FMainFile, ADocumentWithoutAFileIsSavedUnderTheChosenName)
{
    Attach(NewDocument());
    window->SetDirty(true, false);

    // Cancelling the dialog saves nothing and says nothing.
    EXPECT_FALSE(window->SaveCurrentDocument(true, QString()));
    ASSERT_EQ(files.Requests.size(), 1);
    const FileDialogRequest& r = files.Requests[0];
    EXPECT_TRUE(r.bSave);
    EXPECT_TRUE(r.strFileName.isEmpty());
    EXPECT_EQ(r.lFlags, kSaveFlags);
    EXPECT_EQ(r.strFilter, QStringLiteral("ペルカファイル(*.kvd)|*.kvd"));
    EXPECT_EQ(r.strDefaultExt, QStringLiteral("kvd"));
    EXPECT_EQ(r.strInitDir, Folder());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(window->m_doc->Dirty());

    // A suggested name is offered without its folder and extension.
    const QString path = DirPath(QStringLiteral("first.kvd"));
    files.Choose(path);
    // "/somewhere/label.jpg" is cut down to "label": neither the folder nor the picture's
    // extension belongs to a document.
    EXPECT_TRUE(window->SaveCurrentDocument(true, QStringLiteral("/somewhere/label.jpg")));
    EXPECT_EQ(files.Requests[1].strFileName, QStringLiteral("label"));
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_EQ(window->m_doc->Filename(), path);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 - first"));

    // Save as always asks, offering the file's own name.
    files.Choose(DirPath(QStringLiteral("second.kvd")));
    window->IDM_FILE_SAVEAS->trigger();
    // Unlike a suggestion, the document's own name is offered with its extension.
    EXPECT_EQ(files.Requests[2].strFileName, QStringLiteral("first.kvd"));
    EXPECT_TRUE(QFile::exists(DirPath(QStringLiteral("second.kvd"))));
    // One entry for each of the two files saved; the cancelled attempt left none.
    EXPECT_EQ(MRU().size(), 2);
}

TEST_F(FMainFile, AFailedSaveKeepsTheOldFileAndTheChangesAndSaysWhy)
{
    Attach(MakeDocument());
    const QString path = window->m_doc->Filename();
    const QByteArray before = Bytes(path);
    // Added after the document was written to disk, so a good file exists that the failing save
    // could destroy.
    window->m_doc->AddObject(std::make_shared<Unwritable>());
    window->SetDirty(true, false);

    EXPECT_FALSE(window->SaveCurrentDocument(true, QString()));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, window->m_doc->ErrMsg());
    EXPECT_FALSE(boxes.Boxes[0].strText.isEmpty());
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    // The old bytes are still there, so the new contents may not be written over the file before
    // they are complete.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_TRUE(window->m_doc->Dirty());
    // A save that failed must not enter the file among the recent ones.
    EXPECT_TRUE(MRU().isEmpty());
}

// Ctrl+S under a file-size limit smaller than the document, as another user and with SIGXFSZ
// at its default (which ends the process): the editor says why the save failed and goes on
// with its changed document, and the file on disk stays as it was, whether it is replaced or,
// in a folder that takes no new files, written in place.
TEST_F(FMainFile, ASaveBeyondTheFileSizeLimitIsToldAndTheEditorGoesOn)
{
    // The outcome comes back from the restricted run as a number, so the caller can tell a missing
    // message from a wrong one and from a lost document.
    enum : int { kSurvived, kNoMessage, kWrongMessage, kDocumentLost };
    // The file is open to other users in both rounds. Only the folder's mode differs, and it
    // decides whether a new file can be made beside the old one.
    for (const mode_t folderMode : {0777, 0555}) {
        SCOPED_TRACE(folderMode);
        Attach(MakeDocument(5000, 3000, [](CPlaxDocument& doc) {
            for (int i = 0; i < 1500; ++i)
                doc.AddObject(PlacedRect(i, i, 100, 100));
        }));
        const QString path = window->m_doc->Filename();
        const QByteArray before = Bytes(path);
        // Large enough that half of it is a limit the save is sure to hit while writing, not
        // before it has begun.
        ASSERT_GT(before.size(), 40 * 1024);
        window->m_doc->SetSheetname(QStringLiteral("changed"));
        window->SetDirty(true, false);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), folderMode), 0);

        const int result = AsAnotherUser([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlim_t half = static_cast<rlim_t>(before.size() / 2);
            // The hard limit is lowered along with the soft one and could not be raised again, so
            // this must not happen in the test's own process: the next round writes a full-sized
            // document.
            const struct rlimit limit {half, half};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // Kept to show that the window still holds the very same document and not one loaded
            // again.
            const auto doc = window->m_doc;
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
            if (boxes.Boxes.size() != 1)
                return kNoMessage;
            if (boxes.Boxes[0].strText != QStringLiteral("ファイルが大きすぎます。") || boxes.Boxes[0].lStyle != 16)
                return kWrongMessage;
            const bool kept = window->isVisible() && window->m_doc == doc && doc->Dirty() &&
                              doc->Sheetname() == QStringLiteral("changed");
            return kept ? kSurvived : kDocumentLost;
        });
        ::chmod(QFile::encodeName(Folder()).constData(), 0700);
        // The folder is writable again by now, so the test can clean it up even if a check fails.
        EXPECT_EQ(result, kSurvived);
        // Compared inside EXPECT_TRUE so that a failure does not print two files of more than 40
        // KB.
        EXPECT_TRUE(Bytes(path) == before);
        // A failed save must not leave its temporary file behind. The name starts with a dot, so
        // it is listed only when hidden files are asked for.
        EXPECT_TRUE(QDir(Folder()).entryList({QStringLiteral(".tovane2-*")}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(FMainFile, RecentFilesKeepOneSlotAPathAndReuseTheFirstFreeOne)
{
    // Each row gives the slots in use, the path to add, the slot expected to hold it and the
    // number of entries afterwards.
    struct Case {
        const char* name;
        QStringList keys;
        QString strSaved;
        QString strSlot;
        qsizetype nEntries;
    };
    const QString a = DirPath(QStringLiteral("a.kvd"));
    // In the first row "A.KVD" matches "a.kvd" in slot 1, so that slot takes the new spelling and
    // the count stays at 2. In the gap row, with 1, 2 and 4 in use, the path goes to 3 and makes 4
    // entries.
    const Case cases[] = {
        {"same path in other case", {"1", "2"}, DirPath(QStringLiteral("A.KVD")), "1", 2},
        {"gap", {"1", "2", "4"}, DirPath(QStringLiteral("new.kvd")), "3", 4},
        {"no gap", {"1", "2", "3"}, DirPath(QStringLiteral("new.kvd")), "4", 4},
        {"none", {}, DirPath(QStringLiteral("new.kvd")), "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries of the previous row would fill the gaps this row is about.
        for (const auto& entry : MRU())
            DeleteSetting(QStringLiteral("MRU"), entry.first);
        // The first slot holds the path "a.kvd" that the row about letter case looks for; the
        // others are named after their slot.
        for (int i = 0; i < c.keys.size(); ++i)
            SaveSetting(QStringLiteral("MRU"), c.keys[i], i == 0 ? a : DirPath(c.keys[i] + QStringLiteral(".kvd")));
        window->AddToMRU(c.strSaved);
        EXPECT_EQ(GetSetting(QStringLiteral("MRU"), c.strSlot), c.strSaved);
        EXPECT_EQ(MRU().size(), c.nEntries);
    }
}

TEST_F(FMainFile, AFullRecentListReusesTheSlotOfAMissingFileElseOfTheOldestFile)
{
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    for (int i = 1; i <= 100; ++i) {
        const QString path = DirPath(QStringLiteral("f%1.kvd").arg(i));
        // File i is dated i minutes after the base and file 37 an hour before it. That makes 37
        // the oldest, and its place in the middle rules out a choice by position.
        Touch(path, base.addSecs(i == 37 ? -3600 : i * 60));
        SaveSetting(QStringLiteral("MRU"), QString::number(i), path);
    }
    window->AddToMRU(DirPath(QStringLiteral("new1.kvd")));
    EXPECT_EQ(GetSetting(QStringLiteral("MRU"), QStringLiteral("37")), DirPath(QStringLiteral("new1.kvd")));

    // The new file is created on disk, or slot 37 would count as missing and, being lower than 64,
    // would be taken next.
    Touch(DirPath(QStringLiteral("new1.kvd")), base);
    QFile::remove(DirPath(QStringLiteral("f64.kvd")));
    window->AddToMRU(DirPath(QStringLiteral("new2.kvd")));
    // File 1 is now among the oldest, but a missing file goes before an old one.
    EXPECT_EQ(GetSetting(QStringLiteral("MRU"), QStringLiteral("64")), DirPath(QStringLiteral("new2.kvd")));
    EXPECT_EQ(MRU().size(), 100);

    // Of two missing files the lower slot goes first, though its key sorts after as text.
    Touch(DirPath(QStringLiteral("new2.kvd")), base);
    // As text "20" sorts before "9", so a search in key order would take slot 20. The slots have
    // to be compared as numbers.
    QFile::remove(DirPath(QStringLiteral("f20.kvd")));
    QFile::remove(DirPath(QStringLiteral("f9.kvd")));
    window->AddToMRU(DirPath(QStringLiteral("new3.kvd")));
    EXPECT_EQ(GetSetting(QStringLiteral("MRU"), QStringLiteral("9")), DirPath(QStringLiteral("new3.kvd")));
    EXPECT_EQ(GetSetting(QStringLiteral("MRU"), QStringLiteral("20")), DirPath(QStringLiteral("f20.kvd")));
}

TEST_F(FMainFile, ExportWritesTheLabelInTheFormatOfItsExtension)
{
    Attach(MakeDocument());
    // The export starts in this folder when it exists and no export folder is remembered yet.
    QDir(Folder()).mkdir(QStringLiteral("OrderFile"));
    struct Case {
        QString strChosen;
        int nFilter;
        QString strWritten;
        QByteArray format;
    };
    // A known extension wins over the chosen filter, in either letter case: "label.GIF" stays a
    // GIF under filter 1. Without one, the filter's extension is added, and as ".png" is not among
    // the formats, "label.png" becomes "label.png.jpg".
    const Case cases[] = {
        {DirPath(QStringLiteral("label")), 2, DirPath(QStringLiteral("label.bmp")), "bmp"},
        {DirPath(QStringLiteral("label.png")), 1, DirPath(QStringLiteral("label.png.jpg")), "jpeg"},
        {DirPath(QStringLiteral("label.GIF")), 1, DirPath(QStringLiteral("label.GIF")), "gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strChosen.toStdString());
        // Cleared so that the count below covers this export alone.
        boxes.Boxes.clear();
        files.Choose(c.strChosen, c.nFilter);
        window->IDM_FILE_EXPORTIMG->trigger();
        QImageReader reader(c.strWritten);
        EXPECT_EQ(reader.format(), c.format);
        const QImage image = reader.read();
        // 50 x 30 mm and 3 mm around it at 350 dots per inch.
        EXPECT_NEAR(image.width(), 772, 1);
        EXPECT_NEAR(image.height(), 496, 1);
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("画像ファイルを保存しました。"));
        EXPECT_EQ(boxes.Boxes[0].lStyle, 64);
    }
    // The first request is the one to look at, because the export remembers its folder and later
    // requests no longer start in OrderFile.
    const FileDialogRequest& r = files.Requests[0];
    EXPECT_EQ(r.strTitle, QStringLiteral("画像として書き出す"));
    EXPECT_EQ(r.strFilter, QStringLiteral("JPEGファイル(*.jpg)|*.jpg|BMPファイル(*.bmp)|*.bmp|GIFファイル(*.gif)|*.gif"));
    EXPECT_EQ(r.strFileName, GetFileTitleNoExt(window->m_doc->Filename()));
    EXPECT_EQ(r.lFlags, kSaveFlags);
    EXPECT_EQ(r.nFilterIndex, 1);
    EXPECT_EQ(r.strInitDir, DirPath(QStringLiteral("OrderFile")));
    EXPECT_EQ(GetMRUDir(QStringLiteral("ExportImg"), QString()), Folder());
    // Writing a picture is not a change to the document.
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainFile, ExportWritesTheFileTypeChosenInTheDialog)
{
    Attach(MakeDocument());
    // Takes the recorder away so that the real dialog opens, which shows that the type picked in
    // it reaches the export.
    SetFileDialogSink(nullptr);
    // Rows count from 0, so row 1 is the second type, BMP, and row 2 is GIF.
    const struct {
        int nRow;
        const char* pExt;
        QByteArray format;
    } rows[] = {{1, ".bmp", "bmp"}, {2, ".gif", "gif"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pExt);
        // Prepared before the command, which does not return until the dialog has been answered.
        TypeInFileDialog(row.nRow, QStringLiteral("lab"));
        window->IDM_FILE_EXPORTIMG->trigger();
        const QString strWritten = DirPath(QStringLiteral("lab") + QLatin1String(row.pExt));
        EXPECT_EQ(QImageReader(strWritten).format(), row.format);
        EXPECT_EQ(GetMRUDir(QStringLiteral("ExportImg"), QString()), Folder());
    }
    // The first type's extension must not be used in place of the chosen one, nor may the name be
    // lost and leave a bare ".jpg".
    EXPECT_FALSE(QFile::exists(DirPath(QStringLiteral("lab.jpg"))));
    EXPECT_FALSE(QFile::exists(DirPath(QStringLiteral(".jpg"))));
}

TEST_F(FMainFile, AnExportThatCannotDrawTheLabelSaysWhyAndWritesNothing)
{
    Attach(MakeDocument());
    auto rect = std::make_shared<UndrawableInPicture>();
    // Given a size and made visible so that drawing reaches it and raises the error.
    rect->SetVisible(true);
    rect->SetWidth(1000);
    rect->SetHeight(1000);
    window->m_doc->AddObject(rect);
    files.Choose(DirPath(QStringLiteral("never.jpg")));
    window->IDM_FILE_EXPORTIMG_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("overflow"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    // The label is drawn before the file is made, so a failed drawing leaves no empty picture
    // behind.
    EXPECT_FALSE(QFile::exists(DirPath(QStringLiteral("never.jpg"))));
    // The busy pointer must be taken back on the way out of a failure too.
    EXPECT_EQ(MousePointer(), vbDefault);
}

// A 2300 x 1500 mm label would take 2.4 GiB at 350 dots per inch, more than the painter can
// draw into: its barcode, 60 cm below the centre, lies in the rows past 2 GiB. The export says
// memory ran short, without taking that memory, and writes nothing. Run in a child whose memory
// would hold the bitmap twice over, so the refusal is the output limit's and not the
// allocator's, and a crash fails the test rather than ending it.
TEST_F(FMainFile, AnExportTooLargeToDrawSaysMemoryRanShort)
{
    Attach(MakeDocument(230000, 150000, [](CPlaxDocument& doc) {
        auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.GetLayer(0)->PlaxGetFirstObject(0));
        ASSERT_TRUE(barcode);
        barcode->SetJANCode(QStringLiteral("4901234567894"));
        barcode->SetLeft(0);
        // At 4 bytes a pixel a row of about 31776 pixels takes 127104 bytes, so 2 GiB end near row
        // 16896. The centre is near row 10376 and 60 cm are about 8268 rows, which puts the
        // barcode near row 18644.
        barcode->SetTop(-60000);
        barcode->SetVisible(true);
        barcode->SetPrintable(true);
    }));
    const QString path = DirPath(QStringLiteral("huge.jpg"));
    files.Choose(path);
    // The checks are folded into the exit code, 0 for a pass, because assertions made in the child
    // would not count in this process.
    const ChildOutcome outcome = RunInChild([&] {
        window->IDM_FILE_EXPORTIMG_Click();
        const bool bTold = boxes.Boxes.size() == 1 && boxes.Boxes[0].lStyle == 16 &&
                           boxes.Boxes[0].strText ==
                               QStringLiteral("エラーが発生しました。(3)\r\nメモリ不足です。\r\n画像の作成に失敗しました。");
        return bTold && !QFile::exists(path) && MousePointer() == vbDefault ? 0 : 1;
    }, 6LL << 30);
    std::cout << "peak " << outcome.lPeakKB << " KB after " << outcome.dSeconds << " s\n";
    // Checked first, because nCode is a signal number, not an exit code, when the child did not
    // exit by itself.
    ASSERT_TRUE(outcome.bExited) << "ended by signal " << outcome.nCode;
    EXPECT_EQ(outcome.nCode, 0);
    // The limit is 1 GiB in kilobytes, less than half of what the bitmap needs, so staying under
    // it shows that the bitmap was not filled.
    EXPECT_LT(outcome.lPeakKB, 1024 * 1024) << "peak kilobytes";
}

TEST_F(FMainFile, AnExportThatCannotWriteItsFileGivesTheSystemsReason)
{
    Attach(MakeDocument());
    // The folder does not exist, so the label is drawn but the file cannot be opened.
    files.Choose(DirPath(QStringLiteral("no/such/folder/pic.bmp")));
    window->IDM_FILE_EXPORTIMG_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    const QString text = boxes.Boxes[0].strText;
    // Only the beginning and the end are compared, as the reason in between is the system's own
    // text and differs with its language.
    EXPECT_TRUE(text.startsWith(QStringLiteral("エラーが発生しました。(7:"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("。画像の作成に失敗しました。"))) << text.toStdString();
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(MousePointer(), vbDefault);
    // The folder is remembered only after an export that worked, or the next dialog would start in
    // a folder that does not exist.
    EXPECT_TRUE(GetSetting(QStringLiteral("MRUDir"), QStringLiteral("ExportImg")).isEmpty());
}

TEST_F(FMainFile, ExportingAChangedDocumentOffersToSaveIt)
{
    Attach(NewDocument());
    window->SetDirty(true, false);

    // No: the picture is written and the document stays changed.
    boxes.Answers = {7};
    files.Choose(DirPath(QStringLiteral("pic.jpg")));
    window->IDM_FILE_EXPORTIMG_Click();
    EXPECT_TRUE(QFile::exists(DirPath(QStringLiteral("pic.jpg"))));
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText,
              QStringLiteral("画像ファイルとして保存しました。\r\nKVDファイルは変更されています。\r\n保存しますか？"));
    EXPECT_EQ(boxes.Boxes[0].lStyle, 36);
    // The one request is the export's own dialog: answering no must not lead to a save dialog.
    EXPECT_EQ(files.Requests.size(), 1);
    EXPECT_TRUE(window->m_doc->Dirty());

    // Yes on a document without a file: the save dialog proposes the picture's name.
    boxes.Answers = {6};
    files.Choose(DirPath(QStringLiteral("pic2.gif")));
    window->IDM_FILE_EXPORTIMG_Click();
    // One request for the first export, one for the second and one for the save. The last has no
    // answer queued and is cancelled, so the document stays changed.
    ASSERT_EQ(files.Requests.size(), 3);
    EXPECT_EQ(files.Requests[2].strFileName, QStringLiteral("pic2"));
    EXPECT_TRUE(window->m_doc->Dirty());
}

TEST_F(FMainFile, OpenAttachesTheChosenDocumentAndAFailureKeepsTheOpenOne)
{
    const auto first = MakeDocument();
    // A different cell size, so that the opened document can be told from the first by more than
    // its name.
    const QString other = MakeDocument(6000, 4000)->Filename();
    Attach(first);
    // An entry made beforehand: the count is still 1 after opening, so opening a file does not add
    // it to the recent list.
    SaveSetting(QStringLiteral("MRU"), QStringLiteral("1"), QStringLiteral("/kept.kvd"));

    files.Choose(other);
    window->IDM_FILE_OPEN->trigger();
    ASSERT_EQ(files.Requests.size(), 1);
    EXPECT_FALSE(files.Requests[0].bSave);
    EXPECT_EQ(files.Requests[0].lFlags, 0x20980C);
    ASSERT_TRUE(window->m_doc);
    EXPECT_EQ(window->m_doc->Filename(), other);
    EXPECT_EQ(window->m_doc->CellWidth(), 6000);
    // The loading mark has to be cleared on success and, as checked at the end, after a failure
    // too.
    EXPECT_FALSE(window->m_bLoading);
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_EQ(GetMRUDir(QStringLiteral("Document"), QString()), Folder());
    EXPECT_EQ(MRU().size(), 1);

    const QString broken = DirPath(QStringLiteral("broken.kvd"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Forty equal bytes make a file that exists and can be opened but is not a document.
        f.write(QByteArray(40, 'x'));
    }
    const auto shown = window->m_doc;
    files.Choose(broken);
    window->IDM_FILE_OPEN->trigger();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_FALSE(boxes.Boxes[0].strText.isEmpty());
    // The same object, not an equal one: the file must be loaded into a separate document that is
    // attached only when it has been read.
    EXPECT_EQ(window->m_doc, shown);
    EXPECT_FALSE(window->m_bLoading);
}

TEST_F(FMainFile, ClosingAChangedDocumentAsksFirst)
{
    Attach(MakeDocument());
    window->SetDirty(true, false);
    // A handler answers one dialog, so a new one is registered before each close.
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) { dlg.cmdCancel->click(); });
    window->IDM_FILE_CLOSE->trigger();
    EXPECT_TRUE(window->HasDocument());

    // Saving under a new name that is then cancelled keeps the document too.
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) {
        // Choice 1 saves under a new name. The recorder has no answer, so that save is cancelled
        // and the close has to stop as well.
        dlg.optMethod[1]->setChecked(true);
        dlg.cmdOK->click();
    });
    window->IDM_FILE_CLOSE->trigger();
    EXPECT_EQ(files.Requests.size(), 1);
    EXPECT_TRUE(window->HasDocument());

    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) {
        // Choice 2 gives the changes up, the one case here in which the document goes.
        dlg.optMethod[2]->setChecked(true);
        dlg.cmdOK->click();
    });
    window->IDM_FILE_CLOSE->trigger();
    EXPECT_FALSE(window->HasDocument());
}

TEST_F(FMainFile, TheToolbarsSaveButtonAsksHowToSave)
{
    Attach(NewDocument());
    window->SetDirty(true, false);
    // Starts as true so that the check below passes only if the handler ran and found the choice
    // disabled.
    bool bOverwriteOffered = true;
    WhenModal<FSelSaveMethod>([&bOverwriteOffered](FSelSaveMethod& dlg) {
        bOverwriteOffered = dlg.optMethod[0]->isEnabled();
        // OK without picking a choice: with no file to overwrite, the dialog already stands on
        // saving under a name.
        dlg.cmdOK->click();
    });
    files.Choose(DirPath(QStringLiteral("tool.kvd")));
    window->tbMain_ButtonClick(QStringLiteral("Save"));
    EXPECT_FALSE(bOverwriteOffered);
    EXPECT_EQ(window->m_doc->Filename(), DirPath(QStringLiteral("tool.kvd")));
}

TEST_F(FMainFile, GridCommandsToggleStoreAndReachTheDocument)
{
    Attach(MakeDocument());
    // The expectations are worked out from the starting value, so the test holds whichever way the
    // setting begins.
    const bool bShow = window->m_envStg.ShowGrid;
    window->IDM_GRID_SHOW->trigger();
    EXPECT_EQ(window->m_envStg.ShowGrid, !bShow);
    EXPECT_EQ(window->IDM_GRID_SHOW->isChecked(), !bShow);
    EXPECT_EQ(window->m_doc->ShowGrid(), !bShow);
    EXPECT_EQ(GetSetting(QStringLiteral("Grid"), QStringLiteral("ShowGrid")), bShow ? "0" : "1");

    const bool bFit = window->m_envStg.FitToGrid;
    // Three triggers end on the opposite of the start only if each works from the state the one
    // before it left; two would end where they began and prove little.
    window->IDM_GRID_FIT->trigger();
    window->IDM_GRID_FIT->trigger();
    window->IDM_GRID_FIT->trigger();
    EXPECT_EQ(window->m_doc->FitToGrid(), !bFit);
    EXPECT_EQ(window->IDM_GRID_FIT->isChecked(), !bFit);
    EXPECT_EQ(GetSetting(QStringLiteral("Grid"), QStringLiteral("FitToGrid")), bFit ? "0" : "1");
}

TEST_F(FMainFile, GridSettingsAreStoredAndAppliedOnlyAfterOk)
{
    Attach(MakeDocument());
    WhenModal<FGrid>([](FGrid& dlg) {
        dlg.txtShowDist->setText(QStringLiteral("7"));
        dlg.cmdCancel->click();
    });
    window->IDM_GRID_SETTING->trigger();
    // Cancel leaves the settings without a grid size, although a new value had been typed.
    EXPECT_TRUE(GetSetting(QStringLiteral("Grid"), QStringLiteral("GridSize")).isEmpty());

    WhenModal<FGrid>([](FGrid& dlg) {
        dlg.txtShowDist->setText(QStringLiteral("7"));
        dlg.txtKeyAmount->setText(QStringLiteral("2"));
        dlg.txtMouseAmount->setText(QStringLiteral("3"));
        dlg.cmdOK->click();
    });
    window->IDM_GRID_SETTING->trigger();
    // The dialog takes millimetres and the document keeps hundredths of them, so 7 becomes 700.
    EXPECT_EQ(window->m_doc->GridSize(), 700);
    EXPECT_EQ(window->m_doc->KeyMoveAmount(), 200);
    EXPECT_EQ(window->m_doc->MouseMoveAmount(), 300);
    const QStringList stored = {GetSetting(QStringLiteral("Grid"), QStringLiteral("ShowGrid")),
                                GetSetting(QStringLiteral("Grid"), QStringLiteral("FitToGrid")),
                                GetSetting(QStringLiteral("Grid"), QStringLiteral("GridSize")),
                                GetSetting(QStringLiteral("Grid"), QStringLiteral("KeyMove")),
                                GetSetting(QStringLiteral("Grid"), QStringLiteral("MouseMove"))};
    // OK stores all five values, the two switches that were not touched included, and in document
    // units rather than as typed.
    EXPECT_EQ(stored, QStringList({"0", "0", "700", "200", "300"}));
}

TEST_F(FMainFile, NewMakesADocumentFromTheChosenTemplateAndAFailureKeepsTheOpenOne)
{
    // The dialog expects a folder for the category and one inside it for the paper type, each with
    // its icon.
    const QString strType = Folder() + QStringLiteral("/Templates/01_Labels/01_A4");
    ASSERT_TRUE(QDir().mkpath(strType));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(strType + QStringLiteral("/../CatIcon.ico"), "ICO"));
    ASSERT_TRUE(icon.save(strType + QStringLiteral("/TypeIcon.ico"), "ICO"));
    const QString strTmpl = strType + QStringLiteral("/label.kvt");
    // 7000 wide, unlike the document attached below, so the cell width tells whether the template
    // was used.
    ASSERT_TRUE(MakeDocument(7000, 4000)->SaveAsTemplate(strTmpl));
    const auto pickFirst = [](FNew& dlg) {
        dlg.UNew->UCatList->SetCurSel(0);
        dlg.UNew_CategorySelected();
        dlg.cmdOK->click();
    };

    Attach(MakeDocument());
    WhenModal<FNew>([](FNew& dlg) { dlg.cmdCancel->click(); });
    const auto before = window->m_doc;
    window->IDM_FILE_NEW->trigger();
    EXPECT_EQ(window->m_doc, before);

    WhenModal<FNew>(pickFirst);
    window->IDM_FILE_NEW->trigger();
    ASSERT_NE(window->m_doc, before);
    // The new document must not take the template's file as its own, or a save would write over
    // the template.
    EXPECT_TRUE(window->m_doc->IsNewFile());
    EXPECT_EQ(window->m_doc->CellWidth(), 7000);
    EXPECT_FALSE(window->m_doc->Dirty());
    EXPECT_FALSE(window->m_bLoading);
    EXPECT_TRUE(boxes.Boxes.isEmpty());

    // A template whose body is cut short is listed but cannot be read.
    QFile file(strTmpl);
    // Only the end is cut off. The beginning, from which the list is made, is intact, so the
    // failure comes after the choice, when the whole template is read.
    ASSERT_TRUE(file.resize(file.size() - 8));
    const auto attached = window->m_doc;
    WhenModal<FNew>(pickFirst);
    window->IDM_FILE_NEW->trigger();
    EXPECT_EQ(window->m_doc, attached);
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_FALSE(boxes.Boxes[0].strText.isEmpty());
    EXPECT_FALSE(window->m_bLoading);
}

TEST_F(FMainFile, PrintGoesBetweenTheTwoDialogsAndWritesThePdf)
{
    // Only a sheet of several labels offers printing a part of it.
    Attach(MakeDocument(5000, 3000, [](CPlaxDocument& doc) {
        doc.SetMulti(true);
        doc.SetCellCountH(2);
    }));
    const QString pdf = DirPath(QStringLiteral("printed.pdf"));
    // The PDF printer asks for its output file through the file dialog, so the path has to be
    // queued before printing.
    files.Choose(pdf);
    window->PrintInfo().SetPrinterName(PdfPrinterName);
    WhenModal<FPrintSheet>([](FPrintSheet& sheet) {
        // The second handler is registered inside the first, before the click that leads from the
        // sheet dialog to the part dialog.
        WhenModalFollows<FPrintPart>([](FPrintPart& part) { part.cmdOK->click(); });
        sheet.cmdPart->click();
    });
    window->IDM_FILE_PRINT->trigger();
    // Both labels are on the same sheet, so the PDF has one page.
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}

TEST_F(FMainFile, AnAdjustmentLeftUnprintedIsDroppedAfterPrinting)
{
    Attach(MakeDocument());
    // The stored adjustment differs from the 25 typed below, which shows where the value comes
    // from after the cancel.
    SaveSetting(QStringLiteral("Print"), QStringLiteral("AdjustH"), QStringLiteral("120"));
    WhenModal<FPrintSheet>([](FPrintSheet& sheet) {
        sheet.chkAdjust->setChecked(true);
        sheet.txtHAdjust->setText(QStringLiteral("25"));
        sheet.cmdCancel->click();
    });
    window->IDM_FILE_PRINT->trigger();
    // The switch goes back to off and the amount to the stored 120: what was tried in the dialog
    // lives no longer than the command.
    EXPECT_FALSE(window->PrintInfo().AdjustFlg());
    EXPECT_EQ(window->PrintInfo().AdjustH(), 120);
}

TEST_F(FMainFile, StartingWithoutAPathOpensWhatTheStartupScreenChooses)
{
    const QString path = MakeDocument(6000, 4000)->Filename();
    files.Choose(path);
    WhenModal<FStartup>([](FStartup& screen) {
        screen.wndSelTab->setCurrentIndex(1);
        screen.cmdOtherFile->click();
    });
    // A window of its own is used because the startup screen belongs to Disp, and an empty path is
    // what brings it up.
    FMain started;
    started.Disp(QString());
    ASSERT_TRUE(started.HasDocument());
    EXPECT_EQ(started.m_doc->Filename(), path);

    WhenModal<FStartup>([](FStartup& screen) { screen.cmdCancel->click(); });
    FMain empty;
    empty.Disp(QString());
    EXPECT_FALSE(empty.HasDocument());
    // Cancelling the startup screen does not end the program; the window appears without a
    // document.
    EXPECT_TRUE(empty.isVisible());
}

TEST_F(FMainFile, ExitAsksAboutChangesFirstAndAboutIsOwnedByTheWindow)
{
    Attach(MakeDocument());
    window->SetDirty(true, false);
    WhenModal<FQuerySaveChange>([](FQuerySaveChange& dlg) { dlg.cmdCancel->click(); });
    window->IDM_FILE_EXIT->trigger();
    // Refusing to give up the changes stops the exit as a whole, so both the window and its
    // document stay.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->HasDocument());

    QWidget* owner = nullptr;
    WhenModal<FAbout>([&owner](FAbout& about) {
        // Noted inside the handler, since the dialog may be gone once the command returns.
        owner = about.parentWidget();
        about.cmdOK->click();
    });
    window->IDM_HELP_ABOUT->trigger();
    EXPECT_EQ(owner, window.get());
}

TEST_F(FMainFile, ToolbarButtonsRunTheirMenuCommands)
{
    Attach(MakeDocument());
    // No path is queued, so both commands end at their file dialog. The title and the flags show
    // which command a button reached.
    window->TbMainButton(QStringLiteral("ExportImg"))->trigger();
    ASSERT_EQ(files.Requests.size(), 1);
    EXPECT_EQ(files.Requests[0].strTitle, QStringLiteral("画像として書き出す"));
    window->TbMainButton(QStringLiteral("Open"))->trigger();
    ASSERT_EQ(files.Requests.size(), 2);
    EXPECT_EQ(files.Requests[1].lFlags, 0x20980C);
}

TEST_F(FMainFile, PrintAndTemplateSaveNeedADocument)
{
    // No document is attached. Both commands must stop with the message before they open a dialog,
    // as no handler is registered to close one.
    window->IDM_FILE_SAVETMPL_Click();
    window->IDM_FILE_PRINT_Click();
    ASSERT_EQ(boxes.Boxes.size(), 2);
    for (const auto& box : boxes.Boxes) {
        EXPECT_EQ(box.strText, QStringLiteral("データが存在しません。"));
        EXPECT_EQ(box.lStyle, 48);
    }
}

TEST_F(FMainFile, AFailureNoStepLooksForEndsTheCommandWithItsDescription)
{
    // The busy pointer fails to show once the document is being loaded: no step of the command
    // expects that.
    SetMousePointerHandler([](std::int32_t nCursor) {
        if (nCursor == vbHourglass)
            RaiseError(errOverflow, QStringLiteral("overflow"));
    });
    // The temporary document is gone after this line, but its file stays in the test's folder and
    // can be opened.
    files.Choose(MakeDocument()->Filename());
    window->IDM_FILE_OPEN->trigger();
    // Put back before the first assertion, which may leave the test early, because the handler
    // would otherwise go on raising errors in later tests.
    SetMousePointerHandler({});
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("overflow"));
    EXPECT_EQ(MousePointer(), vbDefault);
    // The load was broken off half way, yet both the pointer and the loading mark have to be back
    // to normal.
    EXPECT_FALSE(window->m_bLoading);
}
