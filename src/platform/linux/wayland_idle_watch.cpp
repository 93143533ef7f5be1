// The user's activity on Wayland, where no program sees the pointer outside
// its own windows: the compositor says when the seat has been idle for a
// moment and when it is in use again. A connection of our own to the
// session's display, so Qt's (if Qt runs on Wayland at all) is left alone.
#include "platform/linux/wayland_idle_watch.h"
#include "platform/linux/activity_sources.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include <QSocketNotifier>
#include <cstring>
#include <wayland-client.h>

namespace platform_linux {
namespace {

// Idle for this long, then any input is "resumed": the news that the user is
// back. Short, so that a user who merely pauses while the alarm sounds is
// heard at the next key or move.
constexpr std::uint32_t kIdleTimeoutMs = 1000;

} // namespace

struct WaylandIdleWatch::Globals {
    std::uint32_t notifier = 0; ///< ext_idle_notifier_v1
    std::uint32_t kdeIdle = 0;  ///< org_kde_kwin_idle
    std::uint32_t seat = 0;     ///< the first wl_seat
};

namespace {

void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* found = static_cast<WaylandIdleWatch::Globals*>(data);
    if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        found->notifier = name;
    else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        found->kdeIdle = name;
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && found->seat == 0)
        found->seat = name;
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

} // namespace

struct WaylandIdleWatch::Listeners {
    static void Idled(void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleWatch*>(data)->idle_ = true;
    }
    static void Resumed(void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleWatch*>(data)->Resumed();
    }
    static void KdeIdled(void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleWatch*>(data)->idle_ = true;
    }
    static void KdeResumed(void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleWatch*>(data)->Resumed();
    }
    static constexpr ext_idle_notification_v1_listener kNotification{Idled, Resumed};
    static constexpr org_kde_kwin_idle_timeout_listener kKdeTimeout{KdeIdled, KdeResumed};
};

std::unique_ptr<WaylandIdleWatch> WaylandIdleWatch::Start(ActivityCallback onActive) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return nullptr;
    std::unique_ptr<WaylandIdleWatch> watch(new WaylandIdleWatch(display, std::move(onActive)));
    if (!watch->Subscribe())
        return nullptr;
    return watch;
}

WaylandIdleWatch::WaylandIdleWatch(wl_display* display, ActivityCallback onActive)
    : display_(display), onActive_(std::move(onActive)) {}

WaylandIdleWatch::~WaylandIdleWatch() {
    notifier_.reset();
    if (notification_)
        ext_idle_notification_v1_destroy(notification_);
    if (idleNotifier_)
        ext_idle_notifier_v1_destroy(idleNotifier_);
    if (kdeTimeout_)
        org_kde_kwin_idle_timeout_release(kdeTimeout_);
    if (kdeIdle_)
        org_kde_kwin_idle_destroy(kdeIdle_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_display_disconnect(display_);
}

bool WaylandIdleWatch::Subscribe() {
    Globals found;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, &found);
    if (wl_display_roundtrip(display_) < 0 || found.seat == 0 ||
        (found.notifier == 0 && found.kdeIdle == 0))
        return false;
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, found.seat, &wl_seat_interface, 1));
    if (found.notifier != 0) {
        idleNotifier_ = static_cast<ext_idle_notifier_v1*>(
            wl_registry_bind(registry_, found.notifier, &ext_idle_notifier_v1_interface, 1));
        notification_ =
            ext_idle_notifier_v1_get_idle_notification(idleNotifier_, kIdleTimeoutMs, seat_);
        ext_idle_notification_v1_add_listener(notification_, &Listeners::kNotification, this);
        source_ = ActivitySource::IdleNotify;
    } else {
        kdeIdle_ = static_cast<org_kde_kwin_idle*>(
            wl_registry_bind(registry_, found.kdeIdle, &org_kde_kwin_idle_interface, 1));
        kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, kIdleTimeoutMs);
        org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &Listeners::kKdeTimeout, this);
        source_ = ActivitySource::KdeIdle;
    }
    // The objects exist once the compositor has seen the requests.
    if (wl_display_roundtrip(display_) < 0)
        return false;
    notifier_ =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Dispatch(); });
    return true;
}

void WaylandIdleWatch::Dispatch() {
    // The compositor went away: no more news, and no busy loop on a dead
    // socket either.
    if (wl_display_dispatch(display_) < 0) {
        notifier_->setEnabled(false);
        return;
    }
    wl_display_flush(display_);
}

void WaylandIdleWatch::Resumed() {
    idle_ = false;
    onActive_();
}

std::unique_ptr<ActivitySourceWatch> StartWaylandIdleWatch(ActivityCallback onActive) {
    return WaylandIdleWatch::Start(std::move(onActive));
}

} // namespace platform_linux
