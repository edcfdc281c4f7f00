#include "EditCommandFixture.h"
#include "docmodel/MRUDir.h"
#include "docmodel/ProcessState.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/Arith.h"
#include "support/EncodedPicture.h"
#include "support/FileDialogRecorder.h"
#include "support/HonestPictures.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {

class FMainImagePane : public EditCommandFixture {
protected:
    // A picture file of w x h pixels at 96 dpi (2540 units an inch) in the test's folder.
    QString PictureFile(const QString& strName, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return WriteFile(strName, EncodedPicture(image, "bmp"));
    }

    QString WriteFile(const QString& strName, const QByteArray& bytes)
    {
        QDir().mkpath(DirPath(QStringLiteral("pics")));
        const QString strPath = DirPath(QStringLiteral("pics/") + strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return strPath;
    }

    // Adds the file through the pane's toolbar button, the dialog answered with it.
    std::shared_ptr<CPlaxImageObject> Add(const QString& strPath)
    {
        dialog.Choose(strPath);
        window->tbIM_ButtonClick(QStringLiteral("AddImage"));
        return std::dynamic_pointer_cast<CPlaxImageObject>(window->m_objSelected);
    }

    void Forget()
    {
        window->m_undoInfo.SetUndoOp(uotNone, nullptr);
        window->m_doc->SetDirty(false);
        boxes.Boxes.clear();
    }

    std::vector<std::int32_t> ListedIds() const
    {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < window->lbxIMName->count(); ++i)
            ids.push_back(window->lbxIMName->item(i)->data(Qt::UserRole).toInt());
        return ids;
    }

    void Undo() { window->IDM_EDIT_UNDO_Click(); }

    // The one message of a picture that cannot be read, and no trace of it in the document.
    void ExpectRefusedWithNothingAdded()
    {
        ASSERT_EQ(boxes.Boxes.size(), 1);
        EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("画像ファイルを読み込めませんでした。"));
        EXPECT_EQ(boxes.Boxes[0].lStyle, 16);
        EXPECT_TRUE(Objects(3).empty());
        EXPECT_EQ(window->lbxIMName->count(), 0);
        EXPECT_FALSE(window->m_undoInfo.CanUndo());
        EXPECT_FALSE(window->m_doc->Dirty());
        EXPECT_EQ(MousePointer(), vbDefault);
    }

    FileDialogRecorder dialog;
};

} // namespace

TEST_F(FMainImagePane, APictureIsAddedAtItsNaturalSizeOrFittedIntoTheCell)
{
    AttachWith({}, 6000, 4000);
    const auto small = Add(PictureFile(QStringLiteral("small.bmp"), 96, 48));
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(dialog.Requests.size(), 1);
    EXPECT_EQ(dialog.Requests[0].strFilter,
              QStringLiteral("画像ファイル(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|すべてのファイル(*.*)|*.*"));
    EXPECT_EQ(dialog.Requests[0].lFlags, 0x28100C);
    EXPECT_EQ(small->Width(), 2540);
    EXPECT_EQ(small->Height(), 1270);
    EXPECT_TRUE(small->Visible());
    EXPECT_TRUE(small->Printable());
    // Its bottom-right corner lies up and left of the canvas's middle.
    const CPoint corner = window->PixelToDoc(rnd(0.45 * window->wndDraw->width()), rnd(0.45 * window->wndDraw->height()));
    EXPECT_EQ(small->Left() + small->Width(), corner.X);
    EXPECT_EQ(small->Top() - small->Height(), corner.Y);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotAdd);
    EXPECT_TRUE(window->m_doc->Dirty());
    EXPECT_EQ(GetMRUDir(QStringLiteral("Image"), QString()), DirPath(QStringLiteral("pics")));

    const auto large = Add(PictureFile(QStringLiteral("large.bmp"), 400, 200));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->Width(), 6000);
    EXPECT_EQ(large->Height(), 3000);

    // The same file twice: two entries of the same name.
    const auto again = Add(PictureFile(QStringLiteral("small.bmp"), 96, 48));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{small->ObjectId(), large->ObjectId(), again->ObjectId()}));
    EXPECT_EQ(window->lbxIMName->item(2)->text(), QStringLiteral("small.bmp"));

    // Undone, the list is built anew in the stacking order, front-most first.
    Undo();
    EXPECT_EQ(Objects(3).size(), 2u);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{large->ObjectId(), small->ObjectId()}));
}

TEST_F(FMainImagePane, AFileThatIsNoPictureAddsNothingAndACancelSaysNothing)
{
    AttachWith({}, 6000, 4000);
    Add(WriteFile(QStringLiteral("broken.bmp"), QByteArray("BM this is no picture")));
    ExpectRefusedWithNothingAdded();
    EXPECT_EQ(GetMRUDir(QStringLiteral("Image"), QString()), DirPath(QStringLiteral("pics")));

    boxes.Boxes.clear();
    window->tbIM_ButtonClick(QStringLiteral("AddImage"));
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(Objects(3).empty());
}

namespace {

QByteArray LittleEndian(std::int32_t lValue, int nBytes)
{
    QByteArray bytes;
    for (int i = 0; i < nBytes; ++i)
        bytes.append(char((lValue >> (8 * i)) & 0xFF));
    return bytes;
}

// A 24-bit BMP of w x h pixels at the given pixels per metre, with whatever pixel bytes follow.
QByteArray BmpFile(std::int32_t w, std::int32_t h, std::int32_t lPpmX, std::int32_t lPpmY, const QByteArray& pixels)
{
    const QByteArray info = LittleEndian(40, 4) + LittleEndian(w, 4) + LittleEndian(h, 4) + LittleEndian(1, 2)
                            + LittleEndian(24, 2) + LittleEndian(0, 4) + LittleEndian(std::int32_t(pixels.size()), 4)
                            + LittleEndian(lPpmX, 4) + LittleEndian(lPpmY, 4) + LittleEndian(0, 4) + LittleEndian(0, 4);
    return "BM" + LittleEndian(std::int32_t(14 + info.size() + pixels.size()), 4) + LittleEndian(0, 4)
           + LittleEndian(14 + 40, 4) + info + pixels;
}

QByteArray BmpFile(std::int32_t w, std::int32_t h, std::int32_t lPpm)
{
    const std::int32_t lRow = (w * 3 + 3) / 4 * 4;
    return BmpFile(w, h, lPpm, lPpm, QByteArray(lRow * h, '\x40'));
}

} // namespace

// Whatever a picture file holds, it either becomes a picture that fits the label or is refused
// with the one message, the document untouched.
TEST_F(FMainImagePane, ADamagedOrHostilePictureIsRefusedAndChangesNothing)
{
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QByteArray jpeg = EncodedPicture(blue, "jpeg");
    QByteArray giantJpeg = jpeg;
    const qsizetype sof = giantJpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(sof, 0);
    giantJpeg.replace(sof + 5, 4, QByteArray("\xFF\xDC\xFF\xDC", 4));
    const QByteArray giantGif = "GIF89a" + LittleEndian(65535, 2) + LittleEndian(65535, 2) + QByteArray(3, '\0') + ","
                                + LittleEndian(0, 4) + LittleEndian(65535, 2) + LittleEndian(65535, 2)
                                + QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty.bmp", QByteArray()},
        {"half.jpg", jpeg.left(jpeg.size() / 2)},
        {"png.bmp", EncodedPicture(blue, "png")},
        // Dimensions far beyond what the bytes hold.
        {"giant.bmp", BmpFile(100000, 100000, 3780, 3780, QByteArray(16, '\0'))},
        {"giant.jpg", giantJpeg},
        {"giant.gif", giantGif},
        // Rows that the header claims and the file does not hold.
        {"claims.bmp", BmpFile(5000, 5000, 3780, 3780, QByteArray(12, '\0'))},
        {"cut.bmp", BmpFile(20, 20, 3780).chopped(1)},
        // A resolution so fine that the picture has no extent at all, or on one side only.
        {"speck.bmp", BmpFile(1, 1, 0x7FFFFFFF)},
        {"thread.bmp", BmpFile(400, 1, 3780, 0x7FFFFFFF, QByteArray(1200, '\x40'))},
        // So narrow that fitting it into the cell makes it a metre or more long.
        {"sliver.bmp", BmpFile(2000, 1, 3780)},
    };
    AttachWith({}, 6000, 4000);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        Forget();
        Add(WriteFile(QString::fromLatin1(file.name), file.bytes));
        ExpectRefusedWithNothingAdded();
    }

    // A picture that only claims a coarse resolution is large, and fitted into the cell.
    Forget();
    const auto coarse = Add(WriteFile(QStringLiteral("coarse.bmp"), BmpFile(2, 2, 1)));
    ASSERT_NE(coarse, nullptr);
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_EQ(coarse->Width(), 4000);
    EXPECT_EQ(coarse->Height(), 4000);
}

// A picture longer than a bitmap can be, added and stretched over a 200 x 40 mm box, is saved,
// and the document opens again and shows it.
TEST_F(FMainImagePane, APictureLongerThanABitmapIsSavedAndOpensAgain)
{
    AttachWith({}, 20000, 4000);
    const auto image = Add(WriteFile(QStringLiteral("long.jpg"), HonestPictures::LongGreyJpeg()));
    ASSERT_NE(image, nullptr);
    image->SetLeft(-10000);
    image->SetTop(2000);
    image->SetWidth(20000);
    image->SetHeight(4000);
    const auto saved = window->m_doc;
    window->IDM_FILE_SAVE->trigger();
    dialog.Choose(saved->Filename());
    window->IDM_FILE_OPEN->trigger();
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_NE(window->m_doc.get(), saved.get());
    ASSERT_EQ(Objects(3).size(), 1u);
    // The middle of the ramp, mid-grey, where the canvas shows the middle of the box.
    const QImage canvas = window->wndDraw->grab().toImage();
    const QRgb middle = canvas.pixel(window->DocToPixel(CPoint{0, 0}));
    EXPECT_NEAR(qGray(middle), 120, 10);
}

TEST_F(FMainImagePane, PicturesMovePastEachOtherOverShapesAndTheListFollows)
{
    AttachWith({}, 6000, 4000);
    const auto back = Add(PictureFile(QStringLiteral("back.bmp"), 20, 20));
    ASSERT_TRUE(window->m_doc->AddObject(std::make_shared<CPlaxRectObject>()));
    const auto front = Add(PictureFile(QStringLiteral("front.bmp"), 20, 20));
    window->RefreshImageList();
    ASSERT_EQ(ListedIds(), (std::vector<std::int32_t>{front->ObjectId(), back->ObjectId()}));

    // Already in front: nothing moves and nothing is recorded.
    Forget();
    window->cmdIMFront->click();
    EXPECT_FALSE(window->m_undoInfo.CanUndo());

    window->lbxIMName->setCurrentRow(1);
    ASSERT_EQ(window->m_objSelected, back);
    Forget();
    window->cmdIMFront->click();
    EXPECT_EQ(Objects(3).front(), back);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{back->ObjectId(), front->ObjectId()}));
    EXPECT_EQ(window->lbxIMName->currentRow(), 0);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotImageFront);
    EXPECT_TRUE(window->m_doc->Dirty());

    Undo();
    EXPECT_EQ(Objects(3)[2], back);
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{front->ObjectId(), back->ObjectId()}));

    // The back-most picture goes no further back.
    window->lbxIMName->setCurrentRow(1);
    Forget();
    window->cmdIMBack->click();
    EXPECT_FALSE(window->m_undoInfo.CanUndo());
}

TEST_F(FMainImagePane, TransparencyRotationAndReset)
{
    AttachWith({}, 6000, 4000);
    const auto image = Add(PictureFile(QStringLiteral("pic.bmp"), 96, 48));

    Forget();
    image->SetTransColor(0x00FF00);
    window->chkIMTransparent->setChecked(true);
    EXPECT_TRUE(image->Trans());
    EXPECT_EQ(image->TransColor(), 0xFFFFFF);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTransparent);
    image->SetTransColor(0x00FF00);
    window->chkIMTransparent->setChecked(false);
    EXPECT_FALSE(image->Trans());
    EXPECT_EQ(image->TransColor(), 0x00FF00);

    // Typing records the box's own undo; Enter commits the angle as typed, though the
    // list has an entry that begins with it.
    Focus(window->cbxIMRot);
    window->cbxIMRot->lineEdit()->selectAll();
    Forget();
    QTest::keyClicks(window->cbxIMRot, QStringLiteral("4x"));
    EXPECT_EQ(window->cbxIMRot->currentText(), QStringLiteral("4"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotTypingImageRotation);
    // Editing keys still edit the box.
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QApplication::sendEvent(window->cbxIMRot, &selectAll);
    EXPECT_EQ(window->cbxIMRot->lineEdit()->selectedText(), QStringLiteral("4"));
    QTest::keyClick(window->cbxIMRot, Qt::Key_Return);
    EXPECT_EQ(image->Rotation(), 400);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotRotation);
    EXPECT_TRUE(window->m_doc->Dirty());

    window->cbxIMRot->setEditText(QStringLiteral("181"));
    window->cbxIMRot_Click();
    ASSERT_EQ(boxes.Boxes.size(), 1);
    EXPECT_EQ(boxes.Boxes[0].strText, QStringLiteral("回転角度は-180～180の整数で指定してください。"));
    EXPECT_EQ(image->Rotation(), 400);
    EXPECT_TRUE(window->m_bValidateFailed);
    EXPECT_TRUE(window->cbxIMRot->hasFocus());

    // Reset: the natural size about the same centre, unturned; undo gives back the size, the
    // place and the angle, and undoing again resets once more.
    image->SetWidth(1000);
    image->SetHeight(2001);
    const std::int32_t lLeft = image->Left();
    const std::int32_t lTop = image->Top();
    const std::int32_t cx = rnd(image->Left() + 500.0);
    const std::int32_t cy = rnd(image->Top() - 2001 / 2.0);
    Forget();
    window->cmdIMReset->click();
    EXPECT_EQ(image->Width(), 2540);
    EXPECT_EQ(image->Height(), 1270);
    EXPECT_EQ(image->Left(), cx - 1270);
    EXPECT_EQ(image->Top(), cy + 635);
    EXPECT_EQ(image->Rotation(), 0);
    EXPECT_EQ(window->cbxIMRot->currentText(), QStringLiteral("0"));
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotMoveResize);
    Undo();
    EXPECT_EQ(image->Width(), 1000);
    EXPECT_EQ(image->Height(), 2001);
    EXPECT_EQ(image->Left(), lLeft);
    EXPECT_EQ(image->Top(), lTop);
    EXPECT_EQ(image->Rotation(), 400);
    EXPECT_EQ(window->cbxIMRot->currentText(), QStringLiteral("4"));
    Undo();
    EXPECT_EQ(image->Width(), 2540);
    EXPECT_EQ(image->Left(), cx - 1270);
    EXPECT_EQ(image->Rotation(), 0);
}

TEST_F(FMainImagePane, DeleteRemovesThePictureFromTheListAndUndoPutsItBack)
{
    AttachWith({}, 6000, 4000);
    const auto first = Add(PictureFile(QStringLiteral("a.bmp"), 20, 20));
    const auto second = Add(PictureFile(QStringLiteral("b.bmp"), 20, 20));
    Forget();
    window->cmdIMDel->click();
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{first->ObjectId()}));
    EXPECT_EQ(window->m_objSelected, first);
    EXPECT_EQ(window->m_undoInfo.GetUndoOpType(), uotDelete);
    EXPECT_TRUE(window->m_doc->Dirty());

    Undo();
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{second->ObjectId(), first->ObjectId()}));
}

TEST_F(FMainImagePane, AListThatAlreadyMatchesKeepsItsChoice)
{
    AttachWith({}, 6000, 4000);
    Add(PictureFile(QStringLiteral("a.bmp"), 20, 20));
    Add(PictureFile(QStringLiteral("b.bmp"), 20, 20));
    window->RefreshImageList();
    QListWidgetItem* kept = window->lbxIMName->item(0);
    window->m_bUpdatingPane = true;
    window->lbxIMName->setCurrentRow(1);
    window->m_bUpdatingPane = false;
    window->RefreshImageList();
    EXPECT_EQ(window->lbxIMName->item(0), kept);
    EXPECT_EQ(window->lbxIMName->currentRow(), 1);
}
