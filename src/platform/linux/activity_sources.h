// The ways a Linux session can tell that its user became active. Each
// Start… function begins one such watch, or returns nothing when the session
// does not offer that way; the watch ends when the object is destroyed. The
// callbacks run on the main thread, from its Qt event loop.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <memory>

namespace platform_linux {

class ActivitySourceWatch {
public:
    virtual ~ActivitySourceWatch() = default;
    virtual ActivitySource Source() const = 0;
};

using ActivityCallback = std::function<void()>;

/// The pointer's position under X11 (the xcb platform), looked at twice a
/// second; each change is activity.
std::unique_ptr<ActivitySourceWatch> StartCursorWatch(ActivityCallback onActive);
/// The compositor's idle notifications on the session's Wayland display
/// (ext_idle_notifier_v1, else org_kde_kwin_idle).
std::unique_ptr<ActivitySourceWatch> StartWaylandIdleWatch(ActivityCallback onActive);
/// GNOME's org.gnome.Mutter.IdleMonitor on the session bus.
std::unique_ptr<ActivitySourceWatch> StartGnomeIdleWatch(ActivityCallback onActive);
/// logind's IdleHint of this process's session (or of all sessions), on the
/// system bus: activity is the hint turning from idle to not idle.
std::unique_ptr<ActivitySourceWatch> StartLogindIdleWatch(ActivityCallback onActive);

} // namespace platform_linux
