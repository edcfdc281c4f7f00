/*
 * Checks the four commands that move an object within its layer, through the menu items and their
 * click handlers, and how they are recorded for Undo. Index 0 of a layer is the frontmost object,
 * and a newly added object goes there. SetUp builds the same two layers for every test, and
 * IndexOf reads an object's place before and after a move.
 */
#include "EditCommandFixture.h"
#include "ObjectSamples.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "objects/CPlaxTextObject.h"
#include <QAction>
#include <QMenu>

namespace {

class FMainZOrder : public EditCommandFixture {
protected:
    // Four text boxes, and in the other layer a picture directly behind a rectangle with a
    // second picture behind both.
    void SetUp() override
    {
        EditCommandFixture::SetUp();
        const QString strPicture = DirPath(QStringLiteral("p.bmp"));
        WritePicture(strPicture, Qt::green);
        AttachWith([&](CPlaxDocument& doc) {
            for (std::int32_t i = 0; i < 4; ++i)
                doc.AddObject(Placed<CPlaxTextObject>(-4000 + 1000 * i, 1000));
            // Added from back to front: the rectangle that follows ends up at index 0, "middle" at
            // 1 and "back" at 2.
            for (const char* name : {"back", "middle"}) {
                auto image = Placed<CPlaxImageObject>(0, 1000);
                // A failed ASSERT leaves only this lambda, which must return void for it to
                // compile; SetUp itself goes on.
                ASSERT_TRUE(image->ReplaceImage(strPicture));
                image->SetImgName(QString::fromLatin1(name));
                doc.AddObject(image);
            }
            doc.AddObject(Placed<CPlaxRectObject>(0, 1000));
        });
    }

    // Compares pointers, so an equal copy does not count; -1 means the object is not in the layer.
    std::int32_t IndexOf(std::int32_t lLayer, const std::shared_ptr<CPlaxObject>& obj) const
    {
        const auto objects = Objects(lLayer);
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i] == obj)
                return std::int32_t(i);
        return -1;
    }
};

} // namespace

TEST_F(FMainZOrder, TheMenuOffersTheFourMovesInItsOrder)
{
    QStringList captions;
    for (QAction* item : window->RMenu_Top->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("最前面へ移動"), QStringLiteral("最背面へ移動"),
                                     QStringLiteral("前面へ移動"), QStringLiteral("背面へ移動")}));
}

TEST_F(FMainZOrder, EachMoveIsRecordedWithItsDistanceAndUndoneByUndo)
{
    struct Case {
        // A pointer to member lets the table name a menu item without a window; it is applied to
        // the window in the loop.
        QAction* FMain::*item;
        std::int32_t lFrom;
        std::int32_t lTo;
        std::int32_t uot;
    };
    const Case cases[] = {
        {&FMain::RM_TopMost, 3, 0, uotBringToTop},
        {&FMain::RM_Bottom, 0, 3, uotBringToBottom},
        {&FMain::RM_Front, 2, 1, uotBringFront},
        {&FMain::RM_Back, 1, 2, uotBringBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uot);
        const auto text = Objects(2)[size_t(c.lFrom)];
        Select(text);
        Focus(window->wndDraw);
        window->m_doc->SetDirty(false);
        (window.get()->*c.item)->trigger();
        EXPECT_EQ(IndexOf(2, text), c.lTo);
        EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), c.uot);
        EXPECT_TRUE(window->m_doc->Dirty());
        EXPECT_TRUE(window->IDM_EDIT_UNDO->isEnabled());

        // Undo must cover the whole distance, 0 back to 3 for the first case, not a single step.
        // It also restores the order that the next case starts from.
        window->IDM_EDIT_UNDO_Click();
        EXPECT_EQ(IndexOf(2, text), c.lFrom);
    }
}

TEST_F(FMainZOrder, AMoveThatGoesNowhereChangesNothing)
{
    const auto front = Objects(2).front();
    Select(front);
    window->m_doc->SetDirty(false);
    // Cleared so that CanUndo() stays false only if neither command records anything for an object
    // already in front.
    window->m_undoInfo.SetUndoOp(uotNone, nullptr);
    window->RM_TopMost_Click();
    window->RM_Front_Click();
    EXPECT_EQ(IndexOf(2, front), 0);
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
    EXPECT_FALSE(window->m_doc->Dirty());
}

TEST_F(FMainZOrder, NothingMovesWhileTheButtonIsHeldOnAnObject)
{
    const auto back = Objects(2).back();
    Select(back);
    window->m_lMouseMode = mmPressed;
    window->RM_TopMost_Click();
    EXPECT_EQ(IndexOf(2, back), 3);
    // The same command on the same object now works, so the held button alone was what blocked it.
    window->m_lMouseMode = mmIdle;
    window->RM_TopMost_Click();
    EXPECT_EQ(IndexOf(2, back), 0);
}

TEST_F(FMainZOrder, OneStepForwardPassesAnObjectOfAnyKind)
{
    const auto layer = Objects(3);
    ASSERT_EQ(layer.size(), 3u);
    const auto middle = layer[1];
    ASSERT_EQ(middle->ObjectType(), potImage);
    ASSERT_EQ(layer[0]->ObjectType(), potRect);
    Select(middle);
    window->RM_Front_Click();
    // The picture trades places with the rectangle, not with the nearest object of its own kind.
    EXPECT_EQ(IndexOf(3, middle), 0);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotBringFront);
}
