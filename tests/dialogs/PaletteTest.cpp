/*
 * Drives the colour palette and the line style palette as a user would, and checks their answers,
 * their pictures, which button is marked, the stored user colours and where they open. Where a
 * palette is opened, WhenModal is first given what to do to the dialog, and only then does
 * SelColor or SelLineType open it and wait for the answer. What is seen inside is carried out in
 * captured locals and compared once the call has returned. Buttons are numbered from 1 in the
 * tests but held from index 0, hence the many "n - 1".
 */
#include "WhenModal.h"
#include "dialogs/FColorPal.h"
#include "dialogs/FLineTypePal.h"
#include "platform/SettingsStore.h"
#include <QColorDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Each test has a settings file of its own, so every test starts as a fresh user profile.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder.isValid());
        SetSettingsFile(settingsFolder.filePath(QStringLiteral("settings.ini")));
    }
    // Runs before the members are destroyed, so the settings have left settingsFolder by the time
    // that folder is deleted.
    void TearDown() override { SetSettingsFile(QString()); }

    QTemporaryDir settingsFolder;
};

// Renders the icon at the button's own icon size, so x and y count from the corner of the picture,
// not of the button, and must lie inside it.
QRgb Pixel(const QToolButton* button, int x, int y)
{
    return button->icon().pixmap(button->iconSize()).toImage().pixel(x, y);
}

// The numbers of the buttons shown pressed, 1 for the first.
template <class Buttons>
std::vector<int> Pressed(const Buttons& buttons)
{
    std::vector<int> pressed;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            pressed.push_back(int(i) + 1);
    }
    return pressed;
}

// sendEvent delivers the key straight to the widget and returns after it is handled, so neither
// focus nor a running event loop is needed.
void PressEsc(QWidget& w)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
}

} // namespace

TEST_F(PaletteTest, AFreshProfileHasSixteenWhiteUserSwatches)
{
    WhenModal<FColorPal>([](FColorPal& pal) {
        // The user swatches follow the fixed ones: user colour k is button 41 + k, so 1 is button
        // 42 and 16 is button 57.
        for (int n = 42; n <= 57; ++n) {
            EXPECT_EQ(pal.tbColorPal[n - 1]->property("Tag").toString(), QStringLiteral("FFFFFF")) << n;
            EXPECT_EQ(Pixel(pal.tbColorPal[n - 1], 6, 6), qRgb(255, 255, 255)) << n;
        }
        // Index 49 is button 50, the ninth user swatch; its white is the answer expected below.
        pal.tbColorPal[49]->click();
    });
    EXPECT_EQ(FColorPal::SelColor(QString()), QStringLiteral("FFFFFF"));
}

TEST_F(PaletteTest, SwatchesShowTheirColourInAGreyBorderAndAnswerIt)
{
    // Must be stored before a palette is opened; key 16 is what button 57 shows in the last row.
    SaveSetting(QStringLiteral("UserColor"), QStringLiteral("16"), QStringLiteral("123456"));
    const struct {
        int n;
        QRgb inside;
        const char* answer;
    } rows[] = {
        {1, qRgb(0, 0, 0), "000000"},
        {2, qRgb(0x99, 0x33, 0x00), "993300"},
        {17, qRgb(255, 0, 0), "FF0000"},
        {40, qRgb(255, 255, 255), "FFFFFF"},
        {57, qRgb(0x12, 0x34, 0x56), "123456"},
    };
    for (const auto& r : rows) {
        WhenModal<FColorPal>([&r](FColorPal& pal) {
            const QToolButton* button = pal.tbColorPal[r.n - 1];
            // (1, 1) and (10, 10) are opposite corners of the inside of a 12 by 12 swatch, so the
            // border at 0 and 11 is just one pixel wide.
            EXPECT_EQ(Pixel(button, 1, 1), r.inside) << r.n;
            EXPECT_EQ(Pixel(button, 10, 10), r.inside) << r.n;
            for (const QPoint edge : {QPoint(0, 0), QPoint(11, 5), QPoint(5, 11), QPoint(0, 11)})
                EXPECT_EQ(Pixel(button, edge.x(), edge.y()), qRgb(128, 128, 128)) << r.n;
            pal.tbColorPal[r.n - 1]->click();
        });
        // The colour passed in is that of button 1, so the first row also shows that clicking the
        // colour already given answers it, and not the empty string of a cancel.
        EXPECT_EQ(FColorPal::SelColor(QStringLiteral("000000")), QString::fromLatin1(r.answer)) << r.n;
    }
}

// Only the exact text marks a swatch, and the fixed swatches come first.
TEST_F(PaletteTest, TheCallersColourMarksTheFirstSwatchThatCarriesItExactly)
{
    SaveSetting(QStringLiteral("UserColor"), QStringLiteral("3"), QStringLiteral("ABCDEF"));
    // FFFFFF is carried by button 40 and also by the user swatches left white, yet only 40 may be
    // marked. ABCDEF is user colour 3, so button 41 + 3 = 44. Lower case or a missing digit marks
    // nothing.
    const struct {
        const char* vDefault;
        std::vector<int> pressed;
    } rows[] = {
        {"FFFFFF", {40}}, {"993300", {2}}, {"ABCDEF", {44}}, {"", {}}, {"ffffff", {}}, {"FFFFF", {}},
    };
    for (const auto& r : rows) {
        std::vector<int> pressed;
        WhenModal<FColorPal>([&pressed](FColorPal& pal) {
            // Read before the cancel, while the palette still exists.
            pressed = Pressed(pal.tbColorPal);
            pal.cmdCancel->click();
        });
        EXPECT_EQ(FColorPal::SelColor(QString::fromLatin1(r.vDefault)), QString()) << r.vDefault;
        EXPECT_EQ(pressed, r.pressed) << r.vDefault;
    }
}

TEST_F(PaletteTest, ANonHexadecimalUserColourReadsAsWhite)
{
    SaveSetting(QStringLiteral("UserColor"), QStringLiteral("1"), QStringLiteral("GRÜN"));
    FColorPal pal;
    // Called directly on a palette that is never shown, as only the numbers read from the settings
    // matter here; index 0 holds the colour stored under key 1.
    pal.LoadUserColors();
    EXPECT_EQ(pal.m_crUserColor[0], 0xFFFFFF);
}

// The colour dialog edits the user colours, which are kept even when the palette is then
// cancelled; a cancelled colour dialog changes nothing.
TEST_F(PaletteTest, EditedUserColoursAreKeptAndTheDialogStartsAtTheCallersColour)
{
    // The rejected pass has to come first: both passes share one settings file, and the first
    // expects no user colour stored at all, which would fail after the confirmed pass has written
    // them.
    for (const bool bConfirm : {false, true}) {
        QColor start;
        std::vector<int> pressedAfter;
        QString tagAfter;
        WhenModal<FColorPal>([&](FColorPal& pal) {
            // The colour dialog opens inside the palette, so its handler is set from within the
            // palette's. The click on cmdEdit returns only when the colour dialog has closed, and
            // the marks and the tag read after it are therefore the final ones.
            WhenModal<QColorDialog>([&start, bConfirm](QColorDialog& dlg) {
                start = dlg.currentColor();
                // Qt keeps the custom colours for the whole process, not per dialog, so they stay
                // changed even after a reject; the palette must go by the dialog's result. Slots 0
                // and 15 match the keys 1 and 16.
                QColorDialog::setCustomColor(0, QColor(0x12, 0x34, 0x56));
                QColorDialog::setCustomColor(15, QColor(0xFE, 0xDC, 0xBA));
                bConfirm ? dlg.accept() : dlg.reject();
            });
            pal.cmdEdit->click();
            pressedAfter = Pressed(pal.tbColorPal);
            tagAfter = pal.tbColorPal[41]->property("Tag").toString();
            PressEsc(pal);
        });
        EXPECT_EQ(FColorPal::SelColor(QStringLiteral("3366FF")), QString());
        EXPECT_EQ(start, QColor(0x33, 0x66, 0xFF));
        if (bConfirm) {
            // 3366FF was marked on button 22 at the start, as the cancelled pass shows; confirming
            // an edit takes that mark away.
            EXPECT_TRUE(pressedAfter.empty());
            EXPECT_EQ(tagAfter, QStringLiteral("123456"));
            EXPECT_EQ(GetSetting(QStringLiteral("UserColor"), QStringLiteral("1")), QStringLiteral("123456"));
            EXPECT_EQ(GetSetting(QStringLiteral("UserColor"), QStringLiteral("16")), QStringLiteral("FEDCBA"));
            // Colour 2 was not edited but is stored all the same, so a confirmed edit writes
            // unchanged colours too.
            EXPECT_EQ(GetSetting(QStringLiteral("UserColor"), QStringLiteral("2")), QStringLiteral("FFFFFF"));
        } else {
            EXPECT_EQ(pressedAfter, std::vector<int>{22});
            EXPECT_EQ(tagAfter, QStringLiteral("FFFFFF"));
            EXPECT_TRUE(GetAllSettings(QStringLiteral("UserColor")).isEmpty());
        }
    }

    // With no colour given the dialog starts at black.
    QColor start;
    WhenModal<FColorPal>([&start](FColorPal& pal) {
        WhenModal<QColorDialog>([&start](QColorDialog& dlg) {
            start = dlg.currentColor();
            dlg.reject();
        });
        pal.cmdEdit->click();
        pal.close();
    });
    EXPECT_EQ(FColorPal::SelColor(QString()), QString());
    EXPECT_EQ(start, QColor(Qt::black));
}

// Both palettes drop down under their button, even at the foot of the screen, and stand in
// the middle of the screen without one.
TEST_F(PaletteTest, PalettesOpenUnderTheirButtonOrInTheMiddleOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    // The button's lower edge is 10 + 24 = 34 pixels down a window that starts 60 above the
    // screen's bottom, leaving about 26 for the palette, so one moved up to fit would be noticed.
    window.setGeometry(screen.left() + 40, screen.bottom() - 60, 300, 50);
    auto* button = new QPushButton(&window);
    button->setGeometry(20, 10, 40, 24);
    window.show();
    // Taken after show(), when the window has its place on the screen; (0, 24) is the button's
    // lower left corner.
    const QPoint under = button->mapToGlobal(QPoint(0, 24));

    QPoint colourAt;
    WhenModal<FColorPal>([&colourAt](FColorPal& pal) {
        colourAt = pal.frameGeometry().topLeft();
        pal.cmdCancel->click();
    });
    FColorPal::SelColor(QString(), button);
    EXPECT_EQ(colourAt, under);

    QPoint lineAt;
    WhenModal<FLineTypePal>([&lineAt](FLineTypePal& pal) {
        lineAt = pal.frameGeometry().topLeft();
        pal.cmdCancel->click();
    });
    FLineTypePal::SelLineType(1, button);
    EXPECT_EQ(lineAt, under);

    QRect centred;
    WhenModal<FLineTypePal>([&centred](FLineTypePal& pal) {
        centred = pal.frameGeometry();
        pal.cmdCancel->click();
    });
    FLineTypePal::SelLineType(1);
    // A pixel of play, because the centre of a rectangle with an even side is rounded to a whole
    // pixel.
    EXPECT_LE(std::abs(centred.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(centred.center().y() - screen.center().y()), 1);
}

TEST_F(PaletteTest, TheLineStyleGivenIsMarkedElseTheThinnestLine)
{
    // Styles run from 1 to 10; 0, 11 and -1 lie just outside or below that range and fall back to
    // button 1.
    const struct {
        std::int32_t vDefault;
        int pressed;
    } rows[] = {{3, 3}, {10, 10}, {1, 1}, {0, 1}, {11, 1}, {-1, 1}};
    for (const auto& r : rows) {
        std::vector<int> pressed;
        QString tooltip;
        WhenModal<FLineTypePal>([&](FLineTypePal& pal) {
            pressed = Pressed(pal.tbLineType);
            tooltip = pal.tbLineType[pressed.at(0) - 1]->toolTip();
            pal.cmdCancel->click();
        });
        EXPECT_EQ(FLineTypePal::SelLineType(r.vDefault), -1);
        EXPECT_EQ(pressed, std::vector<int>{r.pressed}) << r.vDefault;
        if (r.vDefault == 3) {
            EXPECT_EQ(tooltip, QStringLiteral("実線（普通）"));
        }
    }
}

TEST_F(PaletteTest, AClickedLineStyleIsTheAnswerAndEscIsMinusOne)
{
    for (int n = 1; n <= 10; ++n) {
        WhenModal<FLineTypePal>([n](FLineTypePal& pal) { pal.tbLineType[n - 1]->click(); });
        // For 1 and 4 the button clicked is the one already marked, which must still close the
        // palette and answer.
        EXPECT_EQ(FLineTypePal::SelLineType(n == 4 ? 4 : 1), n);
    }
    WhenModal<FLineTypePal>([](FLineTypePal& pal) { PressEsc(pal); });
    EXPECT_EQ(FLineTypePal::SelLineType(5), -1);
    WhenModal<FLineTypePal>([](FLineTypePal& pal) { pal.close(); });
    EXPECT_EQ(FLineTypePal::SelLineType(5), -1);
}

// The solid styles grow thicker from the first to the sixth; the last four are broken lines.
TEST_F(PaletteTest, LinePicturesShowTheirStyle)
{
    FLineTypePal pal;
    // Measures thickness: counts the pixels that are not transparent down column 39, the middle of
    // the 78 wide picture.
    const auto inkRows = [&pal](int n) {
        const QImage picture = pal.tbLineType[n - 1]->icon().pixmap(QSize(78, 14)).toImage();
        int rows = 0;
        for (int y = 0; y < picture.height(); ++y)
            rows += qAlpha(picture.pixel(39, y)) != 0 ? 1 : 0;
        return rows;
    };
    // Measures breaks: counts the transparent pixels along row 7, halfway down the 14 high
    // picture. A solid line has to reach both edges to give 0.
    const auto gaps = [&pal](int n) {
        const QImage picture = pal.tbLineType[n - 1]->icon().pixmap(QSize(78, 14)).toImage();
        int gaps = 0;
        for (int x = 0; x < picture.width(); ++x)
            gaps += qAlpha(picture.pixel(x, 7)) == 0 ? 1 : 0;
        return gaps;
    };
    for (int n = 2; n <= 6; ++n)
        EXPECT_GT(inkRows(n), inkRows(n - 1)) << n;
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(gaps(n), 0) << n;
    for (int n = 7; n <= 10; ++n)
        EXPECT_GT(gaps(n), 0) << n;
}
