#pragma once
#include "EditorFixture.h"
#include "docmodel/MMain.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

// A window with a document attached whose objects a test adds, the private clipboard format
// registered as the start-up registers it, an empty clipboard and the canvas focused.
class EditCommandFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        g_ClipFormat = QStringLiteral("application/x-plaxclipformat");
        QGuiApplication::clipboard()->clear();
        window->activateWindow();
    }

    void AttachWith(const std::function<void(CPlaxDocument&)>& fill, std::int32_t w = 20000, std::int32_t h = 20000)
    {
        Attach(MakeDocument(w, h, fill));
        Focus(window->wndDraw);
    }

    void Select(const std::shared_ptr<CPlaxObject>& obj) { window->m_doc->PlaxSelectObject(obj, false); }

    // Tab and Shift+Tab in a multi-line box of a pane move the focus, as in every other
    // control, and leave the box's text as it was; a TAB in pasted text stays in it.
    void ExpectTabLeavesTheBox(QPlainTextEdit* box)
    {
        Focus(box);
        const QString strBefore = box->toPlainText();
        QTest::keyClick(box, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        EXPECT_NE(next, box);
        EXPECT_EQ(box->toPlainText(), strBefore);
        ASSERT_NE(next, nullptr);
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(box->toPlainText(), strBefore);

        Focus(box);
        box->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), strBefore + QStringLiteral("a\tb"));
    }
};
