/*
 * Checks how a document spreads its objects over four layers and how searching, selecting,
 * deleting and stacking work across them. The fixture resets a document, which gives it a barcode
 * in layer 0 and a 2D code in layer 1, then adds a text, which goes to layer 2, and a rectangle,
 * which goes to layer 3. Selections report through the activation handler into a list that the
 * tests read. The last test uses a document that was not reset and so has no layers.
 */
#include "DocBytes.h"
#include "KindStub.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "docmodel/CPlaxObjectCollection.h"
#include "objects/CPlax2DCodeObject.h"
#include "objects/CPlaxBarcodeObject.h"
#include "platform/RuntimeError.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Activation {
    CPlaxObject* obj;
    bool bFromUndo;
};

class DocumentObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ResetContent has to come first: without layers AddObject refuses, as the last test
        // shows. The two AddObject calls raise no activation, so a test starts with an empty list.
        m_doc.ResetContent();
        m_doc.SetObjActivateHandler([this](const std::shared_ptr<CPlaxObject>& obj, bool bFromUndo) {
            m_activated.push_back({obj.get(), bFromUndo});
        });
        m_doc.AddObject(m_rect);
        m_doc.AddObject(m_text);
        // The barcode the document starts with: 3960 x 2657 at the nominal scale.
        m_barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(m_doc.PlaxGetFirstObjectOfLayer(0, 0));
        ASSERT_TRUE(m_barcode);
        m_barcode->SetVisible(true);
        // The barcode now covers x 500 to 4460 and, as y grows upwards, y 500 down to -2157. It
        // overlaps both the rectangle and the text.
        m_barcode->SetLeft(500);
        m_barcode->SetTop(500);
        m_barcode->SetJANCode(QStringLiteral("4512345678906"));
        m_barcode->SetBarWidth(100);
    }

    CPlaxDocument m_doc;
    std::vector<Activation> m_activated;
    std::shared_ptr<KindStub> m_rect = MakeKind(potRect, 0, 1000);
    std::shared_ptr<KindStub> m_text = MakeKind(potText, 3000, 1000);
    std::shared_ptr<CPlaxBarcodeObject> m_barcode;
};

TEST_F(DocumentObjects, ObjectsGoToTheLayerOfTheirKind)
{
    EXPECT_EQ(m_doc.GetLayer(3)->PlaxGetFirstObject(0), m_rect);
    EXPECT_EQ(m_doc.GetLayer(2)->PlaxGetFirstObject(0), m_text);
    EXPECT_EQ(m_doc.GetLayer(0)->PlaxGetFirstObject(0), m_barcode);
    EXPECT_FALSE(m_doc.AddObject(std::make_shared<CPlaxObjectCollection>()));
    EXPECT_FALSE(m_doc.GetLayer(4));
    EXPECT_FALSE(m_doc.GetLayer(-1));
    EXPECT_EQ(m_doc.GetObjectById(m_text->ObjectId()), m_text);
    EXPECT_EQ(m_doc.PlaxGetFirstObjectOfLayer(3, potRect), m_rect);
    EXPECT_EQ(m_doc.PlaxGetLastObjectOfLayer(7, 0), nullptr);
    auto rect2 = MakeKind(potRect);
    m_doc.AddObject(rect2);
    // rect2 was added last and stands in front of m_rect; "next" goes towards the back, "previous"
    // towards the front.
    EXPECT_EQ(m_doc.PlaxGetNextObject(rect2.get(), 0), m_rect);
    EXPECT_EQ(m_doc.PlaxGetPrevObject(m_rect.get(), potRect), rect2);
}

TEST_F(DocumentObjects, TheBarcodeIsInFrontOfTheShapes)
{
    // (700, 300) lies in the barcode and in the rectangle, so the answer shows which layer is
    // asked first. (100, 900) lies outside the barcode and reaches the rectangle.
    EXPECT_EQ(m_doc.HitTest(nullptr, 700, 300, false), phcBody);
    EXPECT_EQ(m_doc.GetObjectFromPoint(nullptr, 700, 300), m_barcode);
    EXPECT_EQ(m_doc.GetObjectFromPoint(nullptr, 100, 900), m_rect);
    EXPECT_EQ(m_doc.GetObjectFromPoint(nullptr, -100, 900), nullptr);
    EXPECT_EQ(m_doc.HitTest(nullptr, -100, 900, false), 0);

    // An object must lie wholly inside: the text does, while the barcode, 500 to 4460, sticks out
    // on both sides.
    const auto sel = m_doc.GetObjectsInRect(CRect2{2900, 1100, 4100, -100});
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->Count(), 1);
    // Now the barcode fits too, but the rectangle starts at 0, left of 400, and is left out.
    const auto both = m_doc.GetObjectsInRect(CRect2{400, 1100, 4500, -2200});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->Count(), 2);
    EXPECT_EQ(both->GetPlaxObject(0), m_text);
    EXPECT_EQ(m_doc.GetObjectsInRect(CRect2{-9000, -8000, -8000, -9000}), nullptr);
}

TEST_F(DocumentObjects, SelectionRaisesObjActivate)
{
    EXPECT_TRUE(m_doc.PlaxSelectObject(m_text, true));
    // An object the document does not hold is refused and raises nothing, hence the count of 1
    // below.
    EXPECT_FALSE(m_doc.PlaxSelectObject(MakeKind(potText), false));
    ASSERT_EQ(m_activated.size(), 1u);
    EXPECT_EQ(m_activated[0].obj, m_text.get());
    EXPECT_TRUE(m_activated[0].bFromUndo);

    auto one = std::make_shared<CPlaxObjectCollection>();
    one->Append(m_rect);
    // A selection of one is activated as its single member; with two members the collection itself
    // is activated.
    EXPECT_TRUE(m_doc.PlaxSelectObject(one, false));
    ASSERT_EQ(m_activated.size(), 2u);
    EXPECT_EQ(m_activated[1].obj, m_rect.get());

    auto two = std::make_shared<CPlaxObjectCollection>();
    two->Append(m_rect);
    two->Append(m_text);
    EXPECT_TRUE(m_doc.PlaxSelectObject(two, false));
    ASSERT_EQ(m_activated.size(), 3u);
    EXPECT_EQ(m_activated[2].obj, two.get());
    EXPECT_TRUE(m_rect->ShowResizeBox());
    EXPECT_TRUE(m_text->ShowResizeBox());
}

TEST_F(DocumentObjects, DeletionAndStackingByKind)
{
    auto rect2 = MakeKind(potRect);
    m_doc.AddObject(rect2);
    // The results are places moved; rect2 changes places with m_rect each time. The barcode is
    // alone in its layer and cannot move, which gives 0.
    EXPECT_EQ(m_doc.BringBack(rect2.get(), 1, false), 1);
    EXPECT_EQ(m_doc.BringToTop(rect2.get()), 1);
    EXPECT_EQ(m_doc.BringToBottom(rect2.get()), 1);
    EXPECT_EQ(m_doc.BringFront(rect2.get(), 1, false), 1);
    EXPECT_EQ(m_doc.BringFront(m_barcode.get(), 1, false), 0);

    auto sel = std::make_shared<CPlaxObjectCollection>();
    sel->Append(m_rect);
    sel->Append(m_text);
    EXPECT_EQ(m_doc.PlaxDeleteObject(sel), nullptr);
    EXPECT_EQ(m_doc.GetLayer(3)->ObjCount(), 1);
    EXPECT_EQ(m_doc.GetLayer(2)->ObjCount(), 0);
    EXPECT_EQ(m_doc.PlaxDeleteObject(MakeKind(potRect)), nullptr);
    EXPECT_EQ(m_doc.GetLayer(3)->ObjCount(), 1);

    // The barcode stays in its layer when deleted; it is hidden and no longer printed.
    EXPECT_EQ(m_doc.PlaxDeleteObject(m_barcode), nullptr);
    EXPECT_EQ(m_doc.GetLayer(0)->ObjCount(), 1);
    EXPECT_FALSE(m_barcode->Visible());
    EXPECT_FALSE(m_barcode->Printable());

    // Values other than the defaults, so that EmptyContents can be seen to reset them while both
    // code objects stay.
    m_barcode->SetJANCode(QStringLiteral("4512345678906"));
    m_barcode->SetBarWidth(120);
    const auto qr = std::dynamic_pointer_cast<CPlax2DCodeObject>(m_doc.PlaxGetFirstObjectOfLayer(1, 0));
    ASSERT_TRUE(qr);
    qr->SetText(QStringLiteral("ABC"));
    qr->SetModuleSize(50);
    m_doc.EmptyContents();
    EXPECT_EQ(m_doc.GetLayer(3)->ObjCount(), 0);
    EXPECT_EQ(m_doc.GetLayer(0)->ObjCount(), 1);
    EXPECT_EQ(m_doc.GetLayer(1)->ObjCount(), 1);
    EXPECT_EQ(m_barcode->BarWidth(), 100);
    EXPECT_NE(m_barcode->JANCode(), QStringLiteral("4512345678906"));
    EXPECT_TRUE(qr->Text().isEmpty());
    EXPECT_EQ(qr->ModuleSize(), 30);
}

TEST_F(DocumentObjects, CellShapeAndSheetBackground)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray bmp = DocBytes::Bmp(image);

    std::int32_t lType = -1;
    DocValue vData;
    // 7 is not accepted as a shape: it becomes 0, and the 5 is dropped for 0 as well.
    m_doc.SetCellShapeInfo(7, 5);
    m_doc.GetCellShapeInfo(lType, vData);
    EXPECT_EQ(lType, 0);
    EXPECT_EQ(std::get<std::int32_t>(vData), 0);
    m_doc.SetCellShapeInfo(1, 300);
    m_doc.GetCellShapeInfo(lType, vData);
    EXPECT_EQ(lType, 1);
    EXPECT_EQ(std::get<std::int32_t>(vData), 300);
    // Shape 3 takes picture bytes, not a number; the failed call leaves shape 1 in place.
    EXPECT_THROW(m_doc.SetCellShapeInfo(3, 0), RuntimeError);
    EXPECT_EQ(m_doc.CellShape(), 1);

    m_doc.SetSheetBackData(bmp);
    EXPECT_EQ(m_doc.CellShape(), 0);
    EXPECT_TRUE(m_doc.GetSheetBackImage());
    EXPECT_EQ(std::get<QByteArray>(m_doc.GetSheetBackData()), bmp);

    // Shape 3 drops the background image, yet GetSheetBackData still answers bytes, now those of
    // the shape.
    m_doc.SetCellShapeInfo(3, bmp);
    EXPECT_FALSE(m_doc.GetSheetBackImage());
    EXPECT_EQ(std::get<QByteArray>(m_doc.GetSheetBackData()), bmp);
    m_doc.SetSheetBackData(0);
    EXPECT_EQ(m_doc.CellShape(), 0);
    EXPECT_EQ(std::get<std::int32_t>(m_doc.GetSheetBackData()), 0);
}

TEST(CPlaxDocumentWithoutLayers, AnswersNothing)
{
    CPlaxDocument doc;
    const auto obj = MakeKind(potText);
    EXPECT_EQ(doc.HitTest(nullptr, 0, 0, false), 0);
    EXPECT_FALSE(doc.AddObject(obj));
    EXPECT_FALSE(doc.PlaxSelectObject(obj, false));
    EXPECT_EQ(doc.BringFront(obj.get(), 1, false), 0);
    EXPECT_EQ(doc.GetObjectsInRect(CRect2{-1, 1, 1, -1}), nullptr);
    doc.EmptyContents();
}

} // namespace
