// The floor of a refresh on Linux: the walk any program that lists the
// running programs and reads the link counters must make. List /proc and
// read each process's comm (its shortest file that names it), list
// /sys/class/net and read each link's two octet counters. The benchmarks
// measure the program against it in the same run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace floor_walk {

inline std::uint64_t ReadFirstByte(int dirFd, const char* path) {
    char buf[256];
    int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    return n > 0 ? static_cast<std::uint64_t>(buf[0]) : 0;
}

inline std::uint64_t Walk() {
    std::uint64_t sum = 0;
    char path[320];
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            if (e->d_name[0] < '1' || e->d_name[0] > '9')
                continue;
            std::snprintf(path, sizeof path, "%s/comm", e->d_name);
            sum += ReadFirstByte(dirfd(proc), path);
        }
        closedir(proc);
    }
    if (DIR* net = opendir("/sys/class/net")) {
        while (dirent* e = readdir(net)) {
            if (e->d_name[0] == '.')
                continue;
            for (const char* counter : {"rx_bytes", "tx_bytes"}) {
                std::snprintf(path, sizeof path, "%s/statistics/%s", e->d_name, counter);
                sum += ReadFirstByte(dirfd(net), path);
            }
        }
        closedir(net);
    }
    return sum;
}

/// CPU time of the whole process (every thread), in seconds.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace floor_walk
