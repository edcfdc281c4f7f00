// Dovik2DCGenerate beside libqrencode on the same inputs, in one run. Each pair of rows shares its
// input; compare their times.
#include "platform/AnsiCodePage.h"
#include "qrcode/Dovik2dcLib.h"
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <string>

namespace {

struct Input
{
    std::string bytes;
    int level;         // ours: 0 L, 1 M
    QRecLevel qrLevel; // libqrencode's
    QRencodeMode hint; // libqrencode's mode for the text outside numeric and alphanumeric runs
};

std::string Cycle(const std::string& unit, std::size_t length)
{
    std::string out;
    while (out.size() < length)
        out += unit;
    out.resize(length);
    return out;
}

const Input& InputOf(int which)
{
    static const Input inputs[] = {
        {"4901234567894", 1, QR_ECLEVEL_M, QR_MODE_8},
        {"https://www.example.co.jp/products/label?id=42", 1, QR_ECLEVEL_M, QR_MODE_8},
        {ToAnsi(QString::fromUtf8(Cycle("宛名ラベル印刷用紙東京都千代田区丸の内一丁目番地", 70 * 3).c_str()))
             .toStdString(),
         1, QR_ECLEVEL_M, QR_MODE_KANJI},
        {Cycle("the quick brown fox jumps over the lazy dog; ", 1000), 1, QR_ECLEVEL_M, QR_MODE_8},
        {Cycle("lorem ipsum dolor sit amet, consectetur adipiscing elit. ", 2900), 0, QR_ECLEVEL_L,
         QR_MODE_8},
    };
    return inputs[which];
}

void Ours(benchmark::State& state)
{
    const Input& in = InputOf(static_cast<int>(state.range(0)));
    const auto* data = reinterpret_cast<const unsigned char*>(in.bytes.data());
    const auto length = static_cast<int32_t>(in.bytes.size());
    for (auto _ : state) {
        unsigned char* block = Dovik2DCGenerate(data, length, in.level);
        if (!block) {
            state.SkipWithError("no symbol");
            break;
        }
        benchmark::DoNotOptimize(block);
        Dovik2DCFree(block);
    }
}

void Libqrencode(benchmark::State& state)
{
    const Input& in = InputOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QRcode* code = QRcode_encodeString(in.bytes.c_str(), 0, in.qrLevel, in.hint, 1);
        if (!code) {
            state.SkipWithError("no symbol");
            break;
        }
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
}

void Inputs(benchmark::internal::Benchmark* b)
{
    b->ArgName("input");
    for (int which = 0; which < 5; ++which)
        b->Arg(which);
}

} // namespace

// Inputs: 0 = 13 digits, 1 = a 46-character URL, 2 = 70 Kanji, 3 = 1000 bytes (level M),
// 4 = 2900 bytes (level L).
BENCHMARK(Ours)->Apply(Inputs);
BENCHMARK(Libqrencode)->Apply(Inputs);

BENCHMARK_MAIN();
