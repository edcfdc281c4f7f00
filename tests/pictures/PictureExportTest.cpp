/*
 * Saves drawn images as JPEG, BMP and GIF, then checks the status, the system error number and the
 * bytes left on disk. Header fields are read straight from the saved bytes, and the pixels through
 * Qt's own readers. The tests common to all formats run through a table of savers with one
 * signature. Each test works in its own temporary folder, which lets it list the files and prove
 * that a failed save left nothing behind.
 */
#include "pictures/PictureExport.h"
#include "support/EncodedPicture.h"
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/resource.h>

namespace {

// A label-like picture: white, black bars and a red block, few colours.
QImage Label(int w = 300, int h = 120)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Bars are one pixel wide and six apart, so at y = 10 the pixel at x = 10 is black and the one
    // at x = 11 white.
    for (int x = 10; x < w - 10; x += 6)
        for (int y = 10; y < h / 2; ++y)
            image.setPixel(x, y, qRgb(0, 0, 0));
    // The block appears only when h is above 40, and then w must be at least 60. Shorter labels
    // such as 40 x 20 stay plain white.
    for (int y = h / 2 + 10; y < h - 10; ++y)
        for (int x = 20; x < 60; ++x)
            image.setPixel(x, y, qRgb(220, 20, 30));
    return image;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t LE32(const QByteArray& b, int at)
{
    // Going through uint8_t stops a byte of 0x80 or more from being sign-extended. The top byte is
    // widened before its shift so that it cannot land in an int's sign bit.
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16
           | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

int BE16(const QByteArray& b, int at) { return std::uint8_t(b[at]) << 8 | std::uint8_t(b[at + 1]); }

// Every quantisation value of the JPEG's DQT segments.
std::vector<int> QuantisationValues(const QByteArray& jpeg)
{
    std::vector<int> values;
    // The first two bytes are the start-of-image marker, which has no length field.
    int at = 2;
    while (at + 4 <= jpeg.size() && std::uint8_t(jpeg[at]) == 0xFF) {
        const int marker = std::uint8_t(jpeg[at + 1]);
        const int length = BE16(jpeg, at + 2);
        // Compressed data follows the start-of-scan segment, so walking by segment length has to
        // end here.
        if (marker == 0xDA)
            break;
        if (marker == 0xDB) {
            // One segment may hold several tables, each a header byte and 64 values. With a single
            // 8-bit table the length is 67, and p goes from at + 4 to at + 69, the segment's end.
            for (int p = at + 4; p < at + 2 + length;) {
                const bool sixteenBit = (std::uint8_t(jpeg[p]) >> 4) != 0;
                ++p;
                for (int i = 0; i < 64; ++i, p += sixteenBit ? 2 : 1)
                    values.push_back(sixteenBit ? BE16(jpeg, p) : std::uint8_t(jpeg[p]));
            }
        }
        // The length counts its own two bytes but not the two of the marker.
        at += 2 + length;
    }
    return values;
}

class PictureExport : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Hidden files are listed too, so a leftover with a dot name would be noticed.
    QStringList Files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir m_dir;
};

using Saver = std::int32_t (*)(const QImage&, const QString&, float, float, std::int32_t&);

// Fixes the quality so that the JPEG writer fits the Saver signature.
std::int32_t SaveJpeg100(const QImage& image, const QString& path, float dpiX, float dpiY, std::int32_t& lErr)
{
    return SaveAsJPEG(image, path, 100, dpiX, dpiY, lErr);
}

// AFailedExportKeepsTheEarlierFile pairs these entries by index with its table of wide images, so
// the order matters.
const std::pair<const char*, Saver> kSavers[] = {{"jpeg", SaveJpeg100}, {"bmp", SaveAsBMP}, {"gif", SaveAsGIF}};

} // namespace

TEST_F(PictureExport, JpegCarriesTheResolutionAndQuality100)
{
    // Starting at -1 shows that a successful save sets the error number to 0 itself.
    std::int32_t lErr = -1;
    ASSERT_EQ(SaveAsJPEG(Label(), Path("label.jpg"), 100, 350, 350, lErr), psOk);
    EXPECT_EQ(lErr, 0);
    const QByteArray jpeg = ReadAll(Path("label.jpg"));
    ASSERT_GT(jpeg.size(), 20);
    // The identifier follows the two markers and the segment length, 2 + 2 + 2 bytes, and its
    // closing zero is compared as well.
    ASSERT_EQ(jpeg.mid(6, 5), QByteArray("JFIF", 5));
    EXPECT_EQ(jpeg[13], 1); // dots per inch
    EXPECT_EQ(BE16(jpeg, 14), 350);
    EXPECT_EQ(BE16(jpeg, 16), 350);
    const std::vector<int> quantisation = QuantisationValues(jpeg);
    // Without at least one full table the loop below would pass while checking nothing.
    ASSERT_GE(quantisation.size(), 64u);
    for (int q : quantisation)
        ASSERT_EQ(q, 1);
    EXPECT_EQ(QImage(Path("label.jpg")).size(), Label().size());

    // A quality above 100 must give the same bytes as 100.
    ASSERT_EQ(SaveAsJPEG(Label(), Path("over.jpg"), 150, 350, 350, lErr), psOk);
    EXPECT_EQ(ReadAll(Path("over.jpg")), jpeg);
}

TEST_F(PictureExport, BmpCarriesTheResolutionInItsHeader)
{
    std::int32_t lErr = -1;
    ASSERT_EQ(SaveAsBMP(Label(), Path("label.bmp"), 350, 350, lErr), psOk);
    EXPECT_EQ(lErr, 0);
    const QByteArray bmp = ReadAll(Path("label.bmp"));
    // 54 bytes are the 14-byte file header and the 40-byte info header, which holds both
    // resolution fields.
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(LE32(bmp, 38), 13780u); // 350 dots per inch in pixels per metre
    EXPECT_EQ(LE32(bmp, 42), 13780u);
    // QImage equality includes the format, so the decoded image is brought to Label's format
    // first.
    EXPECT_EQ(QImage(Path("label.bmp")).convertToFormat(QImage::Format_RGB32), Label());

    ASSERT_EQ(SaveAsBMP(Label(), Path("decode.bmp"), 96, 96, lErr), psOk);
    EXPECT_EQ(LE32(ReadAll(Path("decode.bmp")), 38), 3780u);
}

TEST_F(PictureExport, GifOpensInAnotherReader)
{
    std::int32_t lErr = -1;
    ASSERT_EQ(SaveAsGIF(Label(), Path("label.gif"), 350, 350, lErr), psOk);
    EXPECT_EQ(lErr, 0);
    QImageReader reader(Path("label.gif"));
    EXPECT_EQ(reader.format(), "gif");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), Label());

    // More colours than a GIF holds: the size stays and the black and white stay exact.
    QImage photo = Label(256, 200);
    // Every pixel here differs in red or green, giving 25,600 colours against a GIF's 256. The
    // rows start at 100, just below the bars, so the black and white pixels checked later survive.
    for (int y = 100; y < 200; ++y)
        for (int x = 0; x < 256; ++x)
            photo.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    ASSERT_EQ(SaveAsGIF(photo, Path("photo.gif"), 350, 350, lErr), psOk);
    const QImage photoBack = QImage(Path("photo.gif")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(photoBack.size(), photo.size());
    EXPECT_EQ(photoBack.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(photoBack.pixel(11, 10), qRgb(255, 255, 255));
}

TEST_F(PictureExport, RefusedArgumentsWriteNothing)
{
    for (const auto& [format, save] : kSavers) {
        SCOPED_TRACE(format);
        std::int32_t lErr = -1;
        EXPECT_EQ(save(QImage(), Path("none"), 350, 350, lErr), psNoBitmap);
        EXPECT_EQ(lErr, 0);
        EXPECT_EQ(save(Label(), Path("none"), 0, 350, lErr), psInvalidParameter);
        EXPECT_EQ(save(Label(), Path("none"), 350, -1, lErr), psInvalidParameter);
        // NaN compares false with everything, so a test for "zero or less" alone would let it
        // through.
        EXPECT_EQ(save(Label(), Path("none"), 350, NAN, lErr), psInvalidParameter);
        // Cleared so that ENOENT can only come from the save that follows.
        lErr = 0;
        EXPECT_EQ(save(Label(), Path("no such folder/label"), 350, 350, lErr), psWin32Error);
        EXPECT_EQ(lErr, ENOENT);
    }
    EXPECT_TRUE(Files().isEmpty()) << Files().join(", ").toStdString();
}

TEST_F(PictureExport, AFailedExportKeepsTheEarlierFile)
{
    // JPEG and GIF cannot hold these sides; BMP can hold anything, so it fails on the disk.
    const QImage tooWide[] = {Label(65501, 2), Label(2, 2), Label(65536, 2)};
    // The index picks the saver and its oversized image together; the 2 x 2 entry only fills BMP's
    // place.
    for (int i = 0; i < 3; ++i) {
        const auto& [format, save] = kSavers[i];
        SCOPED_TRACE(format);
        const QString target = Path(QStringLiteral("earlier.%1").arg(format));
        std::int32_t lErr = 0;
        ASSERT_EQ(save(Label(40, 20), target, 350, 350, lErr), psOk);
        const QByteArray earlier = ReadAll(target);

        if (i != 1) {
            // A GIF stores each side in 16 bits, so 65536 is one more than it can hold.
            EXPECT_EQ(save(tooWide[i], target, 350, 350, lErr), psValueOverflow);
            EXPECT_EQ(ReadAll(target), earlier);
        }

        // The disk refuses the bytes: a file size limit stands in for a full disk, and the writer,
        // not this test, keeps its signal from ending the program.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit is lowered, since an ordinary process could not raise the hard one
        // again.
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        // The output must exceed 4096 bytes in each format, or the limit would never be reached.
        const std::int32_t status = save(Noise(400, 300), target, 350, 350, lErr);
        // The limit holds for the whole process, so it is lifted before any check can print,
        // return or write another file.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(status, psWin32Error);
        EXPECT_EQ(lErr, EFBIG);
        EXPECT_EQ(ReadAll(target), earlier);
    }
    // One earlier file per format remains, with no partial or temporary file beside them.
    EXPECT_EQ(Files().size(), 3) << Files().join(", ").toStdString();
}
