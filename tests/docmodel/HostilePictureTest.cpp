#include "DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/ClipRecord.h"
#include "objects/CPlaxImageObject.h"
#include "pictures/PictureExport.h"
#include "support/ChildBounds.h"
#include "support/HostileDocuments.h"
#include "support/JpegFiles.h"
#include "support/PhotoLabel.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using namespace DocBytes;
using namespace HostilePictures;

constexpr std::int32_t kExportFlags = 111;
constexpr std::int32_t kExportDpi = 350;
constexpr int kRefused = 3, kDrawn = 4, kOtherwise = 5;

// The label drawn as the picture export draws it, with obj on it when one is given.
int Drawn(CPlaxDocument& doc, const std::shared_ptr<CPlaxObject>& obj = nullptr)
{
    if (obj && !doc.AddObject(obj))
        return kOtherwise;
    return doc.GetDocImage(kExportFlags, kExportDpi, 0, 0).isNull() ? kOtherwise : kDrawn;
}

void ExpectCheap(const ChildOutcome& run, const std::string& what)
{
    std::cout << what << ": " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_TRUE(run.nCode == kRefused || run.nCode == kDrawn) << what << " ended " << run.nCode;
    ExpectWithin(run, 400);
}

} // namespace

// Pictures of under 256 KB (or a few megabytes of nothing after their end) whose headers claim a
// hundred million pixels or more, or whose scans ask for seconds of work: added from a file,
// opened ten to a document, or pasted from a clipboard record, each is refused with the usual
// failure or drawn, and none costs what its header claims.
TEST(HostilePicture, AddingOpeningOrPastingStaysCheap)
{
    for (const Fixture& f : All()) {
        SCOPED_TRACE(f.name);
        ASSERT_LT(f.bytes.size(), 16 << 20);
        QTemporaryDir dir;
        const QString hostile = dir.filePath(QStringLiteral("hostile.") + f.extension);
        ASSERT_TRUE(WriteAll(hostile, f.bytes));
        const QString document = dir.filePath("ten.kvd");
        ASSERT_TRUE(SaveTenOf(dir.path(), f, document));
        const QByteArray record = ClipRecordOf(dir.path(), f);
        // The record of the small picture it was made from pastes.
        const Fixture small{"small", f.extension, ReadAll(dir.filePath(QStringLiteral("good.") + f.extension))};
        ASSERT_NE(ObjectFromClipRecord(ClipRecordOf(dir.path(), small)), nullptr);

        ExpectCheap(RunInChild([&] {
                        auto image = std::make_shared<CPlaxImageObject>();
                        if (!image->ReplaceImage(hostile))
                            return kRefused;
                        image->SetWidth(5000);
                        image->SetHeight(5000);
                        image->SetVisible(true);
                        CPlaxDocument doc;
                        return Drawn(SixtyMillimetreLabel(doc), image);
                    }),
                    std::string("adding the ") + f.name);
        ExpectCheap(RunInChild([&] {
                        CPlaxDocument doc;
                        if (!doc.OpenDocument(document))
                            return doc.ErrMsg() == CPlaxDocument::CorruptFileMessage() ? kRefused : kOtherwise;
                        return Drawn(doc);
                    }),
                    std::string("opening ten of the ") + f.name);
        ExpectCheap(RunInChild([&] {
                        const auto obj = ObjectFromClipRecord(record);
                        if (!obj)
                            return kRefused;
                        CPlaxDocument doc;
                        return Drawn(SixtyMillimetreLabel(doc), obj);
                    }),
                    std::string("pasting the ") + f.name);
    }
}

// Ten photographs of a camera's size on one label, exported at 350 dots per inch as the
// editor exports it: the document holds their bytes and the bitmaps the export needs.
TEST(HostilePicture, TenPhotographsExportWithinSixHundredMegabytes)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    const QString document = dir.filePath("photos.kvd");
    ASSERT_TRUE(SaveCameraPhoto(photo));
    ASSERT_TRUE(SaveTenPhotoLabel(photo, document));
    const ChildOutcome run = RunInChild([&] {
        CPlaxDocument doc;
        if (!doc.OpenDocument(document))
            return kOtherwise;
        const QImage label = doc.GetDocImage(kExportFlags, kExportDpi, 0, 0);
        std::int32_t lErr = 0;
        const bool bSaved = SaveAsJPEG(label, dir.filePath("label.jpg"), 90, kExportDpi, kExportDpi, lErr) == psOk;
        // Each box shows its photograph: the grain's colours, not the white of the label.
        const bool bShown = !label.isNull() && label.pixel(label.width() / 2, label.height() / 4) != qRgb(255, 255, 255);
        return bSaved && bShown ? kDrawn : kOtherwise;
    });
    std::cout << "ten photographs exported: " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, kDrawn);
    ExpectWithin(run, 600);
}

// A JPEG of 11585 x 11585 pixels, each of its blocks coded in the fewest bits a coder writes
// (half a megabyte): ten of them open and export at 350 dots per inch, each decoded at the size
// its box shows, not at the size of its frame.
TEST(HostilePicture, LargeJpegsAreDecodedAtTheSizeTheirBoxesShow)
{
    const QByteArray jpeg = FlatGreyBaselineJpeg(11585);
    QTemporaryDir dir;
    const QString document = dir.filePath("ten.kvd");
    ASSERT_TRUE(SaveTenOf(dir.path(), Fixture{"large JPEG", "jpg", jpeg}, document));
    const ChildOutcome run = RunInChild([&] {
        CPlaxDocument doc;
        return doc.OpenDocument(document) ? Drawn(doc) : kOtherwise;
    });
    std::cout << "ten large JPEGs exported: " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, kDrawn);
    ExpectWithin(run, 400);
}

// Ten flat GIFs of 8192 x 8192 pixels on one label, opened and exported at 350 dots per inch:
// each is decoded once, when it is opened, and its export is drawn from that decode, so the
// label holds ten small decodes, not ten screens of 256 MB.
TEST(HostilePicture, TenLargeFlatGifsExportWithinTwoHundredMegabytes)
{
    QTemporaryDir dir;
    const QString document = dir.filePath("ten.kvd");
    const Fixture flat{"flat GIF", "gif", PictureFiles::FlatGif(8192, 8192, 8192, 8192, qRgb(40, 90, 160))};
    ASSERT_TRUE(SaveTenOf(dir.path(), flat, document));
    const ChildOutcome run = RunInChild([&] {
        CPlaxDocument doc;
        if (!doc.OpenDocument(document))
            return kOtherwise;
        const QImage label = doc.GetDocImage(kExportFlags, kExportDpi, 0, 0);
        return !label.isNull() && label.pixel(label.width() / 2, label.height() / 2) == qRgb(40, 90, 160) ? kDrawn
                                                                                                          : kOtherwise;
    });
    std::cout << "ten flat 8192 x 8192 GIFs exported: " << run.lPeakKB / 1024 << " MB peak, " << run.dSeconds << " s\n";
    EXPECT_EQ(run.nCode, kDrawn);
    ExpectWithin(run, 200);
}
