// The label image of a label holding a 6000 x 4000 photograph turned 45 degrees in a 50 mm
// box, exported at 350 dots per inch as JPEG.
//
// The first export after opening the document is held to its floor: decoding the photograph
// once and scaling it smoothly to the box's size at that resolution. Later exports are held
// to the export of the same label without the picture plus drawing the picture's cached
// bitmap once.
//
// A label of ten such photographs, each in a small box, is measured by its time and its peak
// memory from opening to export.
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "platform/PictureWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PhotoLabel.h"
#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr std::int32_t kExportFlags = 111;
constexpr std::int32_t kExportDpi = 350;
constexpr std::int32_t kBoxSide = 5000;

struct Files {
    QTemporaryDir dir;
    QString strPicture = dir.filePath("photo.jpg");
    QString strWith = dir.filePath("with.kvd");
    QString strWithout = dir.filePath("without.kvd");
    QString strCameraPhoto = dir.filePath("camera.jpg");
    QString strTenPhotos = dir.filePath("ten.kvd");

    Files()
    {
        Photograph(6000, 4000).save(strPicture, "JPEG", 90);
        SaveCameraPhoto(strCameraPhoto);
        SaveTenPhotoLabel(strCameraPhoto, strTenPhotos);
        Save(strWithout, false);
        Save(strWith, true);
    }

    void Save(const QString& strPath, bool bPicture) const
    {
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetCellWidth(9000);
        doc.SetCellHeight(6000);
        if (bPicture) {
            auto image = std::make_shared<CPlaxImageObject>();
            image->ReplaceImage(strPicture);
            image->SetLeft(-kBoxSide / 2);
            image->SetTop(kBoxSide / 2);
            image->SetWidth(kBoxSide);
            image->SetHeight(kBoxSide);
            image->SetRotation(4500);
            image->SetVisible(true);
            image->SetPrintable(true);
            doc.AddObject(image);
        }
        doc.SaveDocument(strPath);
    }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

QByteArray Export(const CPlaxDocument& doc)
{
    QByteArray bytes;
    EncodePicture(doc.GetDocImage(kExportFlags, kExportDpi, 0, 0), PictureFileFormat::Jpeg, 100, kExportDpi,
                  kExportDpi, bytes);
    return bytes;
}

void BM_FirstExportAfterOpening(benchmark::State& state)
{
    for (auto _ : state) {
        CPlaxDocument doc;
        doc.OpenDocument(TheFiles().strWith);
        benchmark::DoNotOptimize(Export(doc).constData());
    }
}

// Decoding the photograph and scaling it smoothly to the box's pixels.
void BM_FirstExportFloor(benchmark::State& state)
{
    QFile file(TheFiles().strPicture);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const int side = int(std::lround(kBoxSide * kExportDpi / 2540.0));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QImageReader::setAllocationLimit(512);
        const QImage decoded = reader.read();
        const QImage scaled = decoded.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}

void ExportAgainAndAgain(benchmark::State& state, const QString& strPath)
{
    CPlaxDocument doc;
    doc.OpenDocument(strPath);
    Export(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(Export(doc).constData());
}

void BM_LaterExport(benchmark::State& state) { ExportAgainAndAgain(state, TheFiles().strWith); }

void BM_ExportWithoutPicture(benchmark::State& state) { ExportAgainAndAgain(state, TheFiles().strWithout); }

// The cached bitmap of the turned picture drawn once over the label's bitmap, clipped to the
// turned box.
void BM_DrawCachedBitmap(benchmark::State& state)
{
    CPlaxDocument doc;
    doc.OpenDocument(TheFiles().strWith);
    const QImage label = doc.GetDocImage(kExportFlags, kExportDpi, 0, 0);
    const auto image = std::dynamic_pointer_cast<CPlaxImageObject>(doc.PlaxGetFirstObjectOfLayer(3, potImage));
    const QImage cached = image->RotPicture();
    const QPointF centre(label.width() / 2.0, label.height() / 2.0);
    const double half = kBoxSide * kExportDpi / 2540.0 / 2;
    QPolygonF outline;
    for (int k = 0; k < 4; ++k) {
        const double a = (45 + 90 * k) * 3.14159265358979 / 180;
        outline << centre + QPointF(half * std::sqrt(2.0) * std::cos(a), half * std::sqrt(2.0) * std::sin(a));
    }
    QImage target = label;
    for (auto _ : state) {
        QPainter painter(&target);
        QPainterPath clip;
        clip.addPolygon(outline);
        painter.setClipPath(clip);
        painter.drawImage(QRectF(centre - QPointF(cached.width() / 2.0, cached.height() / 2.0), QSizeF(cached.size())),
                          cached);
    }
}

// Opening a label of ten 6000 x 4000 photographs in 36 x 24 mm boxes and exporting it at 350
// dots per inch, each time in a process of its own, whose peak memory is the counter peak_MB.
void BM_TenPhotoLabelExport(benchmark::State& state)
{
    long peakKb = 0;
    for (auto _ : state) {
        const ChildOutcome run = RunInChild([] {
            CPlaxDocument doc;
            doc.OpenDocument(TheFiles().strTenPhotos);
            return Export(doc).isEmpty() ? 1 : 0;
        });
        state.SetIterationTime(run.dSeconds);
        if (!run.bExited || run.nCode != 0)
            state.SkipWithError("the export failed");
        peakKb = std::max(peakKb, run.lPeakKB);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024;
}

BENCHMARK(BM_FirstExportAfterOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstExportFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWithoutPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCachedBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelExport)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TheFiles();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
