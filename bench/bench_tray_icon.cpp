// Cost of one digital tray icon, drawn and converted on every refresh.
#include <benchmark/benchmark.h>

#include "tray/icon_image.h"
#include "tray/tray_tooltip.h"

static void BM_TextIconFile(benchmark::State& state) {
    for (auto _ : state) {
        auto file = TextIconFile("1234", 65280, 0);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_TextIconFile);

static void BM_TrayTooltip(benchmark::State& state) {
    for (auto _ : state) {
        auto text = TrayTooltip("гость", 125, 300, 20);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TrayTooltip);
