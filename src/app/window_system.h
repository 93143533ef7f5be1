// What the window system lets the program do with its own main window.
// X11 and Windows let a program read and set its window's place and apply a
// window's opacity; a Wayland compositor does neither: it places windows
// itself, Qt reports made-up positions, and the opacity Qt reads back was
// never applied.
#pragma once

#include <QString>
#include <optional>

struct WindowSystemTraits {
    /// The program can learn and set where its window is on the screen.
    bool KnowsWindowPosition = true;
    /// The window system blends the window with what is behind it by the
    /// window's opacity; otherwise the program draws the translucency.
    bool AppliesWindowOpacity = true;
    bool operator==(const WindowSystemTraits&) const = default;
};

/// The traits of a Qt platform plugin by its name ("xcb", "wayland",
/// "wayland-egl", "windows" ...).
WindowSystemTraits TraitsOfPlatform(const QString& platformName);

/// The traits of the running platform plugin, or those a test has set.
WindowSystemTraits CurrentWindowSystem();

/// Tests set the traits the next windows see; nothing goes back to the
/// running platform's.
void SetWindowSystemForTests(std::optional<WindowSystemTraits> traits);
