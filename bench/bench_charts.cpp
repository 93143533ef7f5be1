// Cost of filling one month's bars from a per-day section, the work a chart
// redraw does when its section changed, over one year and over ten years of
// stored days; of showing the kept fill again when it did not; and of the
// key listing inside a fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "charts/month_fill.h"
#include "store/profile_store.h"

namespace {

// A data file with one key per day for `yearCount` years up to 15 March 2024.
std::string MakeDataFile(int yearCount) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("taviro_bench_charts_" + std::to_string(getpid()) + "_" +
                              std::to_string(yearCount) + ".ini");
    std::ofstream out(path, std::ios::binary);
    out << "[Dats guest]\r\n";
    using namespace std::chrono;
    const sys_days last = 2024y / March / 15;
    for (sys_days d = sys_days((2024y - years{yearCount}) / March / 15); d <= last; d += days{1}) {
        const year_month_day ymd(d);
        const int dayOfYear = (d - sys_days(ymd.year() / January / 1)).count() + 1;
        char key[16];
        std::snprintf(key, sizeof key, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                      static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
        out << key << '=' << dayOfYear % 400 << "\r\n";
    }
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
