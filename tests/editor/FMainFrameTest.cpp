#include "EditorFixture.h"
#include <QAction>
#include <QLabel>
#include <QTabBar>

using FMainFrame = EditorFixture;

TEST_F(FMainFrame, AttachingADocumentShowsItsNameAndPaper)
{
    Attach(MakeDocument());
    EXPECT_TRUE(window->HasDocument());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("ペルカ２ Ver.4.1 - ")));
    EXPECT_EQ(window->lblPaperName->text(), window->m_doc->PaperName());
    EXPECT_EQ(window->wndTab->currentIndex(), 0);
    EXPECT_FALSE(window->IDM_FILE_SAVETMPL->isVisible());

    window->CloseDocument();
    EXPECT_FALSE(window->HasDocument());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ペルカ２ Ver.4.1 "));
    EXPECT_TRUE(window->lblPaperName->text().isEmpty());
    EXPECT_TRUE(boxes.Boxes.isEmpty());
}
