// How fast pictures are reduced: a canvas decode of a photograph brought to the sizes its zooms
// show, in memory, and the same photograph's rows handed to the row scaler one by one, as a
// reader hands them.
#include "pictures/PictureScaler.h"
#include "tests/support/PhotoLabel.h"
#include <benchmark/benchmark.h>

namespace {

const QImage& Decode()
{
    static const QImage decode = Photograph(2560, 1707).convertToFormat(QImage::Format_RGB32);
    return decode;
}

// The decode brought to state.range(0) pixels wide, at its proportions.
void BM_AverageInMemory(benchmark::State& state)
{
    const QSize out(int(state.range(0)), int(state.range(0) * 1707 / 2560));
    for (auto _ : state)
        benchmark::DoNotOptimize(Rescaled(Decode(), out));
}

void BM_AverageRowByRow(benchmark::State& state)
{
    const QSize out(int(state.range(0)), int(state.range(0) * 1707 / 2560));
    for (auto _ : state) {
        PictureScaler scaler(Decode().size(), out);
        for (int y = 0; y < Decode().height(); ++y)
            scaler.TakeRow(y, reinterpret_cast<const QRgb*>(Decode().constScanLine(y)));
        benchmark::DoNotOptimize(scaler.Result());
    }
}

} // namespace

BENCHMARK(BM_AverageInMemory)->Arg(2400)->Arg(1500)->Arg(640)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AverageRowByRow)->Arg(2400)->Arg(1500)->Arg(640)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
