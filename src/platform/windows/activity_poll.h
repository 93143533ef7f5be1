// The user's activity on Windows: the time of the last key or pointer input
// and the cursor's position, looked at twice a second on the thread that runs
// the program's message loop while an alarm waits for the user.
#pragma once

#include "platform/platform.h"

#include <functional>

namespace platform_windows {

class ActivityPoll {
public:
    ActivityPoll() = default;
    ~ActivityPoll();
    ActivityPoll(const ActivityPoll&) = delete;
    ActivityPoll& operator=(const ActivityPoll&) = delete;

    /// Starts (or starts afresh) looking; onActive runs from the message
    /// loop of the calling thread at each change. None when no timer window
    /// could be made.
    ActivitySource Start(std::function<void()> onActive);
    void Stop();

private:
    struct Access;
    void Look();

    void* window_ = nullptr;
    std::function<void()> onActive_;
    unsigned long lastInput_ = 0;
    long lastX_ = 0;
    long lastY_ = 0;
};

} // namespace platform_windows
