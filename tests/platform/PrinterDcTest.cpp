#include "platform/PrinterDc.h"
#include "platform/PrinterSystem.h"
#include "support/ChildProcess.h"
#include "support/FailingDisk.h"
#include "support/PdfFile.h"
#include "support/PhotoLabel.h"
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

constexpr PrinterSettings kA5{.dmOrientation = DMORIENT_PORTRAIT, .dmPaperSize = DMPAPER_A5, .dmCopies = 1,
                              .dmPrintQuality = 600};

class PrinterDcTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A job for the PDF printer on the named file in the test's folder; no file for an empty name.
    std::unique_ptr<PrinterDc> PdfJob(const QString& fileName)
    {
        path = fileName.isEmpty() ? QString() : folder.filePath(fileName);
        PrinterSystem::SetPdfOutputPath(path);
        auto printer = PrinterSystem::Instance().CreatePrinter(PdfPrinterName, kA5);
        return printer ? std::make_unique<PrinterDc>(std::move(printer)) : nullptr;
    }

    // A black square 10 mm across whose top-left corner lies (x, y) hundredths of a
    // millimetre right of and below the printable area's corner.
    static void Square(Dc& dc, std::int32_t x, std::int32_t y)
    {
        dc.FillRect(x, -y, x + 1000, -y - 1000, Brush::Solid(0));
    }

    static bool DarkAt(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 128; }

    QTemporaryDir folder;
    QString path;
};

} // namespace

TEST_F(PrinterDcTest, PagesAreDrawnInHundredthsOfAMillimetreFromThePapersCorner)
{
    const auto job = PdfJob("pages.pdf");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetDc(), nullptr);
    EXPECT_EQ(job->PhysicalOffset(), QPoint(0, 0));
    EXPECT_EQ(job->LogPixelsX(), 600);
    ASSERT_TRUE(job->StartDoc("pages"));
    Dc& dc = *job->GetDc();
    dc.SetMapMode(MM_HIMETRIC);
    ASSERT_TRUE(job->StartPage());
    Square(dc, 1000, 1000);
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->StartPage());
    Square(dc, 3000, 5000);
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    EXPECT_EQ(job->GetDc(), nullptr);

    ASSERT_EQ(PdfPageCount(path), 2);
    for (int page = 1; page <= 2; ++page) {
        const QSizeF size = PdfPageSizeMm(path, page);
        EXPECT_NEAR(size.width(), 148, 0.2); // a PDF page is sized in whole points
        EXPECT_NEAR(size.height(), 210, 0.2);
    }
    // At 254 dots per inch a pixel is a tenth of a millimetre.
    const QImage first = RenderPdfPage(path, 1, 254);
    const QImage second = RenderPdfPage(path, 2, 254);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(DarkAt(first, 102, 102));
    EXPECT_TRUE(DarkAt(first, 198, 198));
    EXPECT_FALSE(DarkAt(first, 98, 150));
    EXPECT_FALSE(DarkAt(first, 150, 202));
    EXPECT_FALSE(DarkAt(first, 350, 550));
    EXPECT_TRUE(DarkAt(second, 350, 550));
    EXPECT_FALSE(DarkAt(second, 150, 150));
}

TEST_F(PrinterDcTest, StepsOutOfOrderAreRefused)
{
    const auto job = PdfJob("order.pdf");
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->StartPage());
    EXPECT_FALSE(job->EndPage());
    EXPECT_FALSE(job->EndDoc());
    ASSERT_TRUE(job->StartDoc("order"));
    EXPECT_FALSE(job->StartDoc("order"));
    EXPECT_FALSE(job->EndPage());
    ASSERT_TRUE(job->StartPage());
    EXPECT_FALSE(job->StartPage());
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    EXPECT_FALSE(job->EndDoc());
    EXPECT_EQ(PdfPageCount(path), 1);
}

// A file that cannot be written, or none at all, is refused before a page is drawn; the
// reason is the system's when there is one.
TEST_F(PrinterDcTest, AJobWithoutAFileItCanWriteDoesNotStart)
{
    const struct {
        const char* name;
        int err;
    } rows[] = {{"missing folder/out.pdf", ENOENT}, {"", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto job = PdfJob(row.name);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->Printer().outputFormat(), QPrinter::PdfFormat);
        EXPECT_FALSE(job->StartDoc("nowhere"));
        EXPECT_EQ(job->Error(), row.err);
        EXPECT_EQ(job->GetDc(), nullptr);
        EXPECT_FALSE(job->StartPage());
        EXPECT_FALSE(job->EndDoc());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

TEST_F(PrinterDcTest, AnAbandonedJobLeavesTheEarlierFileWholeAndAFinishedOneReplacesIt)
{
    {
        QFile earlier(folder.filePath("label.pdf"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    {
        const auto job = PdfJob("label.pdf");
        ASSERT_TRUE(job->StartDoc("label"));
        ASSERT_TRUE(job->StartPage());
        Square(*job->GetDc(), 0, 0);
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
    kept.close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"label.pdf"});

    const auto job = PdfJob("label.pdf");
    ASSERT_TRUE(job->StartDoc("label"));
    ASSERT_TRUE(job->StartPage());
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(job->EndDoc());
    EXPECT_EQ(PdfPageCount(path), 1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"label.pdf"});
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
}

// A job whose own file cannot be written whole fails with the system's reason, and the program
// goes on: under a file-size limit (with SIGXFSZ at its default, which ends the process) and
// on a disk that fails part way, whether during the pages or at the last write. The earlier
// file stays byte for byte as it was, and nothing is left in the temporary folder.
TEST_F(PrinterDcTest, AJobThatCannotBeWrittenWholeFailsWithItsReason)
{
    // Pages of photographs with grain no encoder can squeeze, each a picture of its own, so
    // that the job spans many writes; 250 when it was written, else the reason it failed.
    const auto print = [](PrinterDc& job, int pages, bool bPhotographs) {
        if (!job.StartDoc("label"))
            return 253;
        for (int page = 0; page < pages; ++page) {
            if (!job.StartPage())
                return 252;
            if (bPhotographs)
                job.GetDc()->Painter().drawImage(QRect(0, 0, 3000, 3000), Photograph(300 + page, 300, 8));
            if (!job.EndPage())
                return 251;
        }
        return job.EndDoc() ? 250 : job.Error();
    };
    ASSERT_EQ(print(*PdfJob("label.pdf"), 3, true), 250);
    QFile earlierFile(path);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    ASSERT_EQ(PdfPageCount(path), 3);
    ASSERT_GT(earlier.size(), 200 * 1024);
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());

    const struct {
        const char* name;
        int pages;
        bool bPhotographs;
        rlim_t sizeLimit;
        long bytesBeforeFailure;
        int err;
    } rows[] = {
        {"a file-size limit", 3, true, 40 * 1024, -1, EFBIG},
        {"the disk fills during the pages", 3, true, RLIM_INFINITY, 100 * 1024, ENOSPC},
        {"the disk fills at the last write", 1, false, RLIM_INFINITY, 200, ENOSPC},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto job = PdfJob("label.pdf");
        ASSERT_NE(job, nullptr);
        const ChildOutcome outcome = RunInChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            qputenv("TMPDIR", QFile::encodeName(temporary.path()));
            const struct rlimit limit {row.sizeLimit, row.sizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 254;
            FailWritesAfter(row.bytesBeforeFailure, row.err);
            return print(*job, row.pages, row.bPhotographs);
        });
        EXPECT_TRUE(outcome.bExited) << "ended by signal " << outcome.nCode;
        EXPECT_EQ(outcome.nCode, row.err);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == earlier);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"label.pdf"});
        EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{});
    }
}

TEST_F(PrinterDcTest, PdfPrinterLeavesItsCopiesToTheCaller)
{
    for (const std::int16_t copies : {1, 3}) {
        PrinterSettings settings = kA5;
        settings.dmCopies = copies;
        auto printer = PrinterSystem::Instance().CreatePrinter(PdfPrinterName, settings);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(PrinterDc(std::move(printer)).PageCopies(), copies);
    }
}
