// The label image of a label holding a 6000 x 4000 photograph turned 45 degrees in a 50 mm
// box, exported at 350 dots per inch as JPEG.
//
// The first export after opening the document is held to its floor: decoding the photograph
// once, straight into the box's size at that resolution. Later exports are held
// to the export of the same label without the picture plus drawing the picture's cached
// bitmap once.
//
// A label of ten such photographs, each in a small box, is measured by the time it takes to
// open, by its time and its peak memory from opening to export, and by one zoom step of the
// editor's canvas, to a zoom shown for the first time and to one shown before, beside the same
// step on that label without its pictures. Adding such a photograph to a picture object is
// timed too, and so is the export of a label of one such photograph stored as PNG, with its
// peak memory. What the canvas holds of ten such photographs in large boxes is measured too.
#include "docmodel/CPlaxDocument.h"
#include "objects/CPlaxImageObject.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureWriter.h"
#include "tests/support/CanvasPaint.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PhotoLabel.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <cmath>
#include <unistd.h>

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
    QString strTenLargePhotos = dir.filePath("ten-large.kvd");
    QString strNoPhotos = dir.filePath("none.kvd");
    // A PNG photograph, which a document holds as a picture recorded as JPEG.
    QString strPngPhoto = dir.filePath("png-photo.jpg");
    QString strPngLabel = dir.filePath("png.kvd");

    Files()
    {
        Photograph(6000, 4000).save(strPicture, "JPEG", 90);
        SaveCameraPhoto(strCameraPhoto);
        SaveTenPhotoLabel(strCameraPhoto, strTenPhotos);
        SaveTenLargePhotoLabel();
        CPlaxDocument none;
        none.ResetContent();
        none.SetCellWidth(20000);
        none.SetCellHeight(10000);
        none.SaveDocument(strNoPhotos);
        Photograph(6000, 4000).save(strPngPhoto, "PNG");
        Save(strWithout, QString());
        Save(strWith, strPicture);
        Save(strPngLabel, strPngPhoto);
    }

    // Ten of the 6000 x 4000 photographs in 200 x 133 mm boxes, two across and five down.
    void SaveTenLargePhotoLabel() const
    {
        constexpr std::int32_t w = 20000, h = 13333, gap = 500;
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetCellWidth(2 * w + 3 * gap);
        doc.SetCellHeight(5 * h + 6 * gap);
        for (int i = 0; i < 10; ++i) {
            auto image = PlacedPicture(strPicture, -(2 * w + 3 * gap) / 2 + gap + i % 2 * (w + gap),
                                       (5 * h + 6 * gap) / 2 - gap - i / 2 * (h + gap), w, h);
            if (image)
                doc.AddObject(image);
        }
        doc.SaveDocument(strTenLargePhotos);
    }

    // A label holding the picture file strPhoto (none when empty) turned in a box of kBoxSide.
    void Save(const QString& strPath, const QString& strPhoto) const
    {
        CPlaxDocument doc;
        doc.ResetContent();
        doc.SetCellWidth(9000);
        doc.SetCellHeight(6000);
        if (!strPhoto.isEmpty()) {
            auto image = std::make_shared<CPlaxImageObject>();
            image->ReplaceImage(strPhoto);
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

// Decoding the photograph straight into the box's pixels.
void BM_FirstExportFloor(benchmark::State& state)
{
    QFile file(TheFiles().strPicture);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const int side = int(std::lround(kBoxSide * kExportDpi / 2540.0));
    for (auto _ : state) {
        const QImage decoded = DecodePicture(bytes, PictureKind::Jpeg, QSize(side, side)).hBitmap;
        benchmark::DoNotOptimize(decoded.constBits());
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

// Opening the label at strPath and exporting it, each time in a process of its own, whose peak
// memory is the counter peak_MB.
void ExportInChild(benchmark::State& state, const QString& strPath)
{
    long peakKb = 0;
    for (auto _ : state) {
        const ChildOutcome run = RunInChild([&] {
            CPlaxDocument doc;
            doc.OpenDocument(strPath);
            return Export(doc).isEmpty() ? 1 : 0;
        });
        state.SetIterationTime(run.dSeconds);
        if (!run.bExited || run.nCode != 0)
            state.SkipWithError("the export failed");
        peakKb = std::max(peakKb, run.lPeakKB);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024;
}

// A label of ten 6000 x 4000 photographs in 36 x 24 mm boxes, exported at 350 dots per inch.
void BM_TenPhotoLabelExport(benchmark::State& state) { ExportInChild(state, TheFiles().strTenPhotos); }

// A label of a 6000 x 4000 PNG photograph, turned in its box, exported at 350 dots per inch.
void BM_PngPhotoLabelExport(benchmark::State& state) { ExportInChild(state, TheFiles().strPngLabel); }

// Opening the label of ten photographs, each checked by the decode its first draw is then made
// from: at the size its box shows at the finest a label is drawn, which its eighth covers.
void BM_TenPhotoLabelOpen(benchmark::State& state)
{
    for (auto _ : state) {
        CPlaxDocument doc;
        benchmark::DoNotOptimize(doc.OpenDocument(TheFiles().strTenPhotos));
    }
}

// Adding a camera's photograph to a picture object, as the editor's picture command does.
void BM_AddPhoto(benchmark::State& state)
{
    for (auto _ : state) {
        CPlaxImageObject image;
        benchmark::DoNotOptimize(image.ReplaceImage(TheFiles().strCameraPhoto));
    }
}

// The editor's canvas window: 1600 x 1000 pixels.
QImage CanvasWindow() { return QImage(1600, 1000, QImage::Format_RGB32); }

// A step from 100 % to 150 %, a zoom the canvas has not shown since the label was opened. Only
// the step is timed: opening the label and closing it again are not.
void ZoomToANewSize(benchmark::State& state, const QString& strPath)
{
    QImage window = CanvasWindow();
    for (auto _ : state) {
        state.PauseTiming();
        {
            CPlaxDocument doc;
            doc.OpenDocument(strPath);
            PaintCanvas(doc, window, 1.0);
            state.ResumeTiming();
            PaintCanvas(doc, window, 1.5);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

// Steps through zooms the canvas has shown before, each one a step away from the last.
void ZoomToAShownSize(benchmark::State& state, const QString& strPath)
{
    QImage window = CanvasWindow();
    CPlaxDocument doc;
    doc.OpenDocument(strPath);
    for (const double dZoom : kZoomSteps)
        PaintCanvas(doc, window, dZoom);
    std::size_t i = 0;
    for (auto _ : state) {
        PaintCanvas(doc, window, kZoomSteps[i]);
        i = (i + 1) % kZoomSteps.size();
    }
}

void BM_TenPhotoLabelZoomToANewSize(benchmark::State& state) { ZoomToANewSize(state, TheFiles().strTenPhotos); }
void BM_NoPhotoLabelZoomToANewSize(benchmark::State& state) { ZoomToANewSize(state, TheFiles().strNoPhotos); }
void BM_TenPhotoLabelZoomToAShownSize(benchmark::State& state) { ZoomToAShownSize(state, TheFiles().strTenPhotos); }
void BM_NoPhotoLabelZoomToAShownSize(benchmark::State& state) { ZoomToAShownSize(state, TheFiles().strNoPhotos); }

// Opening the label of ten photographs and showing it at every zoom from the smallest to the
// largest, in a process of its own whose peak memory is the counter peak_MB.
void BM_TenPhotoLabelEveryZoom(benchmark::State& state)
{
    long peakKb = 0;
    for (auto _ : state) {
        const ChildOutcome run = RunInChild([] {
            QImage window = CanvasWindow();
            CPlaxDocument doc;
            doc.OpenDocument(TheFiles().strTenPhotos);
            for (const double dZoom : kZoomSteps)
                PaintCanvas(doc, window, dZoom);
            return 0;
        });
        state.SetIterationTime(run.dSeconds);
        if (!run.bExited || run.nCode != 0)
            state.SkipWithError("the canvas failed");
        peakKb = std::max(peakKb, run.lPeakKB);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024;
}

// What the canvas holds of the label of ten photographs in 200 mm boxes, in a process of its own:
// once it has drawn the label whole at a quarter of its size (open_MB), after twelve zoom steps
// (zoomed_MB), and at its peak while the label is exported at 350 dots per inch (export_peak_MB);
// and the time the twelve zoom steps took (zoom_ms).
void BM_TenLargePhotoLabelMemory(benchmark::State& state)
{
    std::array<long, 4> figures{};
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const ChildOutcome run = RunInChild([&] {
            std::array<long, 4> held{};
            QImage window(1000, 700, QImage::Format_RGB32);
            CPlaxDocument doc;
            if (!doc.OpenDocument(TheFiles().strTenLargePhotos))
                return 1;
            PaintCanvas(doc, window, 0.25);
            held[0] = ResidentKB() / 1024;
            QElapsedTimer zooming;
            zooming.start();
            for (const double dZoom : {0.33, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 2.0, 1.5, 1.0, 0.75, 0.5})
                PaintCanvas(doc, window, dZoom);
            held[3] = long(zooming.elapsed());
            held[1] = ResidentKB() / 1024;
            ForgetPeak();
            if (Export(doc).isEmpty())
                return 1;
            held[2] = PeakKB() / 1024;
            return write(fds[1], held.data(), sizeof held) == sizeof held ? 0 : 1;
        });
        close(fds[1]);
        const bool bRead = read(fds[0], figures.data(), sizeof figures) == sizeof figures;
        close(fds[0]);
        state.SetIterationTime(run.dSeconds);
        if (!run.bExited || run.nCode != 0 || !bRead)
            state.SkipWithError("the canvas failed");
    }
    state.counters["open_MB"] = double(figures[0]);
    state.counters["zoomed_MB"] = double(figures[1]);
    state.counters["export_peak_MB"] = double(figures[2]);
    state.counters["zoom_ms"] = double(figures[3]);
}

BENCHMARK(BM_FirstExportAfterOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstExportFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWithoutPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCachedBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelExport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngPhotoLabelExport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelZoomToANewSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoPhotoLabelZoomToANewSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelZoomToAShownSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoPhotoLabelZoomToAShownSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPhotoLabelEveryZoom)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenLargePhotoLabelMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
