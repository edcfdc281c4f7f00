#include "docmodel/CPlaxDocument.h"
#include "docmodel/ClipRecord.h"
#include "objects/CPlaxImageObject.h"
#include "support/ChildBounds.h"
#include "support/HonestPictures.h"
#include "support/HostileDocuments.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using HostilePictures::Fixture;

constexpr int kRefused = 3, kDrawn = 4, kOtherwise = 5;

// The label drawn as the picture export draws it, with obj on it when one is given.
int Drawn(CPlaxDocument& doc, const std::shared_ptr<CPlaxObject>& obj = nullptr)
{
    if (obj && !doc.AddObject(obj))
        return kOtherwise;
    return doc.GetDocImage(111, 350, 0, 0).isNull() ? kOtherwise : kDrawn;
}

// Adds the picture from a file, opens a document holding it and pastes the clipboard record of
// a picture holding it, each in a child: each is drawn, within lPeakMB.
void ExpectDrawnEveryWay(const Fixture& f, long lPeakMB)
{
    SCOPED_TRACE(f.name);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("honest.") + f.extension);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(f.bytes) == f.bytes.size());
    file.close();
    const QString document = dir.filePath("label.kvd");
    {
        CPlaxDocument doc;
        SixtyMillimetreLabel(doc);
        ASSERT_TRUE(doc.AddObject(HostilePictures::HoldingFixture(dir.path(), f)));
        ASSERT_TRUE(doc.SaveDocument(document));
    }
    const QByteArray record = HostilePictures::ClipRecordOf(dir.path(), f);
    const struct {
        const char* name;
        std::function<int()> step;
    } ways[] = {
        {"adding",
         [&] {
             auto image = std::make_shared<CPlaxImageObject>();
             if (!image->ReplaceImage(picture))
                 return kRefused;
             CentreInFiftyMillimetres(*image);
             CPlaxDocument doc;
             return Drawn(SixtyMillimetreLabel(doc), image);
         }},
        {"opening",
         [&] {
             CPlaxDocument doc;
             return doc.OpenDocument(document) ? Drawn(doc) : kRefused;
         }},
        {"pasting",
         [&] {
             const auto obj = ObjectFromClipRecord(record);
             if (!obj)
                 return kRefused;
             CPlaxDocument doc;
             return Drawn(SixtyMillimetreLabel(doc), obj);
         }},
    };
    for (const auto& way : ways) {
        const ChildOutcome run = RunInChild(way.step);
        std::cout << way.name << " the " << f.name << ": " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds
                  << " s\n";
        EXPECT_EQ(run.nCode, kDrawn) << way.name << " ended " << run.nCode;
        ExpectWithin(run, lPeakMB);
    }
}

} // namespace

// Honest pictures that a reader which guesses refuses (flat progressive JPEGs, arithmetic-coded
// photographs in scripts of many narrow bands, cut GIFs, a GIF with no colour table, a BMP with a
// short colour table, a JPEG of a few pixels) are drawn when added, opened or pasted: a refused
// one would make its whole document damaged.
TEST(HonestPicture, AddedOpenedOrPastedIsDrawn)
{
    for (const Fixture& f : HonestPictures::SmallPictures())
        ExpectDrawnEveryWay(f, 400);
    for (const Fixture& f : HonestPictures::FlatProgressiveJpegs())
        ExpectDrawnEveryWay(f, 400);
    for (const Fixture& f : HonestPictures::NarrowBandsPhotographs())
        ExpectDrawnEveryWay(f, 400);
}

// A camera's 61-megapixel photograph, saved progressive and sampled 4:4:4, is drawn when added,
// opened or pasted, taking its coefficients and a little more.
TEST(HonestPicture, CameraPhotographAddedOpenedOrPastedIsDrawn)
{
    const Fixture camera = HonestPictures::CameraPhotograph();
    ExpectDrawnEveryWay(camera, HonestPictures::CoefficientMegabytes(camera.bytes) + 200);
}

// Progressive posters, a logo and smooth photographs whose coefficients take more memory than a
// file coding less than a bit a block may have are drawn when added, opened or pasted, taking
// their coefficients and a little more.
TEST(HonestPicture, LargeProgressivePicturesAddedOpenedOrPastedAreDrawn)
{
    for (const Fixture& f : HonestPictures::LargeProgressiveJpegs())
        ExpectDrawnEveryWay(f, HonestPictures::CoefficientMegabytes(f.bytes) + 200);
}

// Long thin pictures of every kind, a side of each longer than a bitmap may have, and the smallest
// such GIF, whose screen is far longer than its frame, are drawn when added, opened or pasted:
// the document that holds one opens again.
TEST(HonestPicture, LongThinPicturesAddedOpenedOrPastedAreDrawn)
{
    for (const Fixture& f : HonestPictures::ThinPictures())
        ExpectDrawnEveryWay(f, 400);
    ExpectDrawnEveryWay({"GIF87a of a 1 x 61441 screen and a 4 x 4 frame", "gif", HonestPictures::ThinScreenGif()},
                        400);
}
