// The platform part of one refresh on the real system (/proc, /sys/class/net,
// the interfaces' addresses, /proc/meminfo, the user) against its floor: the
// least any program that lists the running programs and reads the link
// counters must read (floor_walk.h), done in the same run and paced once a
// second like the program's refresh. The ratio is what counts; absolute
// times depend on the machine and on how many processes it runs.
#include <benchmark/benchmark.h>

#include "floor_walk.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/local_addresses.h"
#include "platform/linux/memory.h"
#include "platform/linux/processes.h"

#include <cstdint>
#include <vector>

namespace {

// What one refresh asks of the platform.
std::size_t PlatformPart(LinuxPlatform& platform, std::vector<ProcessEntry>& processes,
                         std::vector<InterfaceRow>& rows) {
    platform.ProcessSnapshot(processes);
    platform.LoadInterfaceTable(rows);
    std::size_t n = processes.size() + rows.size() + platform.LocalAddresses().size();
    return n + platform.Memory().MemoryLoad + platform.UserName().size();
}

void BM_FloorWalk(benchmark::State& state) {
    floor_walk::Floor floor;
    for (auto _ : state)
        benchmark::DoNotOptimize(floor.Walk());
}
BENCHMARK(BM_FloorWalk);

// The same calls with nothing kept between refreshes, as every refresh
// made them before the readers kept what cannot have changed.
void BM_NothingKeptRefresh(benchmark::State& state) {
    std::vector<ProcessEntry> processes;
    std::vector<InterfaceRow> rows;
    for (auto _ : state) {
        platform_linux::ReadProcessSnapshot("/proc", processes);
        platform_linux::ReadInterfaceTable("/sys/class/net", rows);
        std::size_t n =
            processes.size() + rows.size() + platform_linux::ReadLocalAddresses().size();
        benchmark::DoNotOptimize(n + platform_linux::ReadMemoryStatus().MemoryLoad);
    }
}
BENCHMARK(BM_NothingKeptRefresh);

void BM_PlatformRefresh(benchmark::State& state) {
    LinuxPlatform platform;
    std::vector<ProcessEntry> processes;
    std::vector<InterfaceRow> rows;
    PlatformPart(platform, processes, rows); // the first refresh learns what stays
    for (auto _ : state)
        benchmark::DoNotOptimize(PlatformPart(platform, processes, rows));
}
BENCHMARK(BM_PlatformRefresh);

// Both, alternating within one loop and paced as the refresh is, so that
// the machine's load and the caches' state fall on both alike; the counters
// give each one's CPU time and their ratio.
void BM_PlatformAgainstFloor(benchmark::State& state) {
    LinuxPlatform platform;
    floor_walk::Floor walk;
    const timespec pace = floor_walk::Pace();
    std::vector<ProcessEntry> processes;
    std::vector<InterfaceRow> rows;
    PlatformPart(platform, processes, rows);
    double floor = 0, ours = 0;
    for (auto _ : state) {
        floor_walk::Sleep(pace);
        const double t0 = floor_walk::ProcessCpuSeconds();
        benchmark::DoNotOptimize(walk.Walk());
        const double t1 = floor_walk::ProcessCpuSeconds();
        benchmark::DoNotOptimize(PlatformPart(platform, processes, rows));
        const double t2 = floor_walk::ProcessCpuSeconds();
        floor += t1 - t0;
        ours += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["platform_us"] = ours / n * 1e6;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.counters["processes"] = static_cast<double>(processes.size());
    state.counters["links"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PlatformAgainstFloor)->Iterations(floor_walk::PacedRounds())->UseRealTime();

} // namespace
