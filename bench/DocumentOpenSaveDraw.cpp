// Opening, saving and drawing documents of 100, 1 000 and 10 000 objects. The counter
// per_obj is the time of one operation divided by the object count: it should stay flat
// from the smallest document to the largest. Drawing the document without shapes (0) gives
// the cost of the back buffer, the grid, the barcode and the cell outline that every paint
// pays whatever the count.
#include "OffscreenMain.h"
#include "docmodel/CPlaxDocument.h"
#include "docmodel/CPlaxLayer.h"
#include "objects/CPlaxBarcodeObject.h"
#include "objects/CPlaxEllipseObject.h"
#include "objects/CPlaxRectObject.h"
#include "platform/Dc.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// Files live in memory where the system offers it, so the figures are the program's own
// and not the disk's.
QTemporaryDir& Folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/tovane2-bench-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/tovane2-bench-XXXXXX"));
    return dir;
}

// Rectangles and ellipses, filled and outlined, scattered over the cell, and the barcode.
void Fill(CPlaxDocument& doc, int n)
{
    doc.ResetContent();
    doc.SetCellWidth(9000);
    doc.SetCellHeight(6000);
    std::mt19937 rng(n);
    std::uniform_int_distribution<int> pos(-4000, 3000), side(200, 1000), colour(0, 0xFFFFFF);
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<CPlaxObject> obj;
        if (i % 2)
            obj = std::make_shared<CPlaxRectObject>();
        else
            obj = std::make_shared<CPlaxEllipseObject>();
        obj->SetVisible(true);
        obj->SetPrintable(true);
        obj->SetLeft(pos(rng));
        obj->SetTop(pos(rng));
        obj->SetWidth(side(rng));
        obj->SetHeight(side(rng));
        obj->SetBackColor(colour(rng));
        obj->SetEdgeColor(colour(rng));
        doc.GetLayer(3)->InsertObject(obj, i);
    }
    auto barcode = std::dynamic_pointer_cast<CPlaxBarcodeObject>(doc.PlaxGetFirstObjectOfLayer(0, 0));
    barcode->SetVisible(true);
    barcode->SetJANCode(QStringLiteral("4901234567894"));
}

QString SavedFile(int n)
{
    const QString path = Folder().filePath(QStringLiteral("doc%1.kvd").arg(n));
    CPlaxDocument doc;
    Fill(doc, n);
    doc.SaveDocument(path);
    return path;
}

void PerObject(benchmark::State& state)
{
    if (state.range(0) > 0)
        state.counters["per_obj"] =
            benchmark::Counter(static_cast<double>(state.range(0)),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Open(benchmark::State& state)
{
    const QString path = SavedFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CPlaxDocument doc;
        if (!doc.OpenDocument(path))
            state.SkipWithError("open failed");
    }
    PerObject(state);
}

void BM_Save(benchmark::State& state)
{
    CPlaxDocument doc;
    Fill(doc, static_cast<int>(state.range(0)));
    const QString path = Folder().filePath(QStringLiteral("save.kvd"));
    for (auto _ : state)
        if (!doc.SaveDocument(path))
            state.SkipWithError("save failed");
    PerObject(state);
}

void BM_Draw(benchmark::State& state)
{
    CPlaxDocument doc;
    Fill(doc, static_cast<int>(state.range(0)));
    doc.SetShowGrid(true);
    doc.SetGridSize(500);
    QImage canvas(900, 600, QImage::Format_RGB32);
    Dc dc(canvas);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(9000, 6000);
    dc.SetViewportExt(900, -600);
    for (auto _ : state)
        doc.Draw(dc, CSize{900, 600}, CRect2{-4500, 3000, 4500, -3000}, 0);
    PerObject(state);
}

BENCHMARK(BM_Open)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksOffscreen(argc, argv); }
