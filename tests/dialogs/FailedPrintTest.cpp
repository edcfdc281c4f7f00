#include "PrintDialogTest.h"
#include "dialogs/FPrintPart.h"
#include "dialogs/FPrintSheet.h"
#include "objects/CPlaxImageObject.h"
#include "support/ChildProcess.h"
#include "support/FailingDisk.h"
#include "support/PhotoLabel.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using FailedPrintTest = PrintDialogTest;

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Presses 印刷 in the sheet dialog: one sheet.
void PrintSheet(CPrintInfo& pi, const CPlaxDocument& doc)
{
    FPrintSheet form(pi, doc);
    form.show();
    form.cmdOK->click();
}

// Presses 印刷 in the partial dialog: three labels from the first cell.
void PrintPart(CPrintInfo& pi, const CPlaxDocument& doc)
{
    FPrintPart form(pi, doc);
    form.show();
    form.txtCount->setText("3");
    form.cmdOK->click();
}

} // namespace

// A print whose file cannot be written whole, under a file-size limit or on a disk that fills
// part way, is reported with the failed-print message and the system's reason, from either
// print dialog, and the program goes on (SIGXFSZ is at its default, which ends the process).
// The earlier PDF stays byte for byte as it was, its folder is not remembered for the next
// print, and nothing is left in the temporary folder.
TEST_F(FailedPrintTest, APrintThatCannotBeWrittenIsReportedAndReplacesNothing)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("tmp") && QDir(folder.path()).mkdir("out"));
    const QString photo = folder.filePath("photo.bmp");
    ASSERT_TRUE(Photograph(300, 300, 8).save(photo, "BMP"));
    auto image = std::make_shared<CPlaxImageObject>();
    ASSERT_TRUE(image->ReplaceImage(photo));
    image->SetLeft(-3000);
    image->SetTop(1500);
    image->SetWidth(3000);
    image->SetHeight(3000);
    image->SetVisible(true);
    image->SetPrintable(true);
    ASSERT_TRUE(doc.AddObject(image));

    const QString path = folder.filePath("out/label.pdf");
    files.Choose(path);
    {
        CPrintInfo pi;
        pi.SetPrinterName(PdfPrinterName);
        PrintSheet(pi, doc);
    }
    ASSERT_EQ(PdfPageCount(path), 1);
    ASSERT_TRUE(boxes.Boxes.isEmpty());
    const QByteArray earlier = Contents(path);
    SaveSetting("MRUDir", "PrintPdf", folder.path());

    const struct {
        const char* name;
        std::function<void(CPrintInfo&, const CPlaxDocument&)> print;
        rlim_t sizeLimit;
        long bytesBeforeFailure;
        int err;
        const char* message;
    } rows[] = {
        {"sheet, a file-size limit", PrintSheet, 40 * 1024, -1, EFBIG, "印刷できませんでした。\r\nファイルが大きすぎます。"},
        {"partial, a file-size limit", PrintPart, 40 * 1024, -1, EFBIG, "印刷できませんでした。\r\nファイルが大きすぎます。"},
        {"sheet, the disk fills", PrintSheet, RLIM_INFINITY, 4096, ENOSPC,
         "印刷できませんでした。\r\nディスクに十分な空き領域がありません。"},
        {"partial, the disk fills", PrintPart, RLIM_INFINITY, 4096, ENOSPC,
         "印刷できませんでした。\r\nディスクに十分な空き領域がありません。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        files.Choose(path);
        // What the child saw, told by its exit code.
        enum : int { kReported, kNoLimit, kNoMessage, kOtherMessage, kRemembered };
        const ChildOutcome outcome = RunInChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            qputenv("TMPDIR", QFile::encodeName(folder.filePath("tmp")));
            const struct rlimit limit {row.sizeLimit, row.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return int(kNoLimit);
            FailWritesAfter(row.bytesBeforeFailure, row.err);
            CPrintInfo pi;
            pi.SetPrinterName(PdfPrinterName);
            row.print(pi, doc);
            if (boxes.Boxes.size() != 1)
                return int(kNoMessage);
            if (boxes.Boxes[0].strText != QString::fromUtf8(row.message) || boxes.Boxes[0].lStyle != 16)
                return int(kOtherMessage);
            return GetSetting("MRUDir", "PrintPdf") == folder.path() ? int(kReported) : int(kRemembered);
        });
        EXPECT_TRUE(outcome.bExited) << "ended by signal " << outcome.nCode;
        EXPECT_EQ(outcome.nCode, int(kReported));
        EXPECT_TRUE(Contents(path) == earlier);
        EXPECT_EQ(QDir(folder.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"label.pdf"});
        EXPECT_EQ(QDir(folder.filePath("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{});
    }
}
