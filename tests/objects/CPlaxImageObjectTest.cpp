/*
 * Checks a picture object from file to page: taking a picture from a file, storing and reading its
 * record, copying it, and drawing it turned, transparent, scaled and with handles. Most of this
 * rests on one small picture whose colours tell its parts apart, so a colour sampled at a document
 * point shows whether scaling and turning put that part in the right place. Records are compared
 * byte for byte, which covers the stored fields at once. The caching tests look at RotPicture
 * between draws, so the order of their setters and draws matters.
 */
#include "PageImage.h"
#include "ScopedHandleSize.h"
#include "ValueCompare.h"
#include "support/EncodedPicture.h"
#include "docmodel/ByteStream.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlaxImageObject.h"
#include "objects/CPlaxLineObject.h"
#include "objects/CPlaxRectObject.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr std::int32_t kVersion = 0x20000;
// Colours are kept with red in the lowest byte and blue in the highest; Dc::ToRgb turns them into
// the order that QImage pixels use.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A 200 x 100 picture: green, with a red quarter in its top-left corner (100 x 50 pixels)
// and a white block in the middle of its right half.
QImage CornerPicture()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Dc::ToRgb(kGreen));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, Dc::ToRgb(kRed));
    // On the box that Placed uses, a picture pixel covers 10 units, so this block spans x 250 to
    // 750 and y 250 to -250. Its centre (500, 0) is where the tests look for white.
    for (int y = 25; y < 75; ++y)
        for (int x = 125; x < 175; ++x)
            image.setPixel(x, y, Dc::ToRgb(kWhite));
    return image;
}

class ImageTest : public ::testing::Test {
protected:
    // At 10 units a pixel, a handle of 100 is 10 pixels across.
    ScopedHandleSize m_handleSize{100};
    // Saves a picture under a name in the temporary folder; format is Qt's writer name.
    QString Save(const QImage& image, const QString& strName, const char* format = "BMP")
    {
        // A name may contain folders, which image.save does not create by itself. The check below
        // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        const QString path = m_dir.filePath(strName);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }

    // The corner picture placed on the box (-1000, 500) to (1000, -500).
    std::shared_ptr<CPlaxImageObject> Placed()
    {
        auto obj = std::make_shared<CPlaxImageObject>();
        // The picture comes before the box: ReplaceImage sets width and height to the picture's
        // natural size and the rotation to 0, so a box set earlier would be lost.
        EXPECT_TRUE(obj->ReplaceImage(Save(CornerPicture(), "corner.bmp")));
        obj->SetLeft(-1000);
        obj->SetTop(500);
        obj->SetWidth(2000);
        obj->SetHeight(1000);
        obj->SetVisible(true);
        obj->SetPrintable(true);
        return obj;
    }

    QTemporaryDir m_dir;
};

QByteArray Record(CPlaxObject& obj)
{
    QByteArray buf;
    EXPECT_TRUE(obj.WriteToByteStream(buf, false));
    return buf;
}

bool ReadRecord(const QByteArray& record, CPlaxImageObject& obj)
{
    // Positions in a stream count from 1. The type is read here because the object's own reading
    // starts after it, and success also requires that the record is used up: the position then
    // stands one past the last byte.
    std::int32_t lPos = 1;
    return ReadLong(record, lPos) == potImage && obj.ReadFromByteStream(record, lPos, kVersion)
        && lPos == record.size() + 1;
}

} // namespace

TEST_F(ImageTest, ReplaceImageTakesNameFormatAndNaturalSize)
{
    // The format is the ending after the last dot of the file name, in lower case, and is empty
    // without one. A dot in a folder's name does not count: folder.v2/picture has no format.
    struct Row {
        const char* path;
        const char* name;
        const char* format;
    } rows[] = {
        {"Logo.JPG", "Logo.JPG", "jpg"},
        {"deep/folder/Photo.Bmp", "Photo.Bmp", "bmp"},
        {"noext", "noext", ""},
        {"folder.v2/picture", "picture", ""},
        {"two.dots.gif", "two.dots.gif", "gif"},
    };
    for (const Row& r : rows) {
        // BMP bytes whatever the name says: the bytes decide how they are decoded.
        const QString path = Save(CornerPicture(), r.path, "BMP");
        CPlaxImageObject obj;
        obj.SetLeft(300);
        obj.SetTop(-200);
        // The turn is set so that its loss shows: a new picture resets the rotation but keeps the
        // corner at (300, -200).
        obj.SetRotation(4500);
        ASSERT_TRUE(obj.ReplaceImage(path)) << r.path;
        EXPECT_EQ(obj.ImgName(), QString(r.name)) << r.path;
        EXPECT_EQ(obj.ImgFormat(), QString(r.format)) << r.path;
        EXPECT_EQ(obj.ImgBytes().size(), QFileInfo(path).size()) << r.path;
        EXPECT_EQ(obj.Rotation(), 0) << r.path;
        EXPECT_EQ(obj.Left(), 300) << r.path;
        EXPECT_EQ(obj.Top(), -200) << r.path;
        ASSERT_TRUE(obj.OrgPicture());
        EXPECT_EQ(obj.Width(), obj.OrgPicture()->Width()) << r.path;
        EXPECT_EQ(obj.Height(), obj.OrgPicture()->Height()) << r.path;
        EXPECT_EQ(obj.OrgWidth(), obj.Width()) << r.path;
        EXPECT_GT(obj.OrgWidth(), 0) << r.path;
    }
}

TEST_F(ImageTest, FailedReplaceImageLeavesTheObjectAsItWas)
{
    auto obj = Placed();
    const QByteArray before = Record(*obj);
    QFile junk(m_dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    // A BMP cut short by one byte of its last row.
    QFile cut(m_dir.filePath("cut.bmp"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(EncodedPicture(CornerPicture(), "bmp").chopped(1));
    cut.close();
    const QString png = Save(CornerPicture(), "corner.png", "PNG");
    // No file, bytes that are no picture, a folder, a picture cut short, and an intact PNG, which
    // is refused here although a record stored as jpg may hold one.
    for (const QString& path : {m_dir.filePath("missing.bmp"), m_dir.filePath("junk.bmp"), m_dir.path(),
                                m_dir.filePath("cut.bmp"), png})
        EXPECT_FALSE(obj->ReplaceImage(path)) << path.toStdString();
    EXPECT_EQ(Record(*obj), before);
}

TEST_F(ImageTest, RecordRoundTripsByteIdentically)
{
    auto obj = Placed();
    obj->SetTrans(true);
    obj->SetTransColor(0x00FF00);
    obj->SetRotation(3000);
    const QByteArray record = Record(*obj);

    CPlaxImageObject back;
    ASSERT_TRUE(ReadRecord(record, back));
    EXPECT_EQ(Record(back), record);
    EXPECT_TRUE(back.Trans());
    EXPECT_EQ(back.TransColor(), 0x00FF00);
    EXPECT_EQ(back.ImgName(), "corner.bmp");
    EXPECT_EQ(back.ImgFormat(), "bmp");
    EXPECT_EQ(back.ImgBytes(), obj->ImgBytes());
    EXPECT_EQ(back.Rotation(), 3000);
    ASSERT_TRUE(back.OrgPicture());

    // The body's layout after the common part: Trans, TransColor, name, natural size,
    // format, bytes.
    std::int32_t lPos = 58;
    // The common part takes 57 bytes, the object type included, so the picture's own fields begin
    // at position 58. Each read moves the position on, so the reads must follow the stored order.
    EXPECT_EQ(ReadByte(record, lPos), 1);
    EXPECT_EQ(ReadLong(record, lPos), 0x00FF00);
    EXPECT_EQ(ReadCountedStr(record, lPos), "corner.bmp");
    EXPECT_EQ(ReadLong(record, lPos), obj->OrgWidth());
    EXPECT_EQ(ReadLong(record, lPos), obj->OrgHeight());
    EXPECT_EQ(ReadCountedStr(record, lPos), "bmp");
    EXPECT_EQ(ReadCountedByteStr(record, lPos), obj->ImgBytes());
    EXPECT_EQ(lPos, record.size() + 1);
}

// Builds an image record from its fields after a common part taken from a placed picture.
QByteArray BodyRecord(const QByteArray& common, std::uint8_t byTrans, std::int32_t lOrgW, std::int32_t lOrgH,
                      const QString& strFormat, const QByteArray& bytes)
{
    // The transparency is a raw byte and not a bool so that a test can store a value other than 0
    // and 1. The name and the transparent colour are fixed, as no test looks at them.
    QByteArray record = common;
    WriteByte(record, byTrans);
    WriteLong(record, 0xFFFFFF);
    WriteRawStr(record, "name", true);
    WriteLong(record, lOrgW);
    WriteLong(record, lOrgH);
    WriteRawStr(record, strFormat, true);
    WriteByteStr(record, bytes, true);
    return record;
}

TEST_F(ImageTest, StoredFieldsStandAndBytesDecideTheDecoder)
{
    auto obj = Placed();
    const QByteArray common = Record(*obj).left(57);
    const QByteArray bmp = obj->ImgBytes();
    // Two rules meet here. What the record says stands: the size 12345 x 678 and the format are
    // read back as stored, whatever the picture is. How the bytes are decoded depends on the bytes
    // themselves, except that PNG is taken under the format jpg and refused under bmp or no
    // format.
    struct Row {
        const char* name;
        std::uint8_t byTrans;
        const char* format;
        QByteArray bytes;
        bool bReads;
    } rows[] = {
        {"stored size differs from the picture's", 1, "bmp", bmp, true},
        {"transparency byte 2 reads as off", 2, "bmp", bmp, true},
        {"BMP bytes stored as jpg", 0, "jpg", bmp, true},
        {"BMP bytes stored as gif", 0, "gif", bmp, true},
        {"BMP bytes with no format", 0, "", bmp, true},
        // The JPEG reader of documents made elsewhere also took PNG files; the others did not.
        {"PNG bytes stored as jpg", 0, "jpg", EncodedPicture(CornerPicture(), "png"), true},
        {"PNG bytes stored as bmp", 0, "bmp", EncodedPicture(CornerPicture(), "png"), false},
        {"PNG bytes with no format", 0, "", EncodedPicture(CornerPicture(), "png"), false},
        {"bytes that are no picture", 0, "bmp", QByteArray("BM garbage"), false},
        {"no bytes", 0, "bmp", QByteArray(), false},
    };
    for (const Row& r : rows) {
        const QByteArray record = BodyRecord(common, r.byTrans, 12345, 678, r.format, r.bytes);
        CPlaxImageObject back;
        EXPECT_EQ(ReadRecord(record, back), r.bReads) << r.name;
        if (!r.bReads)
            continue;
        EXPECT_EQ(back.Trans(), r.byTrans == 1) << r.name;
        EXPECT_EQ(back.OrgWidth(), 12345) << r.name;
        EXPECT_EQ(back.OrgHeight(), 678) << r.name;
        EXPECT_EQ(back.ImgFormat(), QString(r.format)) << r.name;
    }
}

TEST_F(ImageTest, DamagedRecordsAreRefused)
{
    auto obj = Placed();
    const QByteArray record = Record(*obj);
    // Each of these cuts ends inside the picture's bytes, the last field, so the stored count
    // promises more than the record holds.
    for (int cut : {1, 5, 20, 40})
        EXPECT_FALSE(ReadRecord(record.left(record.size() - cut), *std::make_shared<CPlaxImageObject>())) << cut;
    // A byte count far beyond the record asks for nothing.
    QByteArray huge = BodyRecord(record.left(57), 0, 1, 1, "bmp", QByteArray());
    // With no picture bytes, the record's last four bytes are their count of 0; they are replaced
    // by the largest 32-bit count, with nothing behind it.
    huge.chop(4);
    WriteLong(huge, 0x7FFFFFFF);
    CPlaxImageObject back;
    EXPECT_FALSE(ReadRecord(huge, back));
}

TEST_F(ImageTest, DuplicateKeepsEverythingWithItsTransparency)
{
    auto obj = Placed();
    obj->SetTrans(true);
    obj->SetTransColor(0x123456);
    obj->SetRotation(-4500);
    obj->SetLock(true);
    obj->Finalize();
    auto copy = std::dynamic_pointer_cast<CPlaxImageObject>(obj->Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->ObjectId(), obj->ObjectId());
    EXPECT_FALSE(copy->CanSetLocked());
    EXPECT_TRUE(copy->Trans());
    EXPECT_EQ(copy->TransColor(), 0x123456);
    // The records are equal although the object ids differ, so the id is not part of the record.
    EXPECT_EQ(Record(*copy), Record(*obj));

    // A copy needs bytes that can be decoded; without them Duplicate answers nullptr instead of an
    // object with no picture.
    obj->SetImgBytes("no longer a picture");
    EXPECT_EQ(obj->Duplicate(), nullptr);
}

TEST_F(ImageTest, DrawsThePictureOverItsBox)
{
    // The page shows 300 x 10 = 3000 units each way, so the box of 2000 x 1000 fills 200 x 100
    // pixels, one for each pixel of the picture, with white left around it.
    PageImage page(300, 300, 10);
    auto obj = Placed();
    obj->Draw(page.dc(), CPoint{});
    EXPECT_EQ(page.At(-750, 375), kRed);   // top-left quarter
    EXPECT_EQ(page.At(-250, -250), kGreen);
    EXPECT_EQ(page.At(500, 0), kWhite);    // the white block of the right half
    EXPECT_EQ(page.At(900, -400), kGreen);
    EXPECT_TRUE(page.IsWhite(-1100, 0));
    EXPECT_TRUE(page.IsWhite(0, 600));
    EXPECT_FALSE(page.dc().HasClip());
}

TEST_F(ImageTest, TurnedPicturePutsItsCornerWhereTheRotationSays)
{
    // A quarter turn counter-clockwise takes (x, y) to (-y, x): the red quarter's centre (-750,
    // 375) goes to (-375, -750), and the green point (750, -375) to (375, 750).
    struct Row {
        std::int32_t lRotation;
        CPoint red, green;
    } rows[] = {
        // A quarter turn counter-clockwise takes the top-left quarter to the bottom left.
        {9000, {-375, -750}, {375, 750}},
        {-9000, {375, 750}, {-375, -750}},
        {18000, {750, -375}, {-750, 375}},
    };
    for (const Row& r : rows) {
        PageImage page(300, 300, 10);
        auto obj = Placed();
        obj->SetRotation(r.lRotation);
        obj->Draw(page.dc(), CPoint{});
        EXPECT_EQ(page.At(r.red.X, r.red.Y), kRed) << r.lRotation;
        EXPECT_EQ(page.At(r.green.X, r.green.Y), kGreen) << r.lRotation;
        EXPECT_FALSE(page.dc().HasClip());
    }
    // At 45 degrees the turned corners of the bitmap stay outside the outline: white.
    PageImage page(300, 300, 10);
    auto obj = Placed();
    obj->SetRotation(4500);
    obj->Draw(page.dc(), CPoint{});
    // The turned box reaches (1000 + 500) * 0.7071 = 1061 from its centre each way, so (-1000,
    // 1000) is within the turned bitmap's rectangle but outside the slanted outline.
    EXPECT_TRUE(page.IsWhite(-1000, 1000));
    EXPECT_FALSE(page.IsWhite(0, 0));
}

TEST_F(ImageTest, TransparentColourLetsTheObjectUnderneathShow)
{
    for (bool bTrans : {false, true}) {
        PageImage page(300, 300, 10);
        CPlaxRectObject rect;
        rect.SetLeft(-1200);
        rect.SetTop(700);
        rect.SetWidth(2400);
        rect.SetHeight(1400);
        rect.SetBackColor(std::int32_t(kBlue));
        rect.SetVisible(true);
        rect.Draw(page.dc(), CPoint{});
        auto obj = Placed();
        obj->SetTrans(bTrans);
        // The screen and the print drawing go onto the same page, one over the other. White
        // painted by either would cover the blue, so one sample checks both. No transparent colour
        // is set: the one a new object has is white.
        for (bool bPrint : {false, true})
            obj->Draw(page.dc(), CPoint{}, nullptr, bPrint);
        EXPECT_EQ(page.At(500, 0), bTrans ? kBlue : kWhite) << bTrans;
        EXPECT_EQ(page.At(-750, 375), kRed) << bTrans;
        EXPECT_EQ(page.At(900, -400), kGreen) << bTrans;
    }
}

TEST_F(ImageTest, WhatEachTargetShows)
{
    // The screen goes by the visible flag alone and the printer by the printable flag alone, so in
    // these rows the two flags mostly differ.
    struct Row {
        const char* name;
        bool bVisible, bPrintable, bPrint;
        bool bDrawn;
    } rows[] = {
        {"screen, visible", true, false, false, true},
        {"screen, hidden", false, true, false, false},
        {"printer, printable", false, true, true, true},
        {"printer, not printable", true, false, true, false},
    };
    for (const Row& r : rows) {
        PageImage page(300, 300, 10);
        auto obj = Placed();
        obj->SetShowResizeBox(true);
        obj->SetVisible(r.bVisible);
        obj->SetPrintable(r.bPrintable);
        obj->Draw(page.dc(), CPoint{}, nullptr, r.bPrint);
        EXPECT_EQ(page.At(-250, -250) == kGreen, r.bDrawn) << r.name;
    }
}

TEST_F(ImageTest, CachedBitmapsFollowSizeAndAngleButNotPosition)
{
    PageImage page(300, 300, 10);
    auto obj = Placed();
    EXPECT_TRUE(obj->RotPicture().isNull());
    obj->Draw(page.dc(), CPoint{});
    ASSERT_FALSE(obj->RotPicture().isNull());
    EXPECT_EQ(obj->RotPicture().size(), QSize(200, 100));
    // The cache key stays the same as long as the image is the same one, so an equal key later
    // proves that the bitmap was not made again.
    const qint64 key = obj->RotPicture().cacheKey();

    obj->SetLeft(-900);
    obj->SetTop(400);
    // Transparency is still off here, so a change of the transparent colour does not touch the
    // bitmap.
    obj->SetTransColor(0x010203);
    obj->DragStart(nullptr, 0, 0, phcBody, 0);
    obj->DragMouseMove(nullptr, 100, 0, CRect2{});
    obj->DragEnd(nullptr, 100, 0);
    obj->Draw(page.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().cacheKey(), key);

    // The bitmaps are made leaving out the transparent colour: turning it on, or changing it
    // while it is on, drops them.
    obj->SetTrans(true);
    EXPECT_TRUE(obj->RotPicture().isNull());
    obj->Draw(page.dc(), CPoint{});
    ASSERT_FALSE(obj->RotPicture().isNull());
    obj->SetTransColor(0x040506);
    EXPECT_TRUE(obj->RotPicture().isNull());
    obj->SetTrans(false);

    // A box of other proportions shortens one side of the cached bitmap.
    obj->SetWidth(1000);
    EXPECT_TRUE(obj->RotPicture().isNull());
    // The box is now 1000 x 1000 units, which is 100 x 100 pixels on this page.
    obj->Draw(page.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(100, 100));

    obj->SetRotation(9000);
    EXPECT_TRUE(obj->RotPicture().isNull());
    // The box is back to 200 x 100 pixels, and the quarter turn swaps the sides to 100 x 200.
    obj->SetWidth(2000);
    obj->Draw(page.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(100, 200));

    obj->ResetRotImg();
    EXPECT_TRUE(obj->RotPicture().isNull());
}

TEST_F(ImageTest, CachedBitmapHoldsNoMorePixelsThanItsOutputShows)
{
    // At 10 units a pixel the box shows all 200 x 100 pixels; at 40, a quarter of each side;
    // at 5 the picture keeps its own resolution.
    PageImage fine(300, 300, 10), coarse(100, 100, 40), closer(600, 600, 5);
    auto obj = Placed();
    // At 40 units a pixel the box takes 2000 / 40 = 50 by 1000 / 40 = 25 pixels.
    obj->Draw(coarse.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(50, 25));
    EXPECT_EQ(coarse.At(-750, 375), kRed);
    EXPECT_EQ(coarse.At(500, 0), kWhite);
    obj->Draw(fine.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(200, 100));
    const qint64 fineKey = obj->RotPicture().cacheKey();
    // Each of the two outputs drawn last keeps its bitmap.
    obj->Draw(coarse.dc(), CPoint{});
    obj->Draw(fine.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().cacheKey(), fineKey);
    // Here the box takes 400 x 200 pixels, more than the picture has, so the bitmap is not
    // enlarged beyond 200 x 100.
    obj->Draw(closer.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(200, 100));
    EXPECT_EQ(closer.At(-750, 375), kRed);

    // Turned, the bitmap is the turn of the scaled one, not of the whole picture.
    obj->SetRotation(9000);
    obj->Draw(coarse.dc(), CPoint{});
    EXPECT_EQ(obj->RotPicture().size(), QSize(25, 50));
    EXPECT_EQ(coarse.At(-375, -750), kRed);
}

// A picture longer than a bitmap can be, stretched over a square box, is drawn on a label and on
// the editor's view, which draws every zoom from one decode of it.
TEST_F(ImageTest, PictureLongerThanABitmapIsDrawnStretched)
{
    QImage picture(40000, 40, QImage::Format_RGB32);
    picture.fill(Dc::ToRgb(kGreen));
    // The upper half is red and the lower green, so samples above and below the box's middle show
    // that the full height was drawn the right way up.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, Dc::ToRgb(kRed));
    const QString path = Save(picture, "long.bmp");
    PageImage label(300, 300, 10), view(300, 300, 10);
    // Giving a largest zoom is what makes this page behave as the editor's view; the label page
    // goes without.
    view.dc().SetLargestZoom(4.0);
    for (PageImage* page : {&label, &view}) {
        CPlaxImageObject obj;
        ASSERT_TRUE(obj.ReplaceImage(path));
        obj.SetLeft(-1000);
        obj.SetTop(1000);
        obj.SetWidth(2000);
        obj.SetHeight(2000);
        obj.SetVisible(true);
        obj.Draw(page->dc(), CPoint{});
        EXPECT_EQ(page->At(0, 500), kRed);
        EXPECT_EQ(page->At(0, -500), kGreen);
    }
}

TEST_F(ImageTest, EmptyPictureDrawsOnlyItsHandles)
{
    PageImage page(300, 300, 10);
    CPlaxImageObject obj;
    obj.SetLeft(-1000);
    obj.SetTop(500);
    obj.SetWidth(2000);
    obj.SetHeight(1000);
    obj.SetVisible(true);
    obj.SetShowResizeBox(true);
    obj.Draw(page.dc(), CPoint{});
    EXPECT_TRUE(page.IsWhite(0, 0));
    EXPECT_EQ(page.At(-1000, 500), kBlue);
}

TEST_F(ImageTest, HandlesAreWholeOverTheDrawnPicture)
{
    // The picture's clip ends with the picture: its handles, which stand half outside the
    // box, show as much blue as those of a picture object that has no picture to draw.
    auto bluePixels = [](CPlaxImageObject& obj, std::int32_t lRotation) {
        // The picture itself holds no blue, so the blue pixels counted are those of the handles. A
        // clip left in force would cut off their outer halves and lower the count.
        PageImage page(300, 300, 10);
        obj.SetRotation(lRotation);
        obj.SetShowResizeBox(true);
        obj.Draw(page.dc(), CPoint{});
        int n = 0;
        for (int y = 0; y < page.image().height(); ++y)
            for (int x = 0; x < page.image().width(); ++x)
                n += page.image().pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        return n;
    };
    for (std::int32_t lRotation : {0, 4500, -4500}) {
        auto obj = Placed();
        CPlaxImageObject empty;
        empty.SetLeft(-1000);
        empty.SetTop(500);
        empty.SetWidth(2000);
        empty.SetHeight(1000);
        empty.SetVisible(true);
        // Eight squares of 10 x 10 pixels.
        const int nExpected = bluePixels(empty, lRotation);
        // Eight whole handles would be 800 pixels; 640 leaves room for edges that are lost when
        // the squares are turned.
        EXPECT_GT(nExpected, 8 * 80) << lRotation;
        EXPECT_EQ(bluePixels(*obj, lRotation), nExpected) << lRotation;
    }
}

TEST_F(ImageTest, LayerReadsAndWritesLinesAndPictures)
{
    auto picture = Placed();
    picture->SetTrans(true);
    auto line = std::make_shared<CPlaxLineObject>();
    line->SetPoints({{-100, 200}, {300, -400}});
    line->SetVisible(true);
    CPlaxLayer layer;
    layer.SetName("SHAPEIMAGE");
    layer.AddObject(picture);
    layer.AddObject(line);
    QByteArray buf;
    ASSERT_TRUE(layer.WriteToByteStream(buf, false));

    // A layer's record opens with a number and its name. Both are read here, since the layer's own
    // reading starts behind them, and the name is given to the new layer by hand.
    std::int32_t lPos = 1;
    ReadLong(buf, lPos);
    ReadCountedStr(buf, lPos);
    CPlaxLayer back;
    back.SetName("SHAPEIMAGE");
    ASSERT_TRUE(back.ReadFromByteStream(buf, lPos, kVersion, true));
    ASSERT_EQ(back.ObjCount(), 2);
    // The line was added last and comes first, the picture added before it comes last. Writing the
    // layer again gives the same bytes, so reading does not reverse the order.
    EXPECT_EQ(back.PlaxGetFirstObject(0)->ObjectType(), potLine);
    EXPECT_EQ(back.PlaxGetLastObject(0)->ObjectType(), potImage);
    QByteArray again;
    ASSERT_TRUE(back.WriteToByteStream(again, false));
    EXPECT_EQ(again, buf);
}
