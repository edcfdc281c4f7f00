#pragma once
#include "EditorFixture.h"
#include "docmodel/MMain.h"
#include <QClipboard>
#include <QGuiApplication>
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
};
