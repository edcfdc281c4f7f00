/*
 * Checks that drawn symbols can be read back by a barcode decoder. Each test sets up a barcode or
 * QR object, renders it with RenderAt350Dpi, saves the bitmap as JPEG, BMP and GIF, and passes
 * each file to DecodeWithZbar. The fixture loads the digit pictures and the QR library before each
 * test makes its first object.
 */
#include "SymbolTestSupport.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/DigitPictures.h"
#include "pictures/PictureExport.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kLabelImageFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40;

// The label image exported as each of the three formats, at 350 dots per inch.
QStringList Export(const QImage& image, const QTemporaryDir& dir)
{
    // The returned paths lie inside dir, so the caller must keep dir alive until it has read the
    // files.
    const QString jpg = dir.filePath(QStringLiteral("label.jpg"));
    const QString bmp = dir.filePath(QStringLiteral("label.bmp"));
    const QString gif = dir.filePath(QStringLiteral("label.gif"));
    std::int32_t lErr = 0;
    EXPECT_EQ(SaveAsJPEG(image, jpg, 100, 350, 350, lErr), psOk);
    EXPECT_EQ(SaveAsBMP(image, bmp, 350, 350, lErr), psOk);
    EXPECT_EQ(SaveAsGIF(image, gif, 350, 350, lErr), psOk);
    return {jpg, bmp, gif};
}

// Each exported picture of the object, decoded.
void ExpectDecodes(CPlaxObject& obj, const QString& expected, const std::string& what)
{
    QTemporaryDir dir;
    // The object is drawn once and all three files come from that bitmap. Comparing with a
    // one-element list also fails when the decoder finds a second symbol.
    for (const QString& path : Export(RenderAt350Dpi(obj, kLabelImageFlags), dir))
        EXPECT_EQ(DecodeWithZbar(path), QStringList{expected}) << what << " as " << path.toStdString();
}

class SymbolDecodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDigitPictures();
        UseBuiltQrLibrary();
    }
};

} // namespace

TEST_F(SymbolDecodeTest, BarcodeAtEveryScaleHeightAndQuarterTurn)
{
    const QString code = QStringLiteral("4901234567894");
    for (std::int32_t s : {80, 90, 100, 110, 120})
        for (bool bFree : {false, true})
            for (std::int32_t rot : {0, 9000, 18000, 27000}) {
                CPlaxBarcodeObject obj;
                obj.SetJANCode(code);
                obj.SetBarWidth(s);
                obj.SetFreeHeight(1000);
                // The free height is set in both passes, so only this flag separates them.
                obj.SetFreeHeightFlg(bFree);
                obj.SetRotation(rot);
                obj.SetVisible(true);
                ExpectDecodes(obj, code,
                              "scale " + std::to_string(s) + (bFree ? " free" : " standard") + " turned " +
                                  std::to_string(rot));
            }
}

TEST_F(SymbolDecodeTest, WrongCheckDigitDoesNotDecode)
{
    CPlaxBarcodeObject obj;
    // The first twelve digits, weighted 1 and 3 in turn, sum to 24 + 3 * 34 = 126, so the check
    // digit must be 4; 3 breaks the symbol.
    obj.SetJANCode(QStringLiteral("4901234567893"));
    obj.SetBarWidth(100);
    obj.SetVisible(true);
    QTemporaryDir dir;
    for (const QString& path : Export(RenderAt350Dpi(obj, kLabelImageFlags), dir))
        EXPECT_TRUE(DecodeWithZbar(path).isEmpty()) << path.toStdString();
}

TEST_F(SymbolDecodeTest, QrCodeTextsAtQuarterAndEighthTurns)
{
    const QString texts[] = {
        QStringLiteral("https://example.com/label?id=12345"),
        QString::fromUtf8("漢字とかなの見本"),
        QString::fromUtf8("ラベル No.42 価格 980円"),
    };
    for (const QString& text : texts)
        for (std::int32_t rot : {0, 9000, 18000, 27000, 4500}) {
            CPlax2DCodeObject obj;
            obj.SetModuleSize(40);
            obj.SetText(text);
            obj.SetRotation(rot);
            obj.SetVisible(true);
            // The test sets no width, so the object must have one of its own; at zero the test
            // stops before rendering.
            ASSERT_GT(obj.Width(), 0);
            ExpectDecodes(obj, text, text.toStdString() + " turned " + std::to_string(rot));
        }
}
