#include "objects/CPlaxBarcodeObject.h"
#include "objects/DigitPictures.h"
#include "platform/Dc.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 350;

// A barcode at scale 100 and standard height with its top-left at the document origin, drawn
// at 350 dots per inch with the origin 40 pixels in from the image's top-left corner.
class BarcodeDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadDigitPictures();
        m_obj.SetJANCode(QStringLiteral("4901234567894"));
        m_obj.SetBarWidth(100);
        m_obj.SetVisible(true);
        m_obj.SetPrintable(true);
    }

    QImage Draw(std::int32_t lFlags, bool bPrint = false)
    {
        QImage image(700, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        Dc dc(image, kDpi, kDpi);
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(2540, 2540);
        dc.SetViewportExt(kDpi, -kDpi);
        dc.SetViewportOrg(40, 300);
        m_obj.Draw(dc, CPoint{0, 0}, nullptr, bPrint, false, lFlags);
        return image;
    }

    // Black pixels (the blue of the handles is not counted) within a rectangle of document
    // units, and all pixels there.
    static int Dark(const QImage& image, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        int n = 0;
        for (int y = Px(-t, 300); y < Px(-b, 300); ++y)
            for (int x = Px(l, 40); x < Px(r, 40); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128 ? 1 : 0;
            }
        return n;
    }
    static int Area(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        return (Px(r, 40) - Px(l, 40)) * (Px(-b, 300) - Px(-t, 300));
    }
    static int Px(std::int32_t v, int org) { return org + int(v * kDpi / 2540.0 + 0.5); }

    CPlaxBarcodeObject m_obj;
};

} // namespace

TEST_F(BarcodeDrawTest, DigitsStandUnderTheirCharacters)
{
    for (std::int32_t lFlags : {0, 0x40}) {
        const QImage image = Draw(lFlags | 0x8);
        // Glyph k from module column kJanDigitCol, 198 wide, from 2349 to 2624 below the top.
        const std::int32_t cols[] = {3, 18, 25, 32, 39, 46, 53, 65, 72, 79, 86, 93, 100};
        for (std::int32_t col : cols) {
            const std::int32_t x = col * 33;
            EXPECT_GT(Dark(image, x + 10, -2360, x + 188, -2614), 80) << "column " << col << " flags " << lFlags;
        }
        // Between the first digit and the start guard, and below the digits, nothing.
        EXPECT_EQ(Dark(image, 310, -2360, 450, -2614), 0) << lFlags;
        EXPECT_EQ(Dark(image, 0, -2630, 3960, -2657), 0) << lFlags;
        // The first bar of the start guard spans x 462 to 495 from 33 below the top to 2484.
        EXPECT_EQ(Dark(image, 470, -50, 488, -2470), Area(470, -50, 488, -2470)) << lFlags;
        EXPECT_EQ(Dark(image, 470, -2500, 488, -2600), 0) << lFlags;
    }
}

TEST_F(BarcodeDrawTest, DigitsTurnWithTheBox)
{
    // The first glyph's centre (198, -2486) turns about the box centre (1980, -1328): a
    // half turn puts it at (3762, -170), a quarter turn counter-clockwise at (3138, -3110).
    m_obj.SetTop(1000);
    m_obj.SetRotation(18000);
    QImage image = Draw(0x48);
    EXPECT_GT(Dark(image, 3700, 1000 - 60, 3820, 1000 - 280), 150);
    EXPECT_EQ(Dark(image, 120, 1000 - 2370, 280, 1000 - 2600), 0);

    m_obj.SetRotation(9000);
    image = Draw(0x48);
    EXPECT_GT(Dark(image, 3030, 1000 - 3050, 3250, 1000 - 3170), 100);
}

TEST_F(BarcodeDrawTest, CodeWithoutSymbolDrawsOnlyTheBackground)
{
    m_obj.SetShowResizeBox(true);
    for (const QString& code : {QString(), QStringLiteral("490123456789"), QStringLiteral("49012345678941"),
                                QStringLiteral("49012345678x4"), QString::fromUtf8("４９０１２３４５６７８９４")}) {
        m_obj.SetJANCode(code);
        for (std::int32_t lFlags : {0, 0x40, 0x48}) {
            for (bool bPrint : {false, true}) {
                const QImage image = Draw(lFlags, bPrint);
                EXPECT_EQ(Dark(image, -100, 100, 4060, -2757), 0) << code.toStdString() << " " << lFlags;
                const bool bHandles = !bPrint && (lFlags & 0x8) == 0;
                EXPECT_EQ(image.pixel(Px(1980, 40), Px(0, 300)) == qRgb(0, 0, 255), bHandles) << lFlags << bPrint;
            }
        }
    }
}

TEST_F(BarcodeDrawTest, HandlesAreWholeOutsideTheSymbolsBox)
{
    // The symbol's clip ends with the symbol: the handles' halves outside the box show as
    // fully with a symbol as without one.
    m_obj.SetShowResizeBox(true);
    auto blueOutside = [&] {
        const QImage image = Draw(0);
        int n = 0;
        for (int y = 0; y < Px(0, 300); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        return n;
    };
    const int withSymbol = blueOutside();
    m_obj.SetJANCode(QString());
    EXPECT_GT(withSymbol, 0);
    EXPECT_EQ(withSymbol, blueOutside());
}

TEST_F(BarcodeDrawTest, NoBackgroundColourDrawsOnlyTheMarks)
{
    m_obj.SetBackColor(-1);
    m_obj.SetShowResizeBox(true);
    const QImage image = Draw(0);
    EXPECT_EQ(Dark(image, -100, 100, 4060, -2757), 0);
    EXPECT_EQ(image.pixel(Px(0, 40), Px(0, 300)), qRgb(0, 0, 255));
}
