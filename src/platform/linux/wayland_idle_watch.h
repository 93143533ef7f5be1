// The compositor's idle notifications as a watch of the user's activity.
#pragma once

#include "platform/linux/activity_sources.h"

#include <cstdint>
#include <memory>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace platform_linux {

class WaylandIdleWatch final : public ActivitySourceWatch {
public:
    /// Connects to the display WAYLAND_DISPLAY names; nothing when there is
    /// none or its compositor offers neither protocol.
    static std::unique_ptr<WaylandIdleWatch> Start(ActivityCallback onActive);
    ~WaylandIdleWatch() override;
    WaylandIdleWatch(const WaylandIdleWatch&) = delete;
    WaylandIdleWatch& operator=(const WaylandIdleWatch&) = delete;

    ActivitySource Source() const override { return source_; }
    /// The compositor said the seat is idle and has not said it is in use since.
    bool SeatIdle() const { return idle_; }

    struct Globals;

private:
    struct Listeners;
    WaylandIdleWatch(wl_display* display, ActivityCallback onActive);
    bool Subscribe();
    void Dispatch();
    void Resumed();

    wl_display* display_;
    ActivityCallback onActive_;
    ActivitySource source_ = ActivitySource::None;
    bool idle_ = false;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* idleNotifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;
    org_kde_kwin_idle* kdeIdle_ = nullptr;
    org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace platform_linux
