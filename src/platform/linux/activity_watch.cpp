// Choosing the source of the user's activity.
#include "platform/linux/activity_watch.h"

#include <QGuiApplication>
#include <cstdlib>

namespace platform_linux {
namespace {

// Picks one source of user activity for the session. Two probes of the environment feed
// SourceOrder(), and Start() walks that list until StartSource() gives a watch that is not null.
// The watch held in watch_ is the whole state, so it also decides what Source() reports.
bool OnX11() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

bool InWaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

std::unique_ptr<ActivitySourceWatch> StartSource(SourceKind kind,
                                                 const ActivityCallback& onActive) {
    switch (kind) {
    case SourceKind::Cursor:
        return StartCursorWatch(onActive);
    case SourceKind::WaylandIdle:
        return StartWaylandIdleWatch(onActive);
    case SourceKind::GnomeIdle:
        return StartGnomeIdleWatch(onActive);
    case SourceKind::LogindIdle:
        return StartLogindIdleWatch(onActive);
    }
    return nullptr;
}

} // namespace

// With both flags set the order is WaylandIdle, GnomeIdle, LogindIdle, Cursor; with neither it is
// GnomeIdle, LogindIdle.
std::vector<SourceKind> SourceOrder(bool x11, bool waylandSession) {
    if (x11 && !waylandSession)
        return {SourceKind::Cursor};
    std::vector<SourceKind> order;
    if (waylandSession)
        order.push_back(SourceKind::WaylandIdle);
    order.push_back(SourceKind::GnomeIdle);
    order.push_back(SourceKind::LogindIdle);
    if (x11)
        order.push_back(SourceKind::Cursor);
    return order;
}

ActivitySource UserActivityWatch::Start(ActivityCallback onActive) {
    // The old watch must go first: a GNOME watch disconnects a fixed connection name when
    // destroyed, which would cut off a new watch already using that name.
    watch_.reset();
    for (SourceKind kind : SourceOrder(OnX11(), InWaylandSession())) {
        watch_ = StartSource(kind, onActive);
        if (watch_)
            break;
    }
    return Source();
}

} // namespace platform_linux
