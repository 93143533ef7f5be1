// The platform part of one refresh on the real system (/proc, /sys/class/net,
// the interfaces' addresses, /proc/meminfo) against its floor: the walk any
// program that lists the running programs and reads the link counters must
// make, done by a minimal loop in the same run. The ratio is what counts;
// absolute times depend on the machine and on how many processes it runs.
#include <benchmark/benchmark.h>

#include "platform/linux/interfaces.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/local_addresses.h"
#include "platform/linux/memory.h"
#include "platform/linux/processes.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::uint64_t ReadAll(int dirFd, const char* path, char* buf, std::size_t size) {
    int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t n = read(fd, buf, size);
    close(fd);
    return n > 0 ? static_cast<std::uint64_t>(buf[0]) : 0;
}

// The floor: list /proc, read each process's comm (its shortest file that
// names it), list /sys/class/net and read each link's two octet counters.
std::uint64_t FloorWalk() {
    std::uint64_t sum = 0;
    char buf[1024];
    char path[320];
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            if (e->d_name[0] < '1' || e->d_name[0] > '9')
                continue;
            std::snprintf(path, sizeof path, "%s/comm", e->d_name);
            sum += ReadAll(dirfd(proc), path, buf, sizeof buf);
        }
        closedir(proc);
    }
    if (DIR* net = opendir("/sys/class/net")) {
        while (dirent* e = readdir(net)) {
            if (e->d_name[0] == '.')
                continue;
            for (const char* counter : {"rx_bytes", "tx_bytes"}) {
                std::snprintf(path, sizeof path, "%s/statistics/%s", e->d_name, counter);
                sum += ReadAll(dirfd(net), path, buf, sizeof buf);
            }
        }
        closedir(net);
    }
    return sum;
}

// What one refresh asks of the platform.
std::size_t PlatformPart(LinuxPlatform& platform, std::vector<ProcessEntry>& processes,
                         std::vector<InterfaceRow>& rows) {
    platform.ProcessSnapshot(processes);
    platform.LoadInterfaceTable(rows);
    std::size_t n = processes.size() + rows.size() + platform.LocalAddresses().size();
    return n + platform.Memory().MemoryLoad;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_FloorWalk(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FloorWalk());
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

// Both, alternating within one loop, so that the machine's load falls on
// both alike; the counters give each one's CPU time and their ratio.
void BM_PlatformAgainstFloor(benchmark::State& state) {
    LinuxPlatform platform;
    std::vector<ProcessEntry> processes;
    std::vector<InterfaceRow> rows;
    PlatformPart(platform, processes, rows);
    double floor = 0, ours = 0;
    for (auto _ : state) {
        double t0 = ThreadCpuSeconds();
        benchmark::DoNotOptimize(FloorWalk());
        double t1 = ThreadCpuSeconds();
        benchmark::DoNotOptimize(PlatformPart(platform, processes, rows));
        double t2 = ThreadCpuSeconds();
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
BENCHMARK(BM_PlatformAgainstFloor);

} // namespace
