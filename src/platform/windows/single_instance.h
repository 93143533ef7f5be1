// One copy per session: a named file mapping that lives as long as the
// process holding it, and a pair of named events through which a second
// start asks the first copy to show its window.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <string>
#include <thread>

namespace platform_windows {

class SingleInstance {
public:
    /// name is the mapping's name ("ddd" for the program); the events take
    /// it with " show request" and " shown" appended.
    explicit SingleInstance(std::wstring name);
    /// Stops the watch; the guard itself stays held until the process ends.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the guard under its name with `suffix` appended (the data
    /// file's part of it); the name stays once the guard is held.
    InstanceResult Acquire(const std::wstring& suffix = {});
    /// Why the last Acquire() failed, in words for a message box.
    const std::string& FailureText() const { return failure_; }

    /// Asks the holder to show its window and waits up to waitMs for it to
    /// confirm; false when nobody holds the guard or no answer came.
    bool AskHolderToShow(unsigned long waitMs) const;
    /// After Acquire() returned First: onRequest runs on this (the calling)
    /// thread, from its message loop, for every request. A later call
    /// replaces the handler.
    void WatchShowRequests(std::function<void()> onRequest);

private:
    struct Access; // the window procedure's way in
    friend struct Access;
    void WaitForRequests();
    void DeliverRequest();

    std::wstring name_;
    std::string failure_;
    bool held_ = false;
    void* requestEvent_ = nullptr;
    void* shownEvent_ = nullptr;
    void* stopEvent_ = nullptr;
    void* window_ = nullptr;
    std::function<void()> onRequest_;
    std::thread waiter_;
};

} // namespace platform_windows
