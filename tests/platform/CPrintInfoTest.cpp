/*
 * Runs CPrintInfo against a scripted driver with two printers, so no real printer is needed. The
 * driver supplies a printer's settings block and the default name; the tests then let name, paper,
 * copies, orientation and quality through CPrintInfo and compare the resulting block. Paper sizes
 * go in as hundredths of a millimetre and are held as tenths. The print adjustments take another
 * path, out to the settings store and back through a clamp, which is why the fixture points the
 * store at a temporary file before a test body runs.
 */
#include "platform/CPrintInfo.h"
#include "support/FakePrinterDriver.h"
#include "platform/SettingsStore.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <climits>

namespace {

// Width and length are in tenths of a millimetre, so A4 is 2100 by 2970. The default mask 0x400
// has none of the four low bits that a custom paper adds, so tests can see them appear.
PrinterSettings SettingsOf(std::int16_t paper, std::int16_t width, std::int16_t length, std::int16_t orientation,
                           std::int16_t copies, std::int16_t quality, std::uint32_t fields = 0x400)
{
    PrinterSettings s;
    s.dmFields = fields;
    s.dmPaperSize = paper;
    s.dmPaperWidth = width;
    s.dmPaperLength = length;
    s.dmOrientation = orientation;
    s.dmCopies = copies;
    s.dmPrintQuality = quality;
    return s;
}

// Two printers: "Office" takes any paper, "Small" nothing beyond 200 x 300 mm. The user's
// settings are a file of the test's own.
class CPrintInfoTest : public ::testing::Test {
protected:
    CPrintInfoTest()
    {
        // The order matters: tests reach "Small" as driver.printers[1].
        driver.printers = {
            {"Office", SettingsOf(DMPAPER_A4, 2100, 2970, DMORIENT_PORTRAIT, 1, 600)},
            {"Small", SettingsOf(DMPAPER_A5, 1480, 2100, DMORIENT_PORTRAIT, 1, 300), 2000, 3000},
        };
        driver.defaultName = "Office";
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without
        // its own settings file.
        ASSERT_TRUE(settingsFolder.isValid());
        SetSettingsFile(settingsFolder.filePath("settings.ini"));
    }
    // TearDown runs before the fixture's members are destroyed, so the path is changed while the
    // temporary folder still exists.
    void TearDown() override { SetSettingsFile(QString()); }

    // CPrintInfo works with this very object and not a copy: a test changes a printer here after
    // construction and expects the next call to notice.
    FakePrinterDriver driver;
    QTemporaryDir settingsFolder;
};

} // namespace

TEST_F(CPrintInfoTest, CreationTakesTheDefaultPrinterWithOneCopyOfA4AtMediumQuality)
{
    CPrintInfo pi(driver);
    EXPECT_EQ(pi.PrinterName(), "Office");
    ASSERT_NE(pi.DevMode(), nullptr);
    // "Office" reports a quality of 600, yet the new block holds DMRES_MEDIUM: creation replaces
    // the driver's value.
    EXPECT_EQ(*pi.DevMode(), SettingsOf(DMPAPER_A4, 2100, 2970, DMORIENT_PORTRAIT, 1, DMRES_MEDIUM));
    EXPECT_FALSE(pi.AdjustFlg());
    EXPECT_EQ(pi.AdjustH(), 0);
    EXPECT_EQ(pi.AdjustV(), 0);
    EXPECT_NE(pi.CreatePrinterDC(), nullptr);
}

TEST_F(CPrintInfoTest, WithoutABlockReadsGiveZeroAndWritesAreIgnored)
{
    // No printer of this name is in the driver's list, so there is no block, but the name is kept.
    driver.defaultName = "Gone";
    CPrintInfo pi(driver);
    EXPECT_EQ(pi.PrinterName(), "Gone");
    EXPECT_EQ(pi.DevMode(), nullptr);

    pi.SetCopies(4);
    pi.SetOrientation(DMORIENT_LANDSCAPE);
    pi.SetPrintQuality(300);
    pi.SetPaperSize(10000, 14800);
    EXPECT_EQ(pi.Copies(), 0);
    EXPECT_EQ(pi.Orientation(), 0);
    EXPECT_EQ(pi.PrintQuality(), 0);
    // Starting from -1 shows that GetPaperSize writes both outputs even without a block.
    std::int32_t w = -1, h = -1;
    pi.GetPaperSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(pi.CreatePrinterDC(), nullptr);
    EXPECT_FALSE(pi.OpenPropertyDlg(nullptr));
}

TEST_F(CPrintInfoTest, PropertyLetsChangeOnlyTheirField)
{
    CPrintInfo pi(driver);
    const PrinterSettings before = *pi.DevMode();
    pi.SetCopies(7);
    pi.SetOrientation(DMORIENT_LANDSCAPE);
    pi.SetPrintQuality(1200);
    // Comparing whole blocks, not just the three fields, also catches a let that disturbs a
    // neighbouring field.
    PrinterSettings expected = before;
    expected.dmCopies = 7;
    expected.dmOrientation = DMORIENT_LANDSCAPE;
    expected.dmPrintQuality = 1200;
    EXPECT_EQ(*pi.DevMode(), expected);
    EXPECT_EQ(pi.Copies(), 7);
    EXPECT_EQ(pi.Orientation(), DMORIENT_LANDSCAPE);
    EXPECT_EQ(pi.PrintQuality(), 1200);
}

TEST_F(CPrintInfoTest, SetPaperSizeChoosesPaperAndOrientation)
{
    // Inputs and read-back sizes are hundredths of a millimetre, the block's are tenths. A sheet
    // wider than high gives orientation 2, others, the square included, give 1. Reading back
    // yields the short side first: 29700 x 21000 returns as 21000 x 29700, with the turn held in
    // the orientation alone.
    const struct {
        std::int32_t width, height;
        std::int16_t paper, orientation, tenthsWidth, tenthsLength;
        std::int32_t readWidth, readHeight;
    } rows[] = {
        // The standard papers both ways: the code only, width and length stay as they were.
        {29700, 42000, DMPAPER_A3, 1, 2100, 2970, 29700, 42000},
        {42000, 29700, DMPAPER_A3, 2, 2100, 2970, 29700, 42000},
        {21000, 29700, DMPAPER_A4, 1, 2100, 2970, 21000, 29700},
        {29700, 21000, DMPAPER_A4, 2, 2100, 2970, 21000, 29700},
        {14800, 21000, DMPAPER_A5, 1, 2100, 2970, 14800, 21000},
        {21000, 14800, DMPAPER_A5, 2, 2100, 2970, 14800, 21000},
        {25700, 36400, DMPAPER_B4, 1, 2100, 2970, 25700, 36400},
        {36400, 25700, DMPAPER_B4, 2, 2100, 2970, 25700, 36400},
        {18200, 25700, DMPAPER_B5, 1, 2100, 2970, 18200, 25700},
        {25700, 18200, DMPAPER_B5, 2, 2100, 2970, 18200, 25700},
        // Custom sizes: short side as width, long side as length, in tenths with halves to even.
        {10000, 14800, DMPAPER_USER, 1, 1000, 1480, 10000, 14800},
        {14800, 10000, DMPAPER_USER, 2, 1000, 1480, 10000, 14800},
        {12345, 20005, DMPAPER_USER, 1, 1234, 2000, 12340, 20000},
        {12355, 20015, DMPAPER_USER, 1, 1236, 2002, 12360, 20020},
        {15000, 15000, DMPAPER_USER, 1, 1500, 1500, 15000, 15000},
        {21000, 29701, DMPAPER_USER, 1, 2100, 2970, 21000, 29700},
        // Beyond what a paper field holds: the largest value.
        {5000, 400000, DMPAPER_USER, 1, 500, 32767, 5000, 327670},
    };
    for (const auto& r : rows) {
        // A new object for each row, since a custom paper changes width, length and mask, and a
        // standard row after it expects them as the driver gave them.
        CPrintInfo pi(driver);
        const std::uint32_t fieldsBefore = pi.DevMode()->dmFields;
        pi.SetPaperSize(r.width, r.height);
        const PrinterSettings& block = *pi.DevMode();
        EXPECT_EQ(block.dmPaperSize, r.paper) << r.width << "x" << r.height;
        EXPECT_EQ(pi.Orientation(), r.orientation) << r.width << "x" << r.height;
        EXPECT_EQ(block.dmPaperWidth, r.tenthsWidth) << r.width << "x" << r.height;
        EXPECT_EQ(block.dmPaperLength, r.tenthsLength) << r.width << "x" << r.height;
        // A custom paper adds the four low bits, 0x400 becoming 0x40F; a standard paper leaves the
        // mask alone.
        const std::uint32_t expectedFields = r.paper == DMPAPER_USER ? fieldsBefore | 0xF : fieldsBefore;
        EXPECT_EQ(block.dmFields, expectedFields) << r.width << "x" << r.height;
        std::int32_t w = 0, h = 0;
        // For a custom paper the read-back shows the rounding: 12345 is 1234.5 tenths, stored as
        // 1234 and read as 12340. 400000 would be 40000 tenths, more than 16 bits hold, so it is
        // stored as 32767 and read as 327670.
        pi.GetPaperSize(w, h);
        EXPECT_EQ(w, r.readWidth) << r.width << "x" << r.height;
        EXPECT_EQ(h, r.readHeight) << r.width << "x" << r.height;
    }
}

TEST_F(CPrintInfoTest, ACustomPaperThePrinterShrinksIsWrittenBackWithItsOwnOrientation)
{
    CPrintInfo pi(driver);
    pi.SetPrinterName("Small");
    // In tenths this is 2500 by 3500 with the short side first, beyond the 2000 by 3000 that
    // "Small" takes. The block must still hold the requested size, and landscape because the sheet
    // came in wider than high.
    pi.SetPaperSize(35000, 25000);
    EXPECT_EQ(pi.DevMode()->dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(pi.DevMode()->dmPaperWidth, 2500);
    EXPECT_EQ(pi.DevMode()->dmPaperLength, 3500);
    EXPECT_EQ(pi.Orientation(), DMORIENT_LANDSCAPE);

    // A printer that refuses the merge keeps the size as it was written.
    driver.printers[1].refusesMerge = true;
    pi.SetPaperSize(1000, 2000);
    EXPECT_EQ(pi.DevMode()->dmPaperWidth, 100);
    EXPECT_EQ(pi.DevMode()->dmPaperLength, 200);
    EXPECT_EQ(pi.Orientation(), DMORIENT_PORTRAIT);
}

TEST_F(CPrintInfoTest, LettingTheSameNameKeepsTheBlock)
{
    CPrintInfo pi(driver);
    pi.SetCopies(5);
    pi.SetPrintQuality(1200);
    const PrinterSettings before = *pi.DevMode();
    // An unchanged count shows that the driver was not asked again, which equal blocks alone would
    // not prove.
    const int merges = driver.mergeCalls;
    pi.SetPrinterName("Office");
    EXPECT_EQ(*pi.DevMode(), before);
    EXPECT_EQ(driver.mergeCalls, merges);
    pi.SetPrinterName("office"); // names compare case-sensitively: another printer, unknown here
    EXPECT_EQ(pi.DevMode(), nullptr);
}

TEST_F(CPrintInfoTest, AnotherPrinterTakesOverCopiesPaperAndOrientation)
{
    // Copies, paper and orientation come from the document, while the quality of 300 is the new
    // printer's own. The mask gains 0x10F here even for standard A4, unlike a plain SetPaperSize,
    // which leaves it alone for that paper.
    const struct {
        std::int32_t width, height;
        PrinterSettings expected;
    } rows[] = {
        {29700, 21000, SettingsOf(DMPAPER_A4, 2100, 2970, DMORIENT_LANDSCAPE, 3, 300, 0x400 | 0x10F)},
        {12000, 18000, SettingsOf(DMPAPER_USER, 1200, 1800, DMORIENT_PORTRAIT, 3, 300, 0x400 | 0x10F)},
        // Beyond the smaller printer's paper: the document's paper is written back all the same.
        {25000, 35000, SettingsOf(DMPAPER_USER, 2500, 3500, DMORIENT_PORTRAIT, 3, 300, 0x400 | 0x10F)},
    };
    for (const auto& r : rows) {
        CPrintInfo pi(driver);
        pi.SetPaperSize(r.width, r.height);
        pi.SetCopies(3);
        pi.SetPrinterName("Small");
        EXPECT_EQ(pi.PrinterName(), "Small");
        ASSERT_NE(pi.DevMode(), nullptr);
        EXPECT_EQ(*pi.DevMode(), r.expected) << r.width << "x" << r.height;
    }
}

TEST_F(CPrintInfoTest, APrinterChosenAfterAnUnknownOneKeepsItsOwnSettings)
{
    CPrintInfo pi(driver);
    // The unknown name drops the block, so there is nothing to carry over, and "Small" starts with
    // exactly the driver's settings.
    pi.SetPrinterName("Gone");
    EXPECT_EQ(pi.DevMode(), nullptr);
    pi.SetPrinterName("Small");
    ASSERT_NE(pi.DevMode(), nullptr);
    EXPECT_EQ(*pi.DevMode(), driver.printers[1].settings);
}

TEST_F(CPrintInfoTest, PropertyDialogKeepsTheDocumentsPaperAndTheUsersOtherChoices)
{
    CPrintInfo pi(driver);
    pi.SetPaperSize(10000, 14800);
    const PrinterSettings before = *pi.DevMode();

    // Stands in for the user: it edits the settings, and its result says whether the dialog was
    // accepted.
    driver.userInDialog = [](PrinterSettings& s) {
        s = SettingsOf(DMPAPER_A3, 2970, 4200, DMORIENT_LANDSCAPE, 4, 300, 0x400);
        return true;
    };
    EXPECT_TRUE(pi.OpenPropertyDlg(nullptr));
    // Paper and orientation return to the document's 1000 x 1480 portrait although the user picked
    // A3 landscape; the 4 copies and the quality of 300 stay.
    EXPECT_EQ(*pi.DevMode(), SettingsOf(DMPAPER_USER, 1000, 1480, DMORIENT_PORTRAIT, 4, 300, 0x40F));

    // The edit is made but refused by the result, so the 9 copies must not reach the block.
    driver.userInDialog = [](PrinterSettings& s) {
        s.dmCopies = 9;
        return false;
    };
    const PrinterSettings afterOk = *pi.DevMode();
    EXPECT_FALSE(pi.OpenPropertyDlg(nullptr));
    EXPECT_EQ(*pi.DevMode(), afterOk);
    // Guards the test itself: the accepted dialog must really have changed something.
    EXPECT_NE(afterOk, before);
}

TEST_F(CPrintInfoTest, AdjustmentIsClampedToThirtyMillimetres)
{
    // The limit is 3000 hundredths either way. INT_MIN has no positive counterpart, so a clamp
    // built on the absolute value would overflow on that row.
    const struct {
        std::int32_t in, out;
    } rows[] = {
        {0, 0}, {-250, -250}, {3000, 3000}, {3001, 3000}, {3500, 3000}, {-3000, -3000},
        {-3001, -3000}, {-4000, -3000}, {INT_MAX, 3000}, {INT_MIN, -3000},
    };
    CPrintInfo pi(driver);
    for (const auto& r : rows) {
        pi.SetAdjustH(r.in);
        pi.SetAdjustV(r.in);
        EXPECT_EQ(pi.AdjustH(), r.out) << r.in;
        EXPECT_EQ(pi.AdjustV(), r.out) << r.in;
    }
}

TEST_F(CPrintInfoTest, AdjustmentRoundTripsThroughTheSectionPrint)
{
    CPrintInfo pi(driver);
    pi.SetAdjustFlg(true);
    pi.SetAdjustH(-250);
    pi.SetAdjustV(100);
    pi.SaveAdjustSettings();
    EXPECT_EQ(GetSetting("Print", "AdjustFlg"), "1");
    EXPECT_EQ(GetSetting("Print", "AdjustH"), "-250");
    EXPECT_EQ(GetSetting("Print", "AdjustV"), "100");

    // A second object starts with its own values, so what it shows after loading came from the
    // store.
    CPrintInfo read(driver);
    read.LoadAdjustSettings();
    EXPECT_TRUE(read.AdjustFlg());
    EXPECT_EQ(read.AdjustH(), -250);
    EXPECT_EQ(read.AdjustV(), 100);

    pi.SetAdjustFlg(false);
    pi.SaveAdjustSettings();
    EXPECT_EQ(GetSetting("Print", "AdjustFlg"), "0");
    // The flag is still true from the first load, so a stored "0" must overwrite it.
    read.LoadAdjustSettings();
    EXPECT_FALSE(read.AdjustFlg());
}

// The rows show numeric reading: "1.0" sets the flag but "2" does not, blanks around 12 are
// accepted, text counts as 0, and 2.5 goes to the even 2. A value as large as 1e300 must end at
// the clamp's 3000 rather than raise an overflow.
TEST_F(CPrintInfoTest, StoredAdjustmentIsReadThroughTheClampAndMissingKeysReadAsZero)
{
    const struct {
        const char* flg;
        const char* h;
        const char* v;
        bool flgOut;
        std::int32_t hOut, vOut;
    } rows[] = {
        {nullptr, nullptr, nullptr, false, 0, 0},
        {"1", "99999", "-99999", true, 3000, -3000},
        {"2", "abc", "", false, 0, 0},
        {"1.0", " 12 ", "2.5", true, 12, 2},
        {"0", "1e300", "-2999", false, 3000, -2999},
    };
    // A null value deletes the key, so a row cannot inherit what an earlier one stored.
    const auto store = [](const char* key, const char* value) {
        if (value)
            SaveSetting("Print", key, value);
        else
            DeleteSetting("Print", key);
    };
    for (const auto& r : rows) {
        store("AdjustFlg", r.flg);
        store("AdjustH", r.h);
        store("AdjustV", r.v);
        CPrintInfo pi(driver);
        // Presetting the opposite flag and adjustments of 1 makes a load that skips missing keys
        // fail: it has to write false and 0 over them.
        pi.SetAdjustFlg(!r.flgOut);
        pi.SetAdjustH(1);
        pi.SetAdjustV(1);
        pi.LoadAdjustSettings();
        EXPECT_EQ(pi.AdjustFlg(), r.flgOut) << (r.flg ? r.flg : "(none)");
        EXPECT_EQ(pi.AdjustH(), r.hOut) << (r.h ? r.h : "(none)");
        EXPECT_EQ(pi.AdjustV(), r.vOut) << (r.v ? r.v : "(none)");
    }
}
