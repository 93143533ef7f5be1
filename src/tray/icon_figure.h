// A figure as the digital tray icon can show it: in its own unit while its
// digits fit the 16-pixel picture, else in the next larger unit that fits,
// so the icon never shows digits cut out of the middle of a longer figure.
#pragma once

#include <cstdint>
#include <string>

/// The unit a figure is counted in, and the larger units it can move to.
enum class FigureUnit {
    Minutes,   ///< then hours, then days
    Megabytes, ///< then gigabytes, terabytes, petabytes (1024 each)
    Plain,     ///< no larger unit: shown as it is
};

struct IconFigure {
    /// What the icon draws: digits, a minus sign, at most one decimal point.
    std::string Text;
    /// True when Text is the figure itself, in its own unit.
    bool Exact = true;
};

/// True when the text fits the 16-pixel icon without losing a column.
bool FitsIcon(const std::string& text);

/// The figure in the first unit, from its own upward, whose text fits: with
/// one decimal where that fits, else whole. Larger units are cut toward zero
/// (22 974 MB reads "22.4", 1 234 minutes "20.5"), so the icon never shows
/// more than there is. A figure too long in every unit shows in the largest.
IconFigure FitIconFigure(std::int64_t value, FigureUnit unit);
