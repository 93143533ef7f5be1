// The process snapshot from /proc and the kill command.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform_linux {

/// Walks procRoot (normally "/proc") in ascending pid order. The name of a
/// process is the base name of its exe link where readable (a trailing
/// " (deleted)" removed), else of its argv[0] from cmdline, else its comm.
/// Processes that vanish during the walk are left out. False only when
/// procRoot cannot be opened.
bool ReadProcessSnapshot(const std::string& procRoot, std::vector<ProcessEntry>& out);

/// Whether a pid names one ordinary process: kill() reads 0 as our process
/// group, -1 (and every pid above INT32_MAX once cast) as every process we
/// may signal, and 1 is init, whose end takes the session down with it.
bool IsKillablePid(std::uint32_t pid);

/// Ends the process at once with SIGKILL. Our own process gets SIGTERM
/// instead, so the program's shutdown still saves its settings.
/// False when the pid is refused, not ours to signal, or gone.
bool KillProcess(std::uint32_t pid);

} // namespace platform_linux
