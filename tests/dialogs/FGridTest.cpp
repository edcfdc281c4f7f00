/*
 * Exercises the grid settings dialog mostly through FGrid::Disp, which runs it modally on a
 * CPlaxEnvStg and returns true only when OK stored the entries. Disp does not return until the
 * dialog closes, so the WhenModal callback that plays the user has to be queued before it. Each
 * callback must end by closing the dialog; the settings, and values captured inside it, are then
 * checked after Disp returns.
 */
#include "WhenModal.h"
#include "dialogs/FGrid.h"
#include "dialogs/UpDown.h"
#include "docmodel/CPlaxEnvStg.h"
#include "support/MessageBoxRecorder.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kGridMsg = QStringLiteral("グリッドサイズは1～100の整数で指定してください。");
const QString kMoveMsg = QStringLiteral("移動量は1～10の整数で指定してください。");

// Amounts are hundredths of a millimetre: Env(500, 100, 200) means a 5 mm grid with moves of 1 mm
// by key and 2 mm by mouse.
CPlaxEnvStg Env(std::int32_t lGrid, std::int32_t lKey, std::int32_t lMouse)
{
    CPlaxEnvStg env;
    env.GridSize = lGrid;
    env.KeyMoveAmount = lKey;
    env.MouseMoveAmount = lMouse;
    return env;
}

void ExpectEnv(const CPlaxEnvStg& env, std::int32_t lGrid, std::int32_t lKey, std::int32_t lMouse)
{
    EXPECT_EQ(env.GridSize, lGrid);
    EXPECT_EQ(env.KeyMoveAmount, lKey);
    EXPECT_EQ(env.MouseMoveAmount, lMouse);
}

// Lets the focus move and the checks it starts run.
void Settle()
{
    QCoreApplication::processEvents();
    // Handlers run by the first pass may post events of their own; the second pass gives those a
    // chance to arrive.
    QCoreApplication::processEvents();
}

} // namespace

// Values kept in hundredths show as whole millimetres rounded down; OK stores what the boxes
// hold, so a value that was no whole millimetre comes back as one.
TEST(FGrid, ShowsWholeMillimetresAndStoresWhatTheBoxesHold)
{
    CPlaxEnvStg env = Env(1250, 250, 1000);
    QStringList shown;
    WhenModal<FGrid>([&shown](FGrid& dlg) {
        // The texts are copied while the dialog is open and compared only after Disp has returned.
        shown = {dlg.txtShowDist->text(), dlg.txtKeyAmount->text(), dlg.txtMouseAmount->text()};
        dlg.cmdOK->click();
    });
    EXPECT_TRUE(FGrid::Disp(env));
    EXPECT_EQ(shown, (QStringList{"12", "2", "10"}));
    // 1250 was shown as 12 and is stored as 12 × 100 = 1200; likewise 250 becomes 200, while 1000
    // survives unchanged.
    ExpectEnv(env, 1200, 200, 1000);

    // Starts from the settings the first run stored. A leading blank and a zero fraction still
    // count as whole numbers, so " 1" gives 100 and "7.0" gives 700; 100 is the grid's upper limit
    // and is accepted.
    WhenModal<FGrid>([](FGrid& dlg) {
        dlg.txtShowDist->setText(QStringLiteral("100"));
        dlg.txtKeyAmount->setText(QStringLiteral(" 1"));
        dlg.txtMouseAmount->setText(QStringLiteral("7.0"));
        dlg.cmdOK->click();
    });
    EXPECT_TRUE(FGrid::Disp(env));
    ExpectEnv(env, 10000, 100, 700);
}

// OK examines the boxes in order; the first wrong one says why, takes the focus and keeps
// the dialog open.
TEST(FGrid, OKRefusesAnEntryThatIsNoWholeNumberOfItsRange)
{
    // Ranges are 1 to 100 for the grid and 1 to 10 for both moves. The rows "abc" with "11" and
    // "0" with "x" have two wrong boxes each, which proves that the earlier one is reported.
    const struct {
        const char* grid;
        const char* key;
        const char* mouse;
        int box; // 0 grid, 1 key, 2 mouse
        const QString& message;
    } rows[] = {
        {"0", "1", "1", 0, kGridMsg},     {"101", "1", "1", 0, kGridMsg}, {"", "1", "1", 0, kGridMsg},
        {"abc", "11", "1", 0, kGridMsg},  {"2.5", "1", "1", 0, kGridMsg}, {"10", ".5", "1", 1, kMoveMsg}, {"10", "0", "x", 1, kMoveMsg},
        {"10", "10", "11", 2, kMoveMsg},  {"10", "1", "-1", 2, kMoveMsg},
    };
    for (const auto& r : rows) {
        // A new recorder for each row keeps the count below to that row's warnings.
        MessageBoxRecorder boxes;
        CPlaxEnvStg env = Env(500, 100, 200);
        QWidget* focused = nullptr;
        QLineEdit* expected = nullptr;
        bool bStillOpen = false;
        WhenModal<FGrid>([&](FGrid& dlg) {
            dlg.txtShowDist->setText(QString::fromUtf8(r.grid));
            dlg.txtKeyAmount->setText(QString::fromUtf8(r.key));
            dlg.txtMouseAmount->setText(QString::fromUtf8(r.mouse));
            dlg.cmdOK->click();
            // The focus is read only after pending events have run, since the refusal may move it
            // through the event queue.
            Settle();
            focused = QApplication::focusWidget();
            // Only the addresses of these widgets are compared after Disp returns; they are not
            // dereferenced there.
            expected = std::array{dlg.txtShowDist, dlg.txtKeyAmount, dlg.txtMouseAmount}[r.box];
            bStillOpen = dlg.isVisible();
            // The refused OK left the dialog open, so Cancel is what lets Disp return, with false.
            dlg.cmdCancel->click();
        });
        EXPECT_FALSE(FGrid::Disp(env)) << r.grid << "/" << r.key << "/" << r.mouse;
        EXPECT_TRUE(bStillOpen);
        EXPECT_EQ(focused, expected) << r.grid << "/" << r.key << "/" << r.mouse;
        // Fatal, because the next lines index the first box. Exactly one also means that Cancel
        // added no warning of its own.
        ASSERT_EQ(boxes.Boxes.size(), 1) << r.grid << "/" << r.key << "/" << r.mouse;
        EXPECT_EQ(boxes.Boxes[0].strText, r.message);
        EXPECT_EQ(boxes.Boxes[0].lStyle, 48);
        ExpectEnv(env, 500, 100, 200);
    }
}

// Leaving a wrong box for another one is refused; going to Cancel is not, and every way out
// but OK leaves the settings as they were.
TEST(FGrid, LeavingAWrongBoxIsRefusedButCancellingIsNot)
{
    MessageBoxRecorder boxes;
    CPlaxEnvStg env = Env(500, 100, 200);
    bool bFocusKeptInBox = false;
    WhenModal<FGrid>([&](FGrid& dlg) {
        // The key box must hold the focus first, otherwise moving to the mouse box would not count
        // as leaving it.
        dlg.txtKeyAmount->setFocus();
        Settle();
        dlg.txtKeyAmount->setText(QStringLiteral("12"));
        dlg.txtMouseAmount->setFocus();
        Settle();
        bFocusKeptInBox = QApplication::focusWidget() == dlg.txtKeyAmount;
        dlg.cmdCancel->setFocus();
        Settle();
        dlg.cmdCancel->click();
    });
    EXPECT_FALSE(FGrid::Disp(env));
    // The single warning belongs to the move towards the mouse box, as 12 exceeds 10; going to
    // Cancel with the same text adds none.
    EXPECT_EQ(boxes.Boxes.size(), 1);
    EXPECT_TRUE(bFocusKeptInBox);
    ExpectEnv(env, 500, 100, 200);

    const std::pair<const char*, std::function<void(FGrid&)>> ways[] = {
        {"esc",
         [](FGrid& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         }},
        {"close box", [](FGrid& d) { d.close(); }},
    };
    for (const auto& [name, way] : ways) {
        WhenModal<FGrid>([&way](FGrid& d) {
            // 20 is a valid entry, so if either way out stored it, GridSize would change from 500
            // to 2000.
            d.txtShowDist->setText(QStringLiteral("20"));
            way(d);
        });
        EXPECT_FALSE(FGrid::Disp(env)) << name;
        ExpectEnv(env, 500, 100, 200);
    }
}

TEST(FGrid, TheArrowsStepWithinEachBoxsRange)
{
    // The dialog is never shown here; the arrows are stepped directly on its controls.
    FGrid dlg;
    const struct {
        QLineEdit* box;
        UpDown* spin;
        const char* from;
        bool bUp;
        const char* to;
    } rows[] = {
        {dlg.txtShowDist, dlg.spinShowDist, "10", true, "11"},
        {dlg.txtShowDist, dlg.spinShowDist, "100", true, "100"},
        {dlg.txtKeyAmount, dlg.spinKeyAmount, "10", true, "10"},
        {dlg.txtMouseAmount, dlg.spinMouseAmount, "1", false, "1"},
        {dlg.txtMouseAmount, dlg.spinMouseAmount, "5", false, "4"},
    };
    for (const auto& r : rows) {
        r.box->setText(QString::fromLatin1(r.from));
        // Steps at a limit leave the text alone: 100 up, 10 up in the key box and 1 down. The same
        // 10 goes up to 11 in the grid box, so each arrow pair has its own range.
        r.bUp ? r.spin->StepUp() : r.spin->StepDown();
        EXPECT_EQ(r.box->text(), QString::fromLatin1(r.to)) << r.from;
    }
}
