// The process snapshot from /proc and the kill command.
#include "platform/linux/processes.h"

#include "platform/linux/sys_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr std::string_view kDeletedSuffix = " (deleted)";
// PF_KTHREAD in the flags field of /proc/<pid>/stat.
constexpr unsigned long kKernelThreadFlag = 0x00200000;
// The kernel keeps the first 15 bytes of the program's file name as comm.
constexpr std::size_t kCommLength = 15;
// Written as a /proc entry's inode number when the kernel could not make
// the entry during the listing: it identifies nothing.
constexpr std::uint64_t kNoInode = 1;

bool ParsePid(const char* name, std::uint32_t& pid) {
    if (!*name)
        return false;
    std::uint64_t value = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(*c - '0');
        if (value > UINT32_MAX)
            return false;
    }
    pid = static_cast<std::uint32_t>(value);
    return true;
}

std::string_view BaseOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> ReadAt(int dirFd, const char* path) {
    return ReadSmallFileAt(dirFd, path);
}

std::optional<std::string> ReadLinkAt(int dirFd, const char* path) {
    char buf[PATH_MAX];
    ssize_t n = readlinkat(dirFd, path, buf, sizeof buf);
    if (n < 0)
        return std::nullopt;
    if (static_cast<std::size_t>(n) < sizeof buf)
        return std::string(buf, static_cast<std::size_t>(n));
    return std::nullopt; // longer than any path the kernel hands out
}

// The flags field of a stat line: the comm in parentheses may hold spaces
// and parentheses itself, so fields are counted from the last ')'.
bool IsKernelThreadStat(std::string_view stat) {
    auto close = stat.rfind(')');
    if (close == std::string_view::npos)
        return false;
    std::string_view rest = stat.substr(close + 1);
    // state ppid pgrp session tty_nr tpgid flags
    for (int field = 0; field < 7; ++field) {
        auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return false;
        rest.remove_prefix(start);
        if (field == 6) {
            unsigned long flags = 0;
            for (char c : rest) {
                if (c < '0' || c > '9')
                    break;
                flags = flags * 10 + static_cast<unsigned long>(c - '0');
            }
            return (flags & kKernelThreadFlag) != 0;
        }
        auto end = rest.find(' ');
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end);
    }
    return false;
}

std::string FirstLineOf(std::optional<std::string> text) {
    if (!text)
        return {};
    auto end = text->find('\n');
    if (end != std::string::npos)
        text->resize(end);
    return *text;
}

enum class Kind { Named, KernelThread, Unnamed };

struct Naming {
    Kind kind = Kind::Unnamed;
    std::string name;
};

Naming NameOf(int procFd, std::uint32_t pid) {
    char path[32];
    auto at = [&](const char* file) {
        std::snprintf(path, sizeof path, "%u/%s", pid, file);
        return path;
    };
    if (auto target = ReadLinkAt(procFd, at("exe"))) {
        std::string_view view = *target;
        if (view.ends_with(kDeletedSuffix))
            view.remove_suffix(kDeletedSuffix.size());
        std::string_view name = BaseOf(view);
        if (!name.empty())
            return {Kind::Named, std::string(name)};
    }
    std::optional<std::string> comm;
    auto readComm = [&] {
        if (!comm)
            comm = FirstLineOf(ReadAt(procFd, at("comm")));
        return *comm;
    };
    if (auto cmdline = ReadAt(procFd, at("cmdline"))) {
        // No program file and no command line: a kernel thread ("kworker/0:1")
        // or a zombie, neither of them a program the list should offer.
        if (cmdline->empty()) {
            auto stat = ReadAt(procFd, at("stat"));
            return {stat && IsKernelThreadStat(*stat) ? Kind::KernelThread : Kind::Unnamed, {}};
        }
        std::string_view argv0(cmdline->c_str());
        // comm settles which reading of a command line with spaces is meant.
        std::string name = NameFromCommandLine(
            *cmdline, argv0.find_first_of(" :") == std::string_view::npos ? "" : readComm());
        if (!name.empty())
            return {Kind::Named, std::move(name)};
    }
    std::string name = readComm();
    if (name.empty())
        return {};
    return {Kind::Named, std::move(name)};
}

} // namespace

std::string NameFromCommandLine(std::string_view cmdline, std::string_view comm) {
    std::string_view argv0 = cmdline.substr(0, cmdline.find('\0'));
    // Daemons that rewrite it into a status line ("sshd: user [priv]",
    // "postgres: checkpointer") leave no file name there; comm names them.
    if (argv0.empty() || argv0.ends_with(':') || argv0.find(": ") != std::string_view::npos)
        return {};
    std::string_view whole = BaseOf(argv0);
    auto space = argv0.find(' ');
    if (space == std::string_view::npos)
        return std::string(whole);
    // Either a path with a space ("/opt/My Tools/tool") or a command line
    // rewritten into one string ("gdm-session-worker [pam/gdm-password]").
    // comm holds the start of the program's file name and tells them apart;
    // without a match, more arguments after argv[0] mean it was left as it
    // was started, a lone string that it was rewritten.
    std::string_view word = BaseOf(argv0.substr(0, space));
    auto fromComm = [&](std::string_view name) {
        return !comm.empty() && name.substr(0, kCommLength) == comm;
    };
    if (fromComm(word))
        return std::string(word);
    if (fromComm(whole))
        return std::string(whole);
    std::string_view rest = cmdline.substr(std::min(argv0.size() + 1, cmdline.size()));
    bool moreArguments = rest.find_first_not_of('\0') != std::string_view::npos;
    return std::string(moreArguments ? whole : word);
}

ProcessSnapshotReader::ProcessSnapshotReader(std::string procRoot) : root_(std::move(procRoot)) {}

bool ProcessSnapshotReader::Read(std::vector<ProcessEntry>& out) {
    out.clear();
    DIR* dir = opendir(root_.c_str());
    if (!dir)
        return false;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> pids;
    pids.reserve(kernelThreads_.size() * 2 + 64);
    while (dirent* entry = readdir(dir)) {
        std::uint32_t pid = 0;
        if (ParsePid(entry->d_name, pid))
            pids.emplace_back(pid, entry->d_ino);
    }
    std::sort(pids.begin(), pids.end());

    const int procFd = dirfd(dir);
    std::unordered_map<std::uint32_t, std::uint64_t> kernelThreads;
    kernelThreads.reserve(kernelThreads_.size());
    out.reserve(pids.size());
    for (const auto& [pid, inode] : pids) {
        auto known = kernelThreads_.find(pid);
        if (known != kernelThreads_.end() && known->second == inode && inode != kNoInode) {
            kernelThreads.emplace(pid, inode);
            continue;
        }
        // A process that ended since the listing leaves nothing readable.
        Naming naming = NameOf(procFd, pid);
        if (naming.kind == Kind::KernelThread)
            kernelThreads.emplace(pid, inode);
        else if (naming.kind == Kind::Named)
            out.push_back({pid, std::move(naming.name)});
    }
    closedir(dir);
    // Pids no longer listed are forgotten, so a reused pid starts afresh.
    kernelThreads_ = std::move(kernelThreads);
    return true;
}

bool ReadProcessSnapshot(const std::string& procRoot, std::vector<ProcessEntry>& out) {
    return ProcessSnapshotReader(procRoot).Read(out);
}

bool IsKillablePid(std::uint32_t pid) {
    return pid > 1 && pid <= INT32_MAX;
}

bool KillProcess(std::uint32_t pid) {
    if (!IsKillablePid(pid))
        return false;
    auto target = static_cast<pid_t>(pid);
    int signal = target == getpid() ? SIGTERM : SIGKILL;
    return kill(target, signal) == 0;
}

} // namespace platform_linux
