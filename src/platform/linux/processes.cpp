// The process snapshot from /proc and the kill command.
#include "platform/linux/processes.h"

#include "platform/linux/sys_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <string_view>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr std::string_view kDeletedSuffix = " (deleted)";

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

std::string ExeNameOf(const std::string& dir) {
    if (auto target = ReadLink(dir + "/exe")) {
        if (target->ends_with(kDeletedSuffix))
            target->resize(target->size() - kDeletedSuffix.size());
        std::string name = BaseName(*target);
        if (!name.empty())
            return name;
    }
    if (auto cmdline = ReadSmallFile(dir + "/cmdline")) {
        // No program file and no command line: a kernel thread ("kworker/0:1")
        // or a zombie, neither of them a program the list should offer.
        if (cmdline->empty())
            return {};
        // argv[0] ends at the first NUL. Daemons that rewrite it into a
        // status line ("sshd: user [priv]", "postgres: checkpointer") leave
        // no file name there, and their comm names them instead.
        std::string first(cmdline->c_str());
        const bool statusLine = first.ends_with(':') || first.find(": ") != std::string::npos;
        std::string name = BaseName(first);
        if (!name.empty() && !statusLine)
            return name;
    }
    if (auto comm = ReadFirstLine(dir + "/comm"))
        return *comm;
    return {};
}

} // namespace

bool ReadProcessSnapshot(const std::string& procRoot, std::vector<ProcessEntry>& out) {
    out.clear();
    DIR* dir = opendir(procRoot.c_str());
    if (!dir)
        return false;
    std::vector<std::uint32_t> pids;
    while (dirent* entry = readdir(dir)) {
        std::uint32_t pid = 0;
        if (ParsePid(entry->d_name, pid))
            pids.push_back(pid);
    }
    closedir(dir);
    std::sort(pids.begin(), pids.end());

    out.reserve(pids.size());
    for (std::uint32_t pid : pids) {
        // A process that ended since the listing leaves nothing readable.
        std::string name = ExeNameOf(procRoot + "/" + std::to_string(pid));
        if (!name.empty())
            out.push_back({pid, std::move(name)});
    }
    return true;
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
