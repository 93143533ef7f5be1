// The floor of a refresh on Linux: the least any program that lists the
// running programs, the link counters, the addresses, the memory and the
// user must read. List /proc and make one readlinkat of each process's exe
// link (a kernel thread, which has none, is remembered by its entry and not
// asked again, as nothing about it can change); pread each link's two octet
// counters from files kept open between refreshes; getifaddrs; one pread of
// /proc/meminfo kept open; the user's name. The benchmarks measure the program against it in the
// same run, the two paced alike.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace floor_walk {

class Floor {
public:
    Floor() {
        if (DIR* net = opendir("/sys/class/net")) {
            char path[320];
            while (dirent* e = readdir(net)) {
                if (e->d_name[0] == '.')
                    continue;
                for (const char* counter : {"rx_bytes", "tx_bytes"}) {
                    std::snprintf(path, sizeof path, "%s/statistics/%s", e->d_name, counter);
                    const int fd = openat(dirfd(net), path, O_RDONLY | O_CLOEXEC);
                    if (fd >= 0)
                        counters_.push_back(fd);
                }
            }
            closedir(net);
        }
        meminfo_ = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    }
    ~Floor() {
        for (int fd : counters_)
            close(fd);
        if (meminfo_ >= 0)
            close(meminfo_);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    std::uint64_t Walk() {
        std::uint64_t sum = 0;
        char buf[4096];
        char path[320];
        std::unordered_set<ino_t> seen;
        if (DIR* proc = opendir("/proc")) {
            while (dirent* e = readdir(proc)) {
                if (e->d_name[0] < '1' || e->d_name[0] > '9')
                    continue;
                const auto known = linkless_.find(e->d_ino);
                if (known != linkless_.end() && known->second == e->d_name) {
                    seen.insert(e->d_ino);
                    continue;
                }
                std::snprintf(path, sizeof path, "%s/exe", e->d_name);
                const ssize_t n = readlinkat(dirfd(proc), path, buf, sizeof buf);
                if (n > 0) {
                    sum += static_cast<std::uint64_t>(n);
                } else if (errno == ENOENT) {
                    linkless_[e->d_ino] = e->d_name;
                    seen.insert(e->d_ino);
                }
            }
            closedir(proc);
        }
        std::erase_if(linkless_, [&seen](const auto& entry) { return !seen.count(entry.first); });
        for (int fd : counters_) {
            const ssize_t n = pread(fd, buf, sizeof buf, 0);
            sum += n > 0 ? static_cast<std::uint64_t>(buf[0]) : 0;
        }
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) == 0) {
            for (ifaddrs* a = list; a; a = a->ifa_next)
                ++sum;
            freeifaddrs(list);
        }
        if (meminfo_ >= 0) {
            const ssize_t n = pread(meminfo_, buf, sizeof buf, 0);
            sum += n > 0 ? static_cast<std::uint64_t>(n) : 0;
        }
        std::vector<char> names(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(geteuid(), &pw, names.data(), names.size(), &found) == 0 && found)
            sum += std::string(found->pw_name).size();
        return sum;
    }

private:
    std::vector<int> counters_;
    int meminfo_ = -1;
    std::unordered_map<ino_t, std::string> linkless_; ///< kernel threads by entry
};

/// CPU time of the whole process (every thread), in seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The pause between two refreshes, as the program makes them: once a
/// second unless TAVIRO_BENCH_PACE_MS says otherwise (the test run of the
/// benchmarks sets a short one).
inline timespec Pace() {
    long ms = 1000;
    if (const char* text = std::getenv("TAVIRO_BENCH_PACE_MS"))
        ms = std::strtol(text, nullptr, 10);
    return {ms / 1000, ms % 1000 * 1000000};
}

/// Rounds of a paced benchmark: TAVIRO_BENCH_ROUNDS, else 30.
inline int PacedRounds() {
    const char* text = std::getenv("TAVIRO_BENCH_ROUNDS");
    const long n = text ? std::strtol(text, nullptr, 10) : 30;
    return n > 0 ? static_cast<int>(n) : 30;
}

inline void Sleep(const timespec& pace) {
    timespec left = pace;
    while (nanosleep(&left, &left) != 0) {
    }
}

} // namespace floor_walk
