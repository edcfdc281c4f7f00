/*
 * Exercises reading a file into bytes and decoding a range of those bytes into a picture. The file
 * test builds its files in a temporary folder, while the decode tests work on byte arrays in
 * memory. Positions in those arrays count from 1, and a refused range or undecodable content shows
 * up as a null picture. Sizes are checked in hundredths of a millimetre, apart from the pixel
 * size.
 */
#include "pictures/PictureDecode.h"
#include "support/EncodedPicture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 350 x 175 pixels stored at 350 dots per inch: 2540 x 1270 at its own resolution,
// 9260 x 4630 at 96 dots per inch.
QByteArray Jpeg350Dpi()
{
    QImage image(350, 175, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    // 350 dots per inch is 350 / 0.0254 = 13779.5 dots per metre, rounded up.
    image.setDotsPerMeterX(13780);
    image.setDotsPerMeterY(13780);
    return EncodedPicture(image, "jpeg");
}

// A 4 x 4 GIF whose transparent colour is green, with a blue and a red pixel.
const QByteArray kTransparentGif(
    "GIF89a\x04\x00\x04\x00\x91\x00\x00\x00\xff\x00\x00\x00\xff\xff\x00\x00\x00\x00\x00\x21\xf9\x04\x01"
    "\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x04\x00\x00\x02\x05\x84\x1d\x72\x6b\x05\x00\x3b",
    52);

} // namespace

TEST(ReadFileAsByteStr, GivesTheWholeFileOrNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.bmp");
    // The length is given because the zero byte would otherwise end the content after "BM".
    const QByteArray content("BM\0\x01\x02 bytes", 11);
    {
        // The inner scope closes the file, so its bytes are on disk before they are read back.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QFile(dir.filePath("empty.gif")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder.jpg");

    EXPECT_EQ(ReadFileAsByteStr(file), content);
    EXPECT_TRUE(ReadFileAsByteStr(dir.filePath("missing.bmp")).isEmpty());
    EXPECT_TRUE(ReadFileAsByteStr(dir.filePath("empty.gif")).isEmpty());
    EXPECT_TRUE(ReadFileAsByteStr(dir.filePath("folder.jpg")).isEmpty());
}

TEST(LoadPictureFromBytes, TheFormatChoosesOnlyTheSize)
{
    const QByteArray jpeg = Jpeg350Dpi();
    struct Case {
        const char* format;
        std::int32_t width, height;
    } cases[] = {
        {"jpg", 9260, 4630}, // decoded at 96 dots per inch whatever the file stores
        {"", 2540, 1270},
        {"jpeg", 2540, 1270},
        {"bmp", 2540, 1270}, // a stored format that is wrong does not matter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const PicturePtr picture = LoadPictureFromBytes(jpeg, 1, int(jpeg.size()), c.format);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Bitmap().size(), QSize(350, 175));
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
    }
}

TEST(LoadPictureFromBytes, TheJpegPathPutsThePictureOnWhite)
{
    const PicturePtr picture = LoadPictureFromBytes(kTransparentGif, 1, int(kTransparentGif.size()), "jpg");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Bitmap().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture->Bitmap().pixel(2, 1), qRgb(255, 0, 0));
}

TEST(LoadPictureFromBytes, ReadsOnlyTheGivenRange)
{
    const QByteArray jpeg = Jpeg350Dpi();
    const QByteArray framed = QByteArray("head") + jpeg + QByteArray("tail");
    const int n = int(jpeg.size());
    // Four bytes of "head" put the picture's first byte at position 5.
    EXPECT_NE(LoadPictureFromBytes(framed, 5, n, "gif"), nullptr);

    EXPECT_EQ(LoadPictureFromBytes(jpeg, 1, 0, "gif"), nullptr);
    EXPECT_EQ(LoadPictureFromBytes(jpeg, 0, n, "gif"), nullptr);
    // Starting at 2 with the full count runs one byte past the end.
    EXPECT_EQ(LoadPictureFromBytes(jpeg, 2, n, "gif"), nullptr);
    EXPECT_EQ(LoadPictureFromBytes(jpeg, 1, -1, "gif"), nullptr);
    // The sum of start and count does not fit in 32 bits, so the range check must not wrap round.
    EXPECT_EQ(LoadPictureFromBytes(jpeg, INT32_MAX, INT32_MAX, "gif"), nullptr);
    // The range covers exactly the ten bytes given, so the refusal comes from the content.
    EXPECT_EQ(LoadPictureFromBytes(QByteArray("no picture"), 1, 10, "jpg"), nullptr);
}
