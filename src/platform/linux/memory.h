// Memory figures from /proc/meminfo.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace platform_linux {

/// Figures from the text of /proc/meminfo: free physical memory is
/// MemAvailable (MemFree on kernels without it), free virtual memory adds
/// SwapFree, the load is the used share of MemTotal in per cent.
/// All zero when MemTotal is missing.
MemoryStatus ParseMeminfo(std::string_view text);

/// The figures of this machine now.
MemoryStatus ReadMemoryStatus();

/// ReadMemoryStatus() with /proc/meminfo kept open: read again from its
/// start, the kernel writes the figures anew each time.
class MemoryStatusReader {
public:
    MemoryStatusReader() = default;
    ~MemoryStatusReader();
    MemoryStatusReader(const MemoryStatusReader&) = delete;
    MemoryStatusReader& operator=(const MemoryStatusReader&) = delete;

    MemoryStatus Read();

private:
    bool ReadText(std::string& text);
    int fd_ = -1;
    std::string text_;
};

} // namespace platform_linux
