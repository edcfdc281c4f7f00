#include "DocBytes.h"
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "platform/OwnPages.h"
#include "support/CanvasPaint.h"
#include "support/ChildProcess.h"
#include "support/EncodedPicture.h"
#include "support/PhotoLabel.h"
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <malloc.h>
#include <thread>

namespace {

using namespace DocBytes;

constexpr std::int32_t kExportFlags = 111;

// A document with one picture from the file at path on a 50 x 50 mm box at the cell's centre.
bool SaveWithPicture(const QString& strPicture, const QString& strDocument)
{
    {
        CPlaxDocument doc;
        SixtyMillimetreLabel(doc);
        auto image = std::make_shared<CPlaxImageObject>();
        if (!image->ReplaceImage(strPicture))
            return false;
        CentreInFiftyMillimetres(*image);
        if (!doc.AddObject(image) || !doc.SaveDocument(strDocument))
            return false;
    }
    // A new document's empty barcode takes its size once read; the file is held to as it
    // stands after that.
    CPlaxDocument read;
    return read.OpenDocument(strDocument) && read.SaveDocument(strDocument);
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 && std::abs(qBlue(a) - qBlue(b)) < 24;
}

} // namespace

// 100 million pixels, past Qt's own limit on what it decodes: the document opens, saves back
// unchanged, and its label renders at 350 dots per inch with the picture's four quarters where
// they belong.
TEST(LargePictureDocument, TenThousandPixelsSquareOpensRendersAndSavesUnchanged)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("large.jpg");
    {
        QImage large(10000, 10000, QImage::Format_RGB32);
        ASSERT_FALSE(large.isNull());
        large.fill(qRgb(220, 30, 30));
        QPainter painter(&large);
        painter.fillRect(5000, 0, 5000, 5000, QColor(30, 200, 30));
        painter.fillRect(0, 5000, 5000, 5000, QColor(30, 30, 220));
        painter.fillRect(5000, 5000, 5000, 5000, QColor(20, 20, 20));
        painter.end();
        ASSERT_TRUE(large.save(picture, "JPEG"));
    }
    const QString saved = dir.filePath("large.kvd");
    ASSERT_TRUE(SaveWithPicture(picture, saved));

    CPlaxDocument doc;
    ASSERT_TRUE(doc.OpenDocument(saved)) << doc.ErrMsg().toStdString();
    const QString again = dir.filePath("again.kvd");
    ASSERT_TRUE(doc.SaveDocument(again));
    EXPECT_EQ(ReadAll(again), ReadAll(saved));

    const QImage label = doc.GetDocImage(kExportFlags, 350, 0, 0);
    ASSERT_FALSE(label.isNull());
    // The cell's centre is the bitmap's; a quarter's centre lies 12.5 mm (172 pixels) off it.
    const QPoint c(label.width() / 2, label.height() / 2);
    EXPECT_TRUE(Near(label.pixel(c + QPoint(-172, -172)), qRgb(220, 30, 30)));
    EXPECT_TRUE(Near(label.pixel(c + QPoint(172, -172)), qRgb(30, 200, 30)));
    EXPECT_TRUE(Near(label.pixel(c + QPoint(-172, 172)), qRgb(30, 30, 220)));
    EXPECT_TRUE(Near(label.pixel(c + QPoint(172, 172)), qRgb(20, 20, 20)));
    EXPECT_EQ(label.pixel(c + QPoint(-360, 0)), qRgb(255, 255, 255));
}

// Eight pictures whose BMP headers claim 5000 x 5000 pixels with 12 bytes of them held, in a
// document of a couple of kilobytes: it is reported damaged without the pixels being
// allocated. The peak is measured in a child process, whose figures start from the test's
// own size rather than from whatever an earlier test left behind.
TEST(LargePictureDocument, PicturesClaimingMorePixelsThanTheyHoldMakeADamagedFileCheaply)
{
    QTemporaryDir dir;
    QImage row(4, 1, QImage::Format_RGB32);
    row.fill(qRgb(1, 2, 3));
    const QByteArray bmp = EncodedPicture(row, "bmp");
    ASSERT_EQ(bmp.size(), 54 + 12);
    ASSERT_TRUE(WriteAll(dir.filePath("row.bmp"), bmp));
    CPlaxDocument doc;
    doc.ResetContent();
    for (int i = 0; i < 8; ++i) {
        auto image = std::make_shared<CPlaxImageObject>();
        ASSERT_TRUE(image->ReplaceImage(dir.filePath("row.bmp")));
        ASSERT_TRUE(doc.AddObject(image));
    }
    const QString path = dir.filePath("hostile.kvd");
    ASSERT_TRUE(doc.SaveDocument(path));
    QByteArray claims = bmp;
    claims.replace(18, 8, QByteArray("\x88\x13\0\0\x88\x13\0\0", 8));
    QByteArray hostile = ReadAll(path);
    ASSERT_EQ(hostile.count(bmp), 8);
    hostile.replace(bmp, claims);
    ASSERT_LT(hostile.size(), 3000);
    ASSERT_TRUE(WriteAll(path, hostile));

    constexpr int kDamaged = 3, kOpened = 4, kOtherMessage = 5;
    const ChildOutcome run = RunInChild([&] {
        CPlaxDocument opened;
        return opened.OpenDocument(path)                                      ? kOpened
               : opened.ErrMsg() == CPlaxDocument::CorruptFileMessage() ? kDamaged
                                                                        : kOtherMessage;
    });
    ASSERT_TRUE(run.bExited) << "ended by signal " << run.nCode;
    EXPECT_EQ(run.nCode, kDamaged);
    EXPECT_LT(run.lPeakKB, 200 * 1024) << "peak kilobytes";
}

// Large pictures on the editor's view, shown at zooms each of a size of its own and back: three
// photographs in 200 mm boxes, and a photograph behind a 210 x 140 mm sheet. The view holds the
// decode of each that it zooms from, no wider than a large screen, and the bitmap it shows now,
// not the bitmaps of the zooms it showed before, which for a label of ten
// such photographs come to over a hundred megabytes. What the child still holds is measured once
// the allocator has handed back what it holds free and the pages of the large bitmaps freed last,
// kept a short while for a next bitmap of their length, have gone back too; its exit code is
// that, in megabytes.
TEST(LargePictureDocument, LargePicturesHoldTheirDecodesAndWhatTheViewShows)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("photo.jpg");
    ASSERT_TRUE(Photograph(3600, 2400).save(photo, "JPEG", 90));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto inBoxes = [&](CPlaxDocument& doc) {
        doc.SetCellHeight(3 * 14000);
        for (int i = 0; i < 3; ++i) {
            auto image = PlacedPicture(photo, -10000, 3 * 7000 - 500 - i * 14000, 20000, 13333);
            ASSERT_TRUE(image && doc.AddObject(image));
        }
    };
    const auto behindTheSheet = [&](CPlaxDocument& doc) {
        doc.SetCellHeight(14000);
        doc.SetSheetBackData(bytes);
        ASSERT_NE(doc.GetSheetBackImage(), nullptr);
    };
    const struct {
        const char* name;
        std::function<void(CPlaxDocument&)> fill;
        int nPictures;
        QSize sizDecode; // each picture's decode, 2560 pixels wide where its box at the largest
                         // zoom (400 % of 96 dots per inch) is wider
    } cases[] = {
        {"three photographs in 200 mm boxes", inBoxes, 3, QSize(2560, 1707)},
        {"a photograph behind the sheet", behindTheSheet, 1, QSize(2560, 1707)},
    };
    QImage window(1000, 700, QImage::Format_RGB32);
    window.fill(Qt::white);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString document = dir.filePath("label.kvd");
        {
            CPlaxDocument doc;
            doc.ResetContent();
            doc.SetCellWidth(21000);
            c.fill(doc);
            ASSERT_TRUE(doc.SaveDocument(document));
        }
        const ChildOutcome run = RunInChild([&] {
            malloc_trim(0);
            const long lBeforeKB = ResidentKB();
            CPlaxDocument doc;
            if (!doc.OpenDocument(document))
                return 255;
            for (const double dZoom : {0.25, 0.33, 0.75, 1.5, 3.0, 1.5, 0.75, 0.33})
                PaintCanvas(doc, window, dZoom);
            malloc_trim(0);
            std::this_thread::sleep_for(2 * kOwnPagesKeptFor);
            return int(std::clamp((ResidentKB() - lBeforeKB) / 1024, 0L, 254L));
        });
        ASSERT_TRUE(run.bExited) << "ended by signal " << run.nCode;
        const long lDecodesMB = long(c.nPictures * qint64(c.sizDecode.width()) * c.sizDecode.height() * 4 >> 20);
        const long lFilesMB = long(c.nPictures * bytes.size() >> 20);
        std::cout << c.name << ", held after zooming: " << run.nCode << " MB beside decodes of " << lDecodesMB
                  << " MB and files of " << lFilesMB << " MB\n";
        if (kPeakIsTheProgramsOwn) {
            EXPECT_LT(run.nCode, lDecodesMB + lFilesMB + 20);
        }
    }
}
