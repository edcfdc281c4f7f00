#include "imageserver/CKVDFile.h"
#include "imageserver/ServerMain.h"
#include "pictures/BoxPixels.h"
#include "pictures/FirstDecode.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"
#include "platform/ProgramFolder.h"
#include "support/ChildBounds.h"
#include "support/HonestPictures.h"
#include "support/HostileDocuments.h"
#include "support/PhotoLabel.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr std::int32_t kObjectsOnly = 0x6F;
constexpr int kNothing = 3, kRendered = 4;

// The library's rendering of the document at lResolution dots per inch, in a child process; with
// no document, the library made ready to render and nothing more.
ChildOutcome RenderInChild(const QString& strDocument, std::int32_t lResolution = 350)
{
    return RunInChild([&] {
        SetProgramFolder(QStringLiteral(TOVANE2_PROGRAM_DIR));
        if (!EnterApartment())
            return 0;
        if (strDocument.isEmpty())
            return kNothing;
        CKVDFile file;
        return file.GetImage(strDocument, kObjectsOnly, lResolution, 0, 0) ? kRendered : kNothing;
    });
}

// A label of lWidth x lHeight holding, unless strPhoto is empty, the picture file strPhoto filling
// it, saved at strDocument.
bool SaveFilledLabel(const QString& strPhoto, std::int32_t lWidth, std::int32_t lHeight, const QString& strDocument)
{
    CPlaxDocument doc;
    doc.ResetContent();
    doc.SetCellWidth(lWidth);
    doc.SetCellHeight(lHeight);
    if (!strPhoto.isEmpty()) {
        auto image = PlacedPicture(strPhoto, -lWidth / 2, lHeight / 2, lWidth, lHeight);
        if (!image || !doc.AddObject(image))
            return false;
    }
    return doc.SaveDocument(strDocument);
}

qint64 Megabytes(qint64 lBytes) { return lBytes >> 20; }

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

// Honest pictures that a reader which guesses refuses, arithmetic-coded photographs in scripts of
// many narrow bands, a camera's 61-megapixel progressive photograph, and progressive posters and
// photographs whose coefficients need more than a small file may have, each on a label of its
// own, are rendered within their coefficients and a little more: a refused one would leave the
// caller nothing.
TEST(LibraryPictureMemory, HonestPicturesRender)
{
    std::vector<HostilePictures::Fixture> pictures = HonestPictures::SmallPictures();
    for (HostilePictures::Fixture& f : HonestPictures::FlatProgressiveJpegs())
        pictures.push_back(std::move(f));
    for (HostilePictures::Fixture& f : HonestPictures::NarrowBandsPhotographs())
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

// A camera's photograph rendered by the library at 600 dots per inch, filling a 200 x 133 mm box
// and a whole A4 label: the label's bitmap is made once, not a second time to draw in, and the
// photograph costs its file and the larger of the decode kept from opening the document (made for
// 400 dots per inch) and its bitmap at this resolution. The kept decode, too small to serve, is
// gone before the file is decoded again.
TEST(LibraryPictureMemory, APhotographAtSixHundredDotsPerInchCostsItsBitmapBesideTheLabel)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QSize sizPhoto(6000, 4000);
    ASSERT_TRUE(Photograph(sizPhoto.width(), sizPhoto.height()).save(photo, "JPEG", 90));
    const qint64 lFileMB = Megabytes(QFileInfo(photo).size());
    const ChildOutcome ready = RenderInChild(QString());
    ASSERT_EQ(ready.nCode, kNothing);
    const struct {
        const char* name;
        std::int32_t lWidth, lHeight;
        QSize sizDrawn; // the photograph's bitmap at 600 dots per inch
    } cases[] = {
        {"200 mm box", 20000, 13333, QSize(4724, 3149)},
        {"A4 box", 21000, 29700, QSize(2828, 4000)},
    };
    const auto megabytesOf = [](const QSize& siz) { return Megabytes(qint64(siz.width()) * siz.height() * 4); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString with = dir.filePath("with.kvd"), without = dir.filePath("without.kvd");
        ASSERT_TRUE(SaveFilledLabel(photo, c.lWidth, c.lHeight, with));
        ASSERT_TRUE(SaveFilledLabel(QString(), c.lWidth, c.lHeight, without));
        const ChildOutcome bare = RenderInChild(without, 600);
        const ChildOutcome drawn = RenderInChild(with, 600);
        ASSERT_EQ(bare.nCode, kRendered);
        ASSERT_EQ(drawn.nCode, kRendered);
        // The label with its 3 mm margins.
        const qint64 lLabelMB = megabytesOf(QSize(int(std::lround((c.lWidth + 600) * 600 / 2540.0)),
                                                  int(std::lround((c.lHeight + 600) * 600 / 2540.0))));
        const qint64 lFirstMB = megabytesOf(
            DecodedSize(sizPhoto, FirstDecodeSize(PictureKind::Jpeg, FirstDrawPixels(c.lWidth, c.lHeight))));
        const qint64 lDrawnMB = megabytesOf(c.sizDrawn);
        const qint64 lLabelPeakMB = (bare.lPeakKB - ready.lPeakKB) / 1024;
        const qint64 lPhotoPeakMB = (drawn.lPeakKB - bare.lPeakKB) / 1024;
        std::cout << "library at 600 dpi, " << c.name << ": the label " << lLabelPeakMB << " MB for a bitmap of "
                  << lLabelMB << " MB; the photograph " << lPhotoPeakMB << " MB for decodes of " << lFirstMB
                  << " and " << lDrawnMB << " MB and a file of " << lFileMB << " MB\n";
        if (kPeakIsTheProgramsOwn) {
            EXPECT_LT(lLabelPeakMB, lLabelMB + 16);
            EXPECT_LT(lPhotoPeakMB, std::max(lFirstMB, lDrawnMB) + lFileMB + 16);
        }
    }
}
