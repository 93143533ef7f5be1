// Which icon the tray shows for a stored icon style.
#pragma once

#include <string>

#include "platform/platform.h"
#include "tray/icon_figure.h"

enum class TrayIconKind {
    ProgramIcon, ///< the program's own icon
    Digital,     ///< a number drawn as the digital icon
    Unchanged,   ///< an unknown style: the icon stays as it is
};

struct TrayIconPlan {
    TrayIconKind Kind = TrayIconKind::Unchanged;
    /// The number to draw, for TrayIconKind::Digital.
    std::string Text;
    /// A tooltip line with the exact figure, when Text shows it in a larger
    /// unit and the tooltip does not hold it already; else empty.
    std::string ExactFigure;
};

/// Style 0 the program icon; 1 today's minutes; 2 free physical memory in MB;
/// 3 memory load in per cent; 4 free virtual memory in MB (MB = bytes >> 20);
/// any other value leaves the icon unchanged. Plain decimals, no grouping; a
/// figure too long for the icon in the next unit that fits (FitIconFigure).
TrayIconPlan PlanTrayIcon(int style, int minutesToday, const MemoryStatus& memory);
