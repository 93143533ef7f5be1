/*
 * Decides where a restored window's top-left corner goes, given its stored bounds and the usable
 * areas of the screens. The bounds are reduced to a title row, and that row is tested against each
 * area in turn; the first area that shows enough of it leaves the window where it was. Failing
 * that, the closest area is kept and the corner is clamped into it. The placement works on plain
 * rectangles, and a separate function asks Qt for the real ones, so it can run without screens.
 */
#include "app/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

QRect TitleRow(const QRect& bounds) {
    // A window lower than kTitleRowHeight has a title row of its own height, so the row never
    // reaches below the window.
    return {bounds.topLeft(), QSize(bounds.width(), std::min(kTitleRowHeight, bounds.height()))};
}

bool CanGrab(const QRect& titleRow, const QRect& area) {
    // QRect's right() is the last column inside, hence the + 1. A row 800 wide at x = -750 ends at
    // 49, so an area starting at 0 shows 50 columns of it: too few. At x = -740 it shows 60, which
    // is enough.
    const int across =
        std::min(titleRow.right(), area.right()) - std::max(titleRow.left(), area.left()) + 1;
    // The row must lie in the area over its full height, but only partly across. A window narrower
    // than kTitleGrabWidth needs its whole width inside.
    return titleRow.top() >= area.top() && titleRow.bottom() <= area.bottom() &&
           across >= std::min(kTitleGrabWidth, titleRow.width());
}

/// Squared distance between two rectangles; 0 when they overlap.
std::int64_t Distance(const QRect& a, const QRect& b) {
    // At most one of the two differences is positive, and neither is when the spans overlap.
    // Rectangles that merely touch are 1 apart, since right() and bottom() are inclusive.
    const std::int64_t dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const std::int64_t dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

std::int64_t Overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : std::int64_t{both.width()} * both.height();
}

/// `value` moved just far enough for [value, value + length) to lie inside
/// [start, start + span); `start` when it cannot.
int ClampInto(int value, int length, int start, int span) {
    // This also keeps std::clamp valid: its upper bound, start + span - length, must not fall
    // below start.
    if (length >= span)
        return start;
    return std::clamp(value, start, start + span - length);
}

} // namespace

QPoint PlaceOnScreens(const QRect& bounds, const std::vector<QRect>& areas) {
    const QRect titleRow = TitleRow(bounds);
    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    std::int64_t nearestOverlap = -1;
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        // A match returns at once, even after an earlier area was noted as nearest.
        if (CanGrab(titleRow, area))
            return bounds.topLeft();
        // Between areas the title row touches alike, the one holding more
        // of the window.
        const std::int64_t distance = Distance(titleRow, area);
        const std::int64_t overlap = Overlap(bounds, area);
        if (distance < nearestDistance ||
            (distance == nearestDistance && overlap > nearestOverlap)) {
            nearest = &area;
            nearestDistance = distance;
            nearestOverlap = overlap;
        }
    }
    if (!nearest)
        return bounds.topLeft();
    // Each axis is clamped on its own. A 400 wide window at x = 1800 moves to 1520 in an area from
    // 0 with width 1920.
    return {ClampInto(bounds.left(), bounds.width(), nearest->left(), nearest->width()),
            ClampInto(bounds.top(), bounds.height(), nearest->top(), nearest->height())};
}

std::vector<QRect> AvailableScreenAreas() {
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}
