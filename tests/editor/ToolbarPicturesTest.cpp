#include "EditorFixture.h"
#include "platform/ApplicationSetup.h"
#include <QAction>
#include <QIcon>
#include <QSet>
#include <QToolBar>

namespace {

// The window as the program starts it, with the program's icon theme in place.
class ToolbarPictures : public EditorFixture {
protected:
    void SetUp() override
    {
        SetUpApplication();
        EditorFixture::SetUp();
    }
};

} // namespace

// Every toolbar button shows a picture of the program's theme, not a style's stand-in, drawn
// for the bar's size rather than scaled to it, and no two commands share one.
TEST_F(ToolbarPictures, EveryButtonShowsItsOwnThemePictureAtTheBarsSize)
{
    for (QToolBar* bar : {window->tbMain, window->tbTXMv, window->tbSHMv}) {
        QSet<QString> names;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const std::string key = action->objectName().toStdString();
            const QIcon icon = action->icon();
            EXPECT_FALSE(icon.isNull()) << key;
            EXPECT_FALSE(icon.name().isEmpty()) << key;
            EXPECT_FALSE(names.contains(icon.name())) << key;
            names.insert(icon.name());
            EXPECT_TRUE(icon.availableSizes().contains(bar->iconSize())) << key;
        }
        EXPECT_FALSE(names.isEmpty());
    }
}
