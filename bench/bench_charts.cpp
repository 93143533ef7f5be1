// Cost of filling one month's bars from a per-day section, the work a chart
// redraw does when its section changed, over one year and over ten years of
// stored days; of showing the kept fill again when it did not; and of the
// key listing inside a fill.
#include <benchmark/benchmark.h>

#include <QDate>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "charts/month_fill.h"
#include "store/profile_store.h"

namespace {

// A data file with one key per day for `years` years up to 15 March 2024.
std::string MakeDataFile(int years) {
    const std::string path =
        std::filesystem::temp_directory_path() /
        ("taviro_bench_charts_" + std::to_string(getpid()) + "_" + std::to_string(years) + ".ini");
    std::ofstream out(path, std::ios::binary);
    out << "[Dats guest]\r\n";
    const QDate last(2024, 3, 15);
    for (QDate d = last.addYears(-years); d <= last; d = d.addDays(1))
        out << d.toString(QStringLiteral("dd.MM.yyyy")).toStdString() << '=' << d.dayOfYear() % 400
            << "\r\n";
    return path;
}

void BM_FillMonthSeries(benchmark::State& state) {
    const std::string path = MakeDataFile(static_cast<int>(state.range(0)));
    ProfileStore store(path);
    std::vector<std::string> keys;
    MonthSeries series;
    for (auto _ : state) {
        MonthStats stats;
        benchmark::DoNotOptimize(
            FillMonthSeries(store, keys, series, "Dats guest", 3, 2024, 255, &stats));
        keys.clear();
    }
    state.counters["bars"] = series.Count();
    std::filesystem::remove(path);
}
BENCHMARK(BM_FillMonthSeries)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A redraw with nothing changed since the last one shows the kept fill
// again; its cost should not depend on the years stored.
void BM_FillMonthSeriesReused(benchmark::State& state) {
    const std::string path = MakeDataFile(static_cast<int>(state.range(0)));
    ProfileStore store(path);
    std::vector<std::string> keys;
    MonthSeries series;
    MonthFillMemo memo;
    for (auto _ : state) {
        MonthStats stats;
        benchmark::DoNotOptimize(
            FillMonthSeriesCached(memo, store, keys, series, "Dats guest", 3, 2024, 255, &stats));
    }
    state.counters["bars"] = series.Count();
    std::filesystem::remove(path);
}
BENCHMARK(BM_FillMonthSeriesReused)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The listing alone, the part of a fill that grows with the days stored.
void BM_ListSectionKeys(benchmark::State& state) {
    const std::string path = MakeDataFile(static_cast<int>(state.range(0)));
    ProfileStore store(path);
    std::vector<std::string> keys;
    for (auto _ : state) {
        store.CurrentSection = "Dats guest";
        store.ReadSectionKeys(keys);
        benchmark::DoNotOptimize(keys.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ListSectionKeys)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
