#include "app/window_system.h"

#include <QGuiApplication>

namespace {
std::optional<WindowSystemTraits> testTraits;
} // namespace

WindowSystemTraits TraitsOfPlatform(const QString& platformName) {
    // Every Wayland plugin of Qt is named "wayland" or "wayland-" + its
    // buffer integration (wayland-egl, wayland-xcomposite-glx ...).
    if (platformName == QLatin1String("wayland") ||
        platformName.startsWith(QLatin1String("wayland-")))
        return {.KnowsWindowPosition = false, .AppliesWindowOpacity = false};
    return {};
}

WindowSystemTraits CurrentWindowSystem() {
    if (testTraits)
        return *testTraits;
    return TraitsOfPlatform(QGuiApplication::platformName());
}

void SetWindowSystemForTests(std::optional<WindowSystemTraits> traits) {
    testTraits = traits;
}
