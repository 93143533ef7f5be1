// Choosing the source of the user's activity.
#include "platform/linux/activity_watch.h"

#include <QGuiApplication>
#include <cstdlib>

namespace platform_linux {
namespace {

bool OnX11() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

bool InWaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

} // namespace

ActivitySource UserActivityWatch::Start(ActivityCallback onActive) {
    watch_.reset();
    const bool x11 = OnX11();
    const bool wayland = InWaylandSession();
    if (x11 && !wayland)
        watch_ = StartCursorWatch(onActive);
    if (!watch_ && wayland)
        watch_ = StartWaylandIdleWatch(onActive);
    if (!watch_)
        watch_ = StartGnomeIdleWatch(onActive);
    if (!watch_)
        watch_ = StartLogindIdleWatch(onActive);
    if (!watch_ && x11)
        watch_ = StartCursorWatch(onActive);
    return Source();
}

} // namespace platform_linux
