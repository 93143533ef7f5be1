// Keeping a restored window where the user can reach it: a place stored on
// a screen that has gone, or by another desktop, must not leave the window's
// title bar and tab row off every screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

/// The strip at the top of a window by which the user moves it: the title
/// bar (the tab row lies just below it).
inline constexpr int kTitleRowHeight = 30;
/// How much of that strip must lie on a screen for the user to grab it.
inline constexpr int kTitleGrabWidth = 60;

/// Where a window with `bounds` goes: its own place while its title row lies
/// on one of the `areas` (top to bottom, at least kTitleGrabWidth of it
/// across); otherwise inside the nearest area (the whole window where it
/// fits, its top-left corner at the area's where it does not). No areas:
/// its own place.
QPoint PlaceOnScreens(const QRect& bounds, const std::vector<QRect>& areas);

/// The available geometry (the desktop without its panels) of every screen.
std::vector<QRect> AvailableScreenAreas();
