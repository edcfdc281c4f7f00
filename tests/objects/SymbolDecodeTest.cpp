#include "SymbolTestSupport.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kLabelImageFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40;

const char* const kFormats[] = {"jpg", "bmp"};

// Each exported picture of the object, decoded.
void ExpectDecodes(CPlaxObject& obj, const QString& expected, const std::string& what)
{
    const QImage image = RenderAt350Dpi(obj, kLabelImageFlags);
    QTemporaryDir dir;
    for (const char* format : kFormats) {
        const QString path = dir.filePath(QStringLiteral("label.") + QLatin1String(format));
        ASSERT_TRUE(image.save(path, nullptr, 100)) << format;
        EXPECT_EQ(DecodeWithZbar(path), QStringList{expected}) << what << " as " << format;
    }
}

} // namespace

TEST(SymbolDecodeTest, BarcodeAtEveryScaleHeightAndQuarterTurn)
{
    const QString code = QStringLiteral("4901234567894");
    for (std::int32_t s : {80, 90, 100, 110, 120})
        for (bool bFree : {false, true})
            for (std::int32_t rot : {0, 9000, 18000, 27000}) {
                CPlaxBarcodeObject obj;
                obj.SetJANCode(code);
                obj.SetBarWidth(s);
                obj.SetFreeHeight(1000);
                obj.SetFreeHeightFlg(bFree);
                obj.SetRotation(rot);
                obj.SetVisible(true);
                ExpectDecodes(obj, code,
                              "scale " + std::to_string(s) + (bFree ? " free" : " standard") + " turned " +
                                  std::to_string(rot));
            }
}

TEST(SymbolDecodeTest, WrongCheckDigitDoesNotDecode)
{
    CPlaxBarcodeObject obj;
    obj.SetJANCode(QStringLiteral("4901234567893"));
    obj.SetBarWidth(100);
    obj.SetVisible(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.bmp"));
    ASSERT_TRUE(RenderAt350Dpi(obj, kLabelImageFlags).save(path));
    EXPECT_TRUE(DecodeWithZbar(path).isEmpty());
}

TEST(SymbolDecodeTest, QrCodeTextsAtQuarterAndEighthTurns)
{
    UseBuiltQrLibrary();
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
            ASSERT_GT(obj.Width(), 0);
            ExpectDecodes(obj, text, text.toStdString() + " turned " + std::to_string(rot));
        }
}
