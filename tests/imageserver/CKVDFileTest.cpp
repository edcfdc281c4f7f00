/*
 * Checks rendering of saved label documents to bitmaps through CKVDFile::GetImage: bitmap size,
 * placement of the drawing, refused input, substituted fonts and per-thread start-up. Each test
 * writes its documents into a temporary folder, renders them, and compares sizes, single pixels,
 * the bounds of the ink or whole images. The fixture sets the program folder and enters the
 * apartment on the test's thread before anything is drawn. Since a failed render becomes a null
 * image and two null images compare equal, tests that compare two renders also check that there is
 * a picture or some ink.
 */
#include "TestDocuments.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/FontTable.h"
#include "docmodel/ProcessState.h"
#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "objects/TwoDCodeLib.h"
#include "platform/ProgramFolder.h"
#include "support/InLocale.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// What the editor's picture export draws: the visible objects on white, no cell outline.
constexpr std::int32_t kObjectsOnly = 0x6F;
// This bit is clear in kObjectsOnly (0x6F), so OR-ing it in changes the flags to 0x7F and the two
// renders compared below really differ in mode.
constexpr std::int32_t kDirect = 0x10;

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and its
// own CKVDFile.
class CKVDFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
        ASSERT_TRUE(EnterApartment());
    }

    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

    // A document of the given cell holding a black square of 10 mm at its centre.
    QString SquareDocument(std::int32_t lCellWidth, std::int32_t lCellHeight)
    {
        // The cell size is part of the name: documents of different sizes sit side by side, while
        // a repeated size writes the same file again.
        const QString path = Path(QStringLiteral("square%1x%2.kvd").arg(lCellWidth).arg(lCellHeight));
        EXPECT_TRUE(SaveDocumentWith(path, lCellWidth, lCellHeight, {BlackSquare(1000)}));
        return path;
    }

    // Width and height default to 0, which leaves the size to the resolution. A null pointer from
    // GetImage comes back as a null QImage, whose size is 0 x 0, so a size check fails on it
    // instead of dereferencing nothing.
    QImage Render(const QString& strPath, std::int32_t lFlags, std::int32_t lResolution, std::int32_t lWidth = 0,
                  std::int32_t lHeight = 0)
    {
        const auto image = m_file.GetImage(strPath, lFlags, lResolution, lWidth, lHeight);
        return image ? *image : QImage();
    }

    QTemporaryDir m_dir;
    CKVDFile m_file;
};

// The centre of the ink, in pixels; a centre between two pixels is the half between them.
QPointF InkCentre(const QImage& image)
{
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the outer
    // edge. Ink from 230 to 329 gives (230 + 329 + 1) / 2 = 280, the middle of a 560 pixel bitmap
    // counted in edges.
    const QRect r = InkBounds(image);
    return QPointF((r.left() + r.right() + 1) / 2.0, (r.top() + r.bottom() + 1) / 2.0);
}

TEST_F(CKVDFileTest, SizeFollowsResolutionUnlessBothSidesAreGiven)
{
    struct Case {
        const char* what;
        std::int32_t lCellWidth, lCellHeight, lResolution, lWidth, lHeight;
        QSize expected;
    };
    // Lengths are in hundredths of a millimetre, and the expected sizes include 3 mm around the
    // cell on each side. So 5000 becomes 5600, and 5600 * 254 / 2540 = 560 pixels. A cell of 5005
    // gives exactly 560.5, which pins rounding halves to even; at 350 dpi 771.65 goes up to 772
    // and 496.06 down to 496.
    const Case cases[] = {
        {"50 x 30 mm at 254 dpi", 5000, 3000, 254, 0, 0, {560, 360}},
        {"560.5 pixels go to the even 560", 5005, 3000, 254, 0, 0, {560, 360}},
        {"350 dpi rounds to the nearest", 5000, 3000, 350, 0, 0, {772, 496}},
        {"a width alone is ignored", 5000, 3000, 254, 800, 0, {560, 360}},
        {"a height alone is ignored", 5000, 3000, 254, 0, 200, {560, 360}},
        {"both sides replace the resolution", 5000, 3000, 254, 800, 200, {800, 200}},
        {"an explicit size needs no resolution", 5000, 3000, 0, 120, 90, {120, 90}},
        {"the widest side allowed", 5000, 3000, 254, 32767, 1, {32767, 1}},
    };
    for (const Case& c : cases) {
        const QImage image = Render(SquareDocument(c.lCellWidth, c.lCellHeight), kObjectsOnly, c.lResolution,
                                    c.lWidth, c.lHeight);
        EXPECT_EQ(image.size(), c.expected) << c.what;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.what;
    }
}

TEST_F(CKVDFileTest, CellCentreFallsOnBitmapCentre)
{
    const QImage image = Render(SquareDocument(5000, 3000), kObjectsOnly, 254);
    ASSERT_EQ(image.size(), QSize(560, 360));
    // The comparison is exact because the bitmap has even sides and the square lies symmetrically
    // about 280, 180; a shift of one pixel fails it.
    EXPECT_EQ(InkCentre(image), QPointF(280, 180));
    // 10 mm at 254 dpi are 100 pixels, and the outline's pen a few more.
    EXPECT_NEAR(InkBounds(image).width(), 101, 2);
    EXPECT_EQ(image.pixel(280, 180), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(CKVDFileTest, OtherAspectIsFilledWithTheDrawingCentredAndUndistorted)
{
    const QString path = SquareDocument(5000, 3000);
    // A wide, a tall and an odd-sized bitmap. The centre of 561 x 361 is 280.5, 180.5, between
    // whole positions, so the checks below allow one pixel.
    for (const QSize size : {QSize(800, 200), QSize(200, 800), QSize(561, 361)}) {
        const QImage image = Render(path, kObjectsOnly, 254, size.width(), size.height());
        ASSERT_EQ(image.size(), size);
        const QRect ink = InkBounds(image);
        // The object is a square, so equal ink width and height show that both axes were scaled
        // alike.
        EXPECT_NEAR(ink.width(), ink.height(), 1) << size.width() << "x" << size.height();
        EXPECT_NEAR(InkCentre(image).x(), size.width() / 2.0, 1) << size.width() << "x" << size.height();
        EXPECT_NEAR(InkCentre(image).y(), size.height() / 2.0, 1) << size.width() << "x" << size.height();
    }
}

TEST_F(CKVDFileTest, SizesThatCannotBeDrawnGiveNothing)
{
    struct Case {
        const char* what;
        std::int32_t lResolution, lWidth, lHeight;
    };
    // Each row breaks one rule. A single side does not count, so 800 x 0 still falls back on
    // resolution 0. 32768 is one past the widest side accepted above. At 200000 dpi the 56 mm
    // width would need about 440,000 pixels, and at the largest resolution the product of length
    // and dpi no longer fits 32 bits.
    const Case cases[] = {
        {"resolution 0", 0, 0, 0},
        {"negative resolution", -254, 0, 0},
        {"resolution 0 with one side only", 0, 800, 0},
        {"negative width", 254, -800, 200},
        {"negative height", 254, 800, -1},
        {"too wide", 254, 32768, 200},
        {"too high", 254, 200, 40000},
        {"a resolution beyond any bitmap", 200000, 0, 0},
        {"the largest resolution", 2147483647, 0, 0},
    };
    const QString path = SquareDocument(5000, 3000);
    for (const Case& c : cases)
        EXPECT_EQ(m_file.GetImage(path, kObjectsOnly, c.lResolution, c.lWidth, c.lHeight), nullptr) << c.what;
}

TEST_F(CKVDFileTest, DirectDrawingLeavesTheSameWhiteBitmap)
{
    const QString path = SquareDocument(5000, 3000);
    for (std::int32_t lFlags : {0, kObjectsOnly}) {
        const QImage buffered = Render(path, lFlags, 254);
        const QImage direct = Render(path, lFlags | kDirect, 254);
        // Without this check two failed renders would pass as equal.
        ASSERT_FALSE(direct.isNull());
        EXPECT_EQ(direct, buffered) << "flags " << lFlags;
        // The last pixel of the 560 x 360 bitmap, in the margin far from the square, shows that
        // the background is white right to the corner.
        EXPECT_EQ(direct.pixel(559, 359), qRgb(255, 255, 255)) << "flags " << lFlags;
    }
}

TEST_F(CKVDFileTest, FilesThatAreNotReadableDocumentsGiveNothing)
{
    const QString good = SquareDocument(5000, 3000);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();

    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(good));
    const QString tmpl = Path(QStringLiteral("label.kvt"));
    ASSERT_TRUE(doc.SaveAsTemplate(tmpl));

    // The QFile is closed when the lambda returns, so the data is on disk before GetImage opens
    // the path.
    const auto write = [this](const QString& strName, const QByteArray& data) {
        QFile f(Path(strName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    const QString truncated = write(QStringLiteral("truncated.kvd"), bytes.left(bytes.size() / 2));
    const QString empty = write(QStringLiteral("empty.kvd"), QByteArray());
    const QString foreign = write(QStringLiteral("foreign.kvd"), QByteArray(64, 'x'));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.kvd")));

    // The intact file renders with the same arguments, so the null results below come from the
    // files and not from the flags or the resolution.
    ASSERT_NE(m_file.GetImage(good, kObjectsOnly, 254, 0, 0), nullptr);
    for (const QString& path : {tmpl, Path(QStringLiteral("missing.kvd")), truncated, empty, foreign,
                                Path(QStringLiteral("folder.kvd")), QString()})
        EXPECT_EQ(m_file.GetImage(path, kObjectsOnly, 254, 0, 0), nullptr) << path.toStdString();
}

TEST_F(CKVDFileTest, FaceTheSystemLacksIsDrawnInTheStandardFaceAndTheFileStaysAsItWas)
{
    const QString missing = Path(QStringLiteral("missing-face.kvd"));
    const QString standard = Path(QStringLiteral("standard-face.kvd"));
    const QString mincho = Path(QStringLiteral("mincho.kvd"));
    ASSERT_TRUE(SaveDocumentWith(missing, 9000, 3000, {TextIn(QStringLiteral("No Such Face 7"))}));
    ASSERT_TRUE(SaveDocumentWith(standard, 9000, 3000, {TextIn(kDefaultFontName)}));
    ASSERT_TRUE(SaveDocumentWith(mincho, 9000, 3000, {TextIn(QStringLiteral("IPAMincho"))}));
    // Were IPAMincho not in the font table, it would be replaced too and the comparison of faces
    // below would say nothing.
    ASSERT_NE(FindFontEntry(QStringLiteral("IPAMincho")), nullptr);
    QFile file(missing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed here because the same QFile is opened again at the end, and QFile refuses to open
    // while it is open.
    file.close();

    const QImage substituted = Render(missing, kObjectsOnly, 350);
    // Two blank pictures would also be equal, so there must be ink before the comparison counts.
    ASSERT_FALSE(InkBounds(substituted).isEmpty());
    EXPECT_EQ(substituted, Render(standard, kObjectsOnly, 350));
    // A face the table has is kept, and draws otherwise.
    EXPECT_NE(Render(mincho, kObjectsOnly, 350), substituted);

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The library draws a family named by any of its names, Latin or Japanese, whatever the
// locale of the program that loads it: IPA明朝 stays Mincho.
TEST_F(CKVDFileTest, EveryNameOfAFamilyDrawsInThatFamily)
{
    ExpectTheLocalesListing();
    const QStringList names = {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"), QStringLiteral("IPAGothic"),
                               QStringLiteral("IPAゴシック")};
    QList<QImage> drawn;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = Path(QStringLiteral("face%1.kvd").arg(i));
        ASSERT_TRUE(SaveDocumentWith(path, 9000, 3000, {TextIn(names[i])}));
        drawn.append(Render(path, kObjectsOnly, 350));
        ASSERT_FALSE(InkBounds(drawn.back()).isEmpty());
    }
    // Entries 0 and 1 name one family, 2 and 3 the other. With both pairs equal, one comparison
    // across them is enough to tell all the Mincho pictures from the Gothic ones.
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[2], drawn[3]);
    EXPECT_NE(drawn[1], drawn[2]);
}

TEST_F(CKVDFileTest, EveryNameOfAFamilyDrawsInThatFamilyUnderEachLocale)
{
    // The test above is named by a string, so renaming it means changing the name here as well.
    for (const TestLocale& locale : kTestLocales)
        ExpectPassesUnderLocale(QStringLiteral("CKVDFileTest.EveryNameOfAFamilyDrawsInThatFamily"), locale);
}

TEST_F(CKVDFileTest, MainRunsOncePerThread)
{
    const QString path = SquareDocument(5000, 3000);
    ASSERT_NE(m_file.GetImage(path, kObjectsOnly, 254, 0, 0), nullptr);
    // A second Main would number objects from 0 again.
    g_Seq.Reset(1000);
    ASSERT_NE(m_file.GetImage(path, kObjectsOnly, 254, 0, 0), nullptr);
    EXPECT_GT(g_Seq.GetNext(), 1000);

    // Another thread starts its own numbering, font table and QR Code library.
    std::int32_t lFirstId = -1;
    bool bFonts = false;
    bool bQrLib = false;
    // The thread only records its results, and the checks follow after join(), when its writes are
    // visible here. If EnterApartment fails, the starting values -1 and false remain and the
    // checks fail.
    std::thread([&] {
        if (!EnterApartment())
            return;
        lFirstId = g_Seq.GetNext();
        bFonts = !g_Fonts.empty();
        bQrLib = g_h2DCodeLib && g_h2DCodeLib->IsLoaded();
    }).join();
    EXPECT_EQ(lFirstId, 0);
    EXPECT_TRUE(bFonts);
    EXPECT_TRUE(bQrLib);
}

} // namespace
