// The process snapshot from /proc and the kill command.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform_linux {

/// The program name a process's command line gives when its program file
/// cannot be read (another user's process). cmdline is the raw content of
/// /proc/<pid>/cmdline, comm that of /proc/<pid>/comm without its line end.
/// Empty when the command line names no program.
std::string NameFromCommandLine(std::string_view cmdline, std::string_view comm);

/// Walks a /proc tree in ascending pid order and names each process: the
/// base name of its exe link where readable (a trailing " (deleted)"
/// removed), else what its command line names, else its comm. Kernel
/// threads and processes that vanish during the walk are left out.
///
/// Kernel threads are remembered between walks, so that after the first
/// walk they cost nothing. A kernel thread never runs another program, and
/// the kernel makes a fresh /proc entry (with a fresh inode number) for
/// every new process, so a remembered pid whose entry keeps its inode is
/// still the same kernel thread; a reused pid shows a new inode and is
/// looked at afresh. Every other process has its exe link read on every
/// walk, because an exec changes nothing else that cheap.
class ProcessSnapshotReader {
public:
    explicit ProcessSnapshotReader(std::string procRoot = "/proc");

    /// False only when the tree cannot be opened (out stays empty).
    bool Read(std::vector<ProcessEntry>& out);

    /// Kernel threads remembered now (for tests).
    std::size_t RememberedKernelThreads() const { return kernelThreads_.size(); }

private:
    std::string root_;
    /// pid -> inode number of its /proc entry.
    std::unordered_map<std::uint32_t, std::uint64_t> kernelThreads_;
};

/// One walk with nothing remembered.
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
