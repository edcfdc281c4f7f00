#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "platform/ProgramFolder.h"
#include "support/ChildBounds.h"
#include "support/HonestPictures.h"
#include "support/HostileDocuments.h"
#include "support/PhotoLabel.h"
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr std::int32_t kObjectsOnly = 0x6F;
constexpr int kNothing = 3, kRendered = 4;

// The library's rendering of the document at 350 dots per inch, in a child process.
ChildOutcome RenderInChild(const QString& strDocument)
{
    return RunInChild([&] {
        SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
        if (!EnterApartment())
            return 0;
        CKVDFile file;
        return file.GetImage(strDocument, kObjectsOnly, 350, 0, 0) ? kRendered : kNothing;
    });
}

} // namespace

// A document of ten pictures of a few kilobytes whose headers claim a hundred million pixels
// or more gives nothing or its image, and costs the library what the pictures show.
TEST(LibraryPictureMemory, PicturesClaimingHugeSizesRenderCheaply)
{
    for (const HostilePictures::Fixture& f : HostilePictures::All()) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString document = dir.filePath("ten.kvd");
        ASSERT_TRUE(HostilePictures::SaveTenOf(dir.path(), f, document));
        const ChildOutcome run = RenderInChild(document);
        std::cout << "library, ten of the " << f.name << ": " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds
                  << " s\n";
        EXPECT_TRUE(run.nCode == kNothing || run.nCode == kRendered) << run.nCode;
        ExpectWithin(run, 400);
    }
}

// Honest pictures that a reader which guesses refuses, a camera's 61-megapixel progressive
// photograph, and progressive posters and photographs whose coefficients need more than a small
// file may have, each on a label of its own, are rendered within their coefficients and a little
// more: a refused one would leave the caller nothing.
TEST(LibraryPictureMemory, HonestPicturesRender)
{
    std::vector<HostilePictures::Fixture> pictures = HonestPictures::SmallPictures();
    for (HostilePictures::Fixture& f : HonestPictures::FlatProgressiveJpegs())
        pictures.push_back(std::move(f));
    pictures.push_back(HonestPictures::CameraPhotograph());
    for (HostilePictures::Fixture& f : HonestPictures::LargeProgressiveJpegs())
        pictures.push_back(std::move(f));
    for (const HostilePictures::Fixture& f : pictures) {
        SCOPED_TRACE(f.name);
        QTemporaryDir dir;
        const QString document = dir.filePath("label.kvd");
        {
            CPlaxDocument doc;
            SixtyMillimetreLabel(doc);
            ASSERT_TRUE(doc.AddObject(HostilePictures::HoldingFixture(dir.path(), f)));
            ASSERT_TRUE(doc.SaveDocument(document));
        }
        const ChildOutcome run = RenderInChild(document);
        std::cout << "library, the " << f.name << ": " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
        EXPECT_EQ(run.nCode, kRendered);
        ExpectWithin(run, std::max<qint64>(400, HonestPictures::CoefficientMegabytes(f.bytes) + 200));
    }
}

TEST(LibraryPictureMemory, TenPhotographsRenderWithinSixHundredMegabytes)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QString document = dir.filePath("photos.kvd");
    ASSERT_TRUE(SaveCameraPhoto(photo));
    ASSERT_TRUE(SaveTenPhotoLabel(photo, document));
    const ChildOutcome run = RenderInChild(document);
    std::cout << "library, ten photographs: " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, kRendered);
    ExpectWithin(run, 600);
}
