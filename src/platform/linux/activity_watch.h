// The watch of the user's activity: the first way the session offers, in
// order of how finely it tells.
#pragma once

#include "platform/linux/activity_sources.h"

#include <vector>

namespace platform_linux {

enum class SourceKind { Cursor, WaylandIdle, GnomeIdle, LogindIdle };

/// The sources to try, best first, on X11 (the xcb platform) or not, in a
/// Wayland session (WAYLAND_DISPLAY set) or not. The X11 cursor is exact
/// outside Wayland; under XWayland it sees only the pointer over X windows,
/// so the session's own notifications come first there.
std::vector<SourceKind> SourceOrder(bool x11, bool waylandSession);

class UserActivityWatch {
public:
    /// Ends any earlier watch and starts one with the first source of
    /// SourceOrder() that works here.
    ActivitySource Start(ActivityCallback onActive);
    void Stop() { watch_.reset(); }
    /// The source of the running watch, None when none runs.
    ActivitySource Source() const { return watch_ ? watch_->Source() : ActivitySource::None; }

private:
    std::unique_ptr<ActivitySourceWatch> watch_;
};

} // namespace platform_linux
