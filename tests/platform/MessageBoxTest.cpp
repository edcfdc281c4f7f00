/*
 * Checks message boxes at three levels: how a style number turns into buttons and a default, how a
 * recorder answers in place of the box, and how the real Qt box behaves when its buttons are
 * clicked. The real box holds its caller until it is answered, so those tests queue the click on a
 * timer before calling Show. Recorders nest, and the innermost one living takes the calls.
 */
#include "platform/ApplicationSetup.h"
#include "platform/MessageBox.h"
#include "platform/QtMessageBox.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MessageBox, StyleGivesButtonsAndDefault)
{
    // The low four bits choose the buttons: 36 is 32 + 4, so Yes and No. A set that is not known,
    // such as 9, gives OK alone, and a default position past the last button falls back to the
    // first.
    const struct { int style; QList<int> buttons; int def; } rows[] = {
        {0, {IDOK}, IDOK},
        {16, {IDOK}, IDOK},
        {33, {IDOK, IDCANCEL}, IDOK},
        {36, {IDYES, IDNO}, IDYES},
        {52 | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {9, {IDOK}, IDOK},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(MessageBoxButtons(r.style), r.buttons) << r.style;
        EXPECT_EQ(MessageBoxDefaultButton(r.style), r.def) << r.style;
    }
}

TEST(MessageBox, RecorderTakesThePlaceOfTheBoxWhileItLives)
{
    {
        MessageBoxRecorder outer;
        {
            MessageBoxRecorder inner;
            inner.Answers = {IDNO};
            EXPECT_EQ(ShowMessageBox(QStringLiteral("問"), QStringLiteral("題"), 36), IDNO);
            // The single prepared answer is used up, so this call gets IDYES, the default button
            // of style 36.
            EXPECT_EQ(ShowMessageBox(QStringLiteral("次"), QStringLiteral("題"), 36), IDYES);
            ASSERT_EQ(inner.Boxes.size(), 2);
            EXPECT_EQ(inner.Boxes[0].strText, QStringLiteral("問"));
            EXPECT_EQ(inner.Boxes[0].lStyle, 36);
        }
        // With the inner recorder gone the outer one takes calls again; its count of 1 shows that
        // the inner boxes never reached it.
        ShowMessageBox(QStringLiteral("外"), QString(), 0);
        EXPECT_EQ(outer.Boxes.size(), 1);
    }
    EXPECT_EQ(SetMessageBoxSink(nullptr), nullptr);
}

// The real box, driven by pressing its buttons as a user would.
TEST(MessageBox, RealBoxReturnsThePressedButton)
{
    const struct { int style; QMessageBox::StandardButton press; int code; } rows[] = {
        {36, QMessageBox::No, IDNO},
        {33, QMessageBox::Cancel, IDCANCEL},
        {48, QMessageBox::Ok, IDOK},
    };
    for (const auto& r : rows) {
        QString title;
        // Runs inside the event loop of Show, while the box is up; the title has to be read before
        // the click closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            box->button(r.press)->click();
        });
        QtMessageBox real;
        EXPECT_EQ(real.Show(QStringLiteral("本文"), QStringLiteral("ペルカ２"), r.style), r.code) << r.style;
        EXPECT_EQ(title, QStringLiteral("ペルカ２"));
    }
}

// With the program's start-up done, the box reads as on a Japanese desktop and stands over the
// window that asked, wherever that window is on the screen.
TEST(MessageBox, RealBoxIsJapaneseAndCentredOverTheWindowThatAsked)
{
    SetUpApplication();
    QWidget owner;
    owner.setGeometry(10, 20, 300, 200);
    owner.show();
    owner.activateWindow();
    // Lets the show and activation take effect, since Show is given no owner and the box must find
    // the active window.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &owner);

    QStringList texts;
    QPoint boxCentre;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Shortcut marks are stripped before comparing: "はい(&Y)" becomes "はい".
        for (QAbstractButton* button : {box->button(QMessageBox::Yes), box->button(QMessageBox::No)})
            texts.append(button->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))));
        boxCentre = box->frameGeometry().center();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(QtMessageBox().Show(QStringLiteral("保存しますか？"), QStringLiteral("ペルカ２"), 36), IDNO);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("はい"), QStringLiteral("いいえ")}));
    // Allows for rounding when a frame's width or height is even and has no exact middle pixel.
    EXPECT_LE((boxCentre - owner.frameGeometry().center()).manhattanLength(), 2);
}
