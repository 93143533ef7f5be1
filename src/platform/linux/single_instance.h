// The one-copy-per-user guard: an advisory lock on the file "ddd" in a
// folder only the user can create, and the channel by which a second start
// asks the running copy to show its window.
#pragma once

#include "platform/linux/show_requests.h"
#include "platform/platform.h"

#include <functional>
#include <memory>
#include <string>

namespace platform_linux {

/// The folder for the guard: $XDG_RUNTIME_DIR when it is a private folder of
/// ours, else $XDG_CACHE_HOME/taviro (default ~/.cache/taviro), made with
/// mode 0700. Either is opened without following a link and must be a
/// folder the effective user owns with no rights for others. Returns the
/// open folder (or -1, why then saying what was wrong) and its path.
int OpenInstanceFolder(std::string& path, std::string& why);

class InstanceGuard {
public:
    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    /// Takes the lock without waiting. Held for the life of the process: the
    /// lock file is never closed, and the kernel drops the lock when the
    /// process ends, crash or not. Asking again once held gives First.
    InstanceResult Acquire();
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
