#pragma once
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/FontTable.h"
#include "editor/CanvasWidget.h"
#include "editor/FMain.h"
#include "objects/CPlaxRectObject.h"
#include "objects/DigitPictures.h"
#include "platform/SettingsStore.h"
#include "support/MessageBoxRecorder.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A visible, printable rectangle with its top-left corner at (lLeft, lTop).
inline std::shared_ptr<CPlaxRectObject> PlacedRect(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth,
                                                   std::int32_t lHeight)
{
    auto rect = std::make_shared<CPlaxRectObject>();
    rect->SetVisible(true);
    rect->SetPrintable(true);
    rect->SetLeft(lLeft);
    rect->SetTop(lTop);
    rect->SetWidth(lWidth);
    rect->SetHeight(lHeight);
    return rect;
}

// A main window set up as the start-up sets it up (font table, digit glyphs, a settings file
// of the test's own), without the start-up screen, shown off-screen at a known size.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetSettingsFile(m_dir.filePath(QStringLiteral("settings.ini")));
        PrepareSettings();
        if (g_Fonts.empty())
            FillFontTable();
        LoadDigitPictures();
        window = std::make_unique<FMain>();
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        SetSettingsFile(QString());
    }

    // Settings a test needs before the window loads.
    virtual void PrepareSettings() {}

    // A saved document of one cell of w x h, with whatever fill adds, read back from its file
    // as File > Open reads it (a document only made in memory has no bounds to fit).
    std::shared_ptr<CPlaxDocument> MakeDocument(std::int32_t w = 5000, std::int32_t h = 3000,
                                                const std::function<void(CPlaxDocument&)>& fill = {})
    {
        CPlaxDocument made;
        made.ResetContent();
        made.SetPaperWidth(21000);
        made.SetPaperHeight(29700);
        made.SetCellWidth(w);
        made.SetCellHeight(h);
        made.SetCellCountH(1);
        made.SetCellCountV(1);
        if (fill)
            fill(made);
        const QString strPath = m_dir.filePath(QStringLiteral("doc%1.kvd").arg(++m_lDocs));
        EXPECT_TRUE(made.SaveDocument(strPath)) << made.ErrMsg().toStdString();
        auto doc = std::make_shared<CPlaxDocument>();
        EXPECT_TRUE(doc->OpenDocument(strPath)) << doc->ErrMsg().toStdString();
        return doc;
    }

    // Attaches doc the way the start-up does after opening it.
    void Attach(const std::shared_ptr<CPlaxDocument>& doc)
    {
        window->m_bLoading = true;
        window->SetDocument(doc);
        window->ApplyGridSettings(*doc);
        window->m_lMouseMode = mmIdle;
        window->SelectLayerTab(2);
        window->ClearSelection(false);
        doc->SetDirty(false);
        window->m_bLoading = false;
        window->m_bResizing = false;
        window->wndDraw_Resize();
        QApplication::processEvents();
    }

    void Focus(QWidget* control)
    {
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    // The objects of layer lLayer of the attached document, in the layer's order.
    std::vector<std::shared_ptr<CPlaxObject>> Objects(std::int32_t lLayer) const
    {
        std::vector<std::shared_ptr<CPlaxObject>> objects;
        const auto layer = window->m_doc->GetLayer(lLayer);
        for (auto obj = layer->PlaxGetFirstObject(0); obj; obj = layer->PlaxGetNextObject(obj.get(), 0))
            objects.push_back(obj);
        return objects;
    }

    QString DirPath(const QString& strName) const { return m_dir.filePath(strName); }

    MessageBoxRecorder boxes;
    std::unique_ptr<FMain> window;

private:
    QTemporaryDir m_dir;
    int m_lDocs = 0;
};
