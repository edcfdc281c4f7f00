// Drawing a label of text boxes, written across and down, in a fixed-pitch and a proportional
// face, and filling the font table as the start-up does. Every paint of the canvas, every
// printed cell and every exported picture pays the first; the second is paid once per
// program start and once per thread of the document image library.
#include "OffscreenMain.h"
#include "docmodel/FontTable.h"
#include "objects/CPlaxTextObject.h"
#include "platform/Dc.h"
#include <QImage>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Twenty boxes of a sentence with kana, kanji, marks and Latin letters, 12 points.
void BM_DrawText(benchmark::State& state)
{
    FillFontTable();
    const bool bVertical = state.range(0) != 0;
    const QString strFace = state.range(1) != 0 ? QStringLiteral("ＭＳ Ｐゴシック") : QStringLiteral("ＭＳ ゴシック");
    std::vector<CPlaxTextObject> texts(20);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        CPlaxTextObject& t = texts[i];
        t.SetVisible(true);
        t.SetPrintable(true);
        t.SetLeft(-4500 + std::int32_t(i % 5) * 1800);
        t.SetTop(3000 - std::int32_t(i / 5) * 1500);
        t.SetWidth(1700);
        t.SetHeight(1400);
        t.SetFontName(strFace);
        t.SetFontSize(120);
        t.SetVertical(bVertical);
        t.SetText(QStringLiteral("「ラベル」に、漢字とかなを書きます。ABC-123"));
    }
    QImage canvas(900, 600, QImage::Format_RGB32);
    Dc dc(canvas);
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(9000, 6000);
    dc.SetViewportExt(900, -600);
    dc.SetViewportOrg(450, 300);
    for (auto _ : state)
        for (CPlaxTextObject& t : texts)
            t.Draw(dc, CPoint{}, nullptr, true, false, 0);
}

void BM_FillFontTable(benchmark::State& state)
{
    for (auto _ : state)
        FillFontTable();
}

} // namespace

BENCHMARK(BM_DrawText)
    ->ArgNames({"vertical", "proportional"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFontTable)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarksOffscreen(argc, argv); }
