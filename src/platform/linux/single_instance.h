// The one-copy-per-data-file guard: an advisory lock on the file "ddd" in a
// folder of that data file's own that only the user can create, and the
// channel by which a second start asks the running copy to show its window.
#pragma once

#include "platform/linux/show_requests.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>

namespace platform_linux {

/// The folder for the guard of the data file at dataFile:
/// <home>/.cache/taviro/<hash of the data file's canonical path>, the home
/// being the one of the user's account (not $HOME, $XDG_RUNTIME_DIR or
/// $XDG_CACHE_HOME, which differ between a desktop, a terminal, cron, su
/// and ssh), each level made with mode 0700 when missing. Each is opened
/// without following a link and must be a folder the effective user owns
/// with no rights for others. Returns the open folder (or -1, why then
/// saying what was wrong) and its path.
int OpenInstanceFolder(const std::string& dataFile, std::string& path, std::string& why);

/// The name of the guard's folder for the data file at dataFile: one name
/// for every path that leads to the same file.
std::string InstanceFolderName(const std::string& dataFile);

class InstanceGuard {
public:
    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    /// Takes the lock of the data file without waiting. Held for the life of
    /// the process: the lock file is never closed, and the kernel drops the
    /// lock when the process ends, crash or not. Asking again once held
    /// gives First.
    InstanceResult Acquire(const std::string& dataFile);
    /// What went wrong in the last Acquire() that returned Failed.
    const std::string& Failure() const { return failure_; }

    /// After AlreadyRunning: asks the holder to show its window and waits a
    /// few seconds for its answer. False when no copy answered.
    bool AskHolderToShow();
    /// After First: starts listening for show requests; onRequest runs in
    /// the event loop of the calling thread. False (Failure() saying why)
    /// when the channel could not be opened; the guard itself still holds.
    bool WatchShowRequests(std::function<void()> onRequest);

private:
    int folderFd_ = -1;
    int lockFd_ = -1;
    std::string folderPath_;
    std::string failure_;
    std::unique_ptr<ShowRequestListener> listener_;
};

} // namespace platform_linux
