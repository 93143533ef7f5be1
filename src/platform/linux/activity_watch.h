// The watch of the user's activity: the first way the session offers, in
// order of how finely it tells.
#pragma once

#include "platform/linux/activity_sources.h"

namespace platform_linux {

class UserActivityWatch {
public:
    /// Ends any earlier watch and starts one with the first source that works:
    /// the X11 cursor (outside a Wayland session), the compositor's idle
    /// notifications, GNOME's idle monitor, logind's idle hint, and last the
    /// X11 cursor of XWayland, which sees only the pointer over X windows.
    ActivitySource Start(ActivityCallback onActive);
    void Stop() { watch_.reset(); }
    /// The source of the running watch, None when none runs.
    ActivitySource Source() const { return watch_ ? watch_->Source() : ActivitySource::None; }

private:
    std::unique_ptr<ActivitySourceWatch> watch_;
};

} // namespace platform_linux
