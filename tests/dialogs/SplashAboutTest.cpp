#include "dialogs/FAbout.h"
#include "dialogs/FSplash.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramFolder.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

FSplash* ShownSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* splash = dynamic_cast<FSplash*>(w); splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}

// While it lives, the clock's ticks never reach a splash's auto-close timer, so however slow
// the machine, the splash closes only when the test has it close: the splash is shown and
// painted inside FSplash::Disp, and a slow first paint would otherwise let the timer run out
// there already.
class SplashClockHeld : public QObject {
public:
    SplashClockHeld() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        auto* splash = dynamic_cast<FSplash*>(receiver->parent());
        return splash && receiver == splash->tmAutoClose;
    }
};

// Delivers the tick the clock delivers when the timer's interval is up.
void Tick(QTimer& timer)
{
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

// Runs the event loop until the splash has gone, for ten seconds at the most.
bool GoneWithin10s(const QPointer<FSplash>& splash)
{
    QElapsedTimer waited;
    waited.start();
    while (splash && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return splash.isNull();
}

// A program folder of the test's own; "TEMPLATE.DAT" is written in the ANSI code page.
class FAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Templates")));
        SetProgramFolder(folder.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    void WriteTemplateDat(const QString& strText)
    {
        QFile file(folder.filePath(QStringLiteral("Templates/TEMPLATE.DAT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToAnsi(strText));
    }

    QTemporaryDir folder;
};

} // namespace

TEST(FSplash, StaysWhileTheMainWindowIsMadeAndClosesAtAClickOrAKey)
{
    const std::function<void(FSplash&)> ways[] = {
        [](FSplash& s) {
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(10, 10), s.mapToGlobal(QPointF(10, 10)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&s, &click);
        },
        [](FSplash& s) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&s, &key);
        },
    };
    // Only the click or the key can close it here.
    const SplashClockHeld held;
    for (const auto& way : ways) {
        bool bShownWhileLoading = false;
        FSplash::Disp([&bShownWhileLoading] { bShownWhileLoading = ShownSplash() != nullptr; });
        EXPECT_TRUE(bShownWhileLoading);
        QPointer<FSplash> splash = ShownSplash();
        ASSERT_FALSE(splash.isNull());
        EXPECT_TRUE(splash->tmAutoClose->isActive());
        way(*splash);
        EXPECT_TRUE(GoneWithin10s(splash));
    }
}

TEST(FSplash, ClosesByItselfAfterASecondAndAHalf)
{
    QPointer<FSplash> splash;
    {
        const SplashClockHeld held;
        FSplash::Disp([] {});
        splash = ShownSplash();
        ASSERT_FALSE(splash.isNull());
        QTimer& timer = *splash->tmAutoClose;
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), 1500);
        EXPECT_TRUE(timer.isSingleShot());
        EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
        // Nothing but the timer closes it.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(splash.isNull());
        EXPECT_TRUE(splash->isVisible());
    }
    // Held no longer, so that the test's own tick gets through.
    Tick(*splash->tmAutoClose);
    EXPECT_TRUE(GoneWithin10s(splash));
}

TEST_F(FAboutTest, ShowsTheProgramAndItsVersion)
{
    WriteTemplateDat(QStringLiteral("TEMPLATE_VER=2026.04\r\n"));
    FAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ペルカ２のバージョン情報"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("ペルカ２"));
    EXPECT_EQ(about.varSwVer->text(), QStringLiteral("4.1"));
    EXPECT_EQ(about.varTmplVer->text(), QStringLiteral("2026.04"));
    about.cmdOK->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// The template version is what the file says, cut to 30 bytes of the ANSI code page; where
// the file says nothing it is unknown.
TEST_F(FAboutTest, TheTemplateVersionIsCutToThirtyBytesOrUnknown)
{
    const QString strUnknown = QStringLiteral("（不明）");
    const struct {
        const char* name;
        std::optional<QString> file;
        QString shown;
    } rows[] = {
        {"no file", std::nullopt, strUnknown},
        {"empty value", QStringLiteral("TEMPLATE_VER=\r\n"), strUnknown},
        {"no key", QStringLiteral("OTHER=1\r\n"), strUnknown},
        {"key in other case", QStringLiteral("template_ver=3.0\r\n"), QStringLiteral("3.0")},
        {"40 single bytes", QStringLiteral("TEMPLATE_VER=") + QString(40, QLatin1Char('7')), QString(30, QLatin1Char('7'))},
        {"16 double bytes", QStringLiteral("TEMPLATE_VER=") + QString(16, QChar(0x3042)), QString(15, QChar(0x3042))},
        {"29 + a double byte", QStringLiteral("TEMPLATE_VER=") + QString(29, QLatin1Char('v')) + QChar(0x3042),
         QString(29, QLatin1Char('v'))},
        {"15 double bytes", QStringLiteral("TEMPLATE_VER=") + QString(15, QChar(0x3042)), QString(15, QChar(0x3042))},
    };
    for (const auto& r : rows) {
        QFile::remove(folder.filePath(QStringLiteral("Templates/TEMPLATE.DAT")));
        if (r.file)
            WriteTemplateDat(*r.file);
        FAbout about;
        EXPECT_EQ(about.varTmplVer->text(), r.shown) << r.name;
    }
}
