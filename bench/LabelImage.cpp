// The label image of a busy label (fifty objects of every kind) at 350 dots per inch, beside
// the floor no renderer can beat: a bitmap of the same size allocated, filled white and
// encoded as JPEG. The renderer's share is the difference of the two exports.
//
// And the label image of a large label, drawn again and again as a batch of exports or a library
// caller's renders draw it: its bitmap is large enough to have pages of its own.
#include "pictures/PictureWriter.h"
#include "tests/objects/LabelSample.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t kExportFlags = 0x6F;
constexpr std::int32_t kExportDpi = 350;

struct BusyLabel {
    QTemporaryDir dir;
    CPlaxDocument doc;
    BusyLabel() { FillBusyLabel(doc, dir); }
};

BusyLabel& Label()
{
    static BusyLabel label;
    return label;
}

// A 210 x 140 mm label holding one object of each kind: at 300 dots per inch its bitmap is
// 2551 x 1724 pixels, 17 MB.
struct LargeLabel {
    QTemporaryDir dir;
    CPlaxDocument doc;
    LargeLabel()
    {
        FillLabelSample(doc, dir);
        doc.SetCellWidth(21000);
        doc.SetCellHeight(14000);
    }
};

QByteArray EncodeJpeg(const QImage& image)
{
    QByteArray bytes;
    EncodePicture(image, PictureFileFormat::Jpeg, 100, kExportDpi, kExportDpi, bytes);
    return bytes;
}

void BM_LabelImageRender(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image = Label().doc.GetDocImage(kExportFlags, kExportDpi, 0, 0);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LabelImageExport(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray jpeg = EncodeJpeg(Label().doc.GetDocImage(kExportFlags, kExportDpi, 0, 0));
        benchmark::DoNotOptimize(jpeg.constData());
    }
}

void BM_LargeLabelImageRender(benchmark::State& state)
{
    static LargeLabel label;
    for (auto _ : state) {
        QImage image = label.doc.GetDocImage(kExportFlags, 300, 0, 0);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Allocate, fill and encode a bitmap of the label image's size.
void BM_AllocateFillEncodeFloor(benchmark::State& state)
{
    const QSize size = Label().doc.GetDocImage(kExportFlags, kExportDpi, 0, 0).size();
    for (auto _ : state) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QByteArray jpeg = EncodeJpeg(image);
        benchmark::DoNotOptimize(jpeg.constData());
    }
}

BENCHMARK(BM_LabelImageRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelImageExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocateFillEncodeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeLabelImageRender)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareLabelSample();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
