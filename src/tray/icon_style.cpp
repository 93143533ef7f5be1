// The five tray icon styles.
#include "tray/icon_style.h"

namespace {

constexpr const char* kFreePhysical = "свободно ОП ";
constexpr const char* kFreeVirtual = "свободно вирт. ";
constexpr const char* kMb = "Мб";

TrayIconPlan Digital(std::int64_t value, FigureUnit unit, const char* label = nullptr) {
    const IconFigure figure = FitIconFigure(value, unit);
    TrayIconPlan plan{TrayIconKind::Digital, figure.Text, {}};
    // The minutes are exact in the tooltip already; a memory figure shown
    // in a larger unit is added there whole.
    if (!figure.Exact && label)
        plan.ExactFigure = label + std::to_string(value) + kMb;
    return plan;
}

} // namespace

TrayIconPlan PlanTrayIcon(int style, int minutesToday, const MemoryStatus& memory) {
    switch (style) {
    case 0:
        return {TrayIconKind::ProgramIcon, {}, {}};
    case 1:
        return Digital(minutesToday, FigureUnit::Minutes);
    case 2:
        return Digital(static_cast<std::int64_t>(memory.AvailPhys >> 20), FigureUnit::Megabytes,
                       kFreePhysical);
    case 3:
        return Digital(memory.MemoryLoad, FigureUnit::Plain);
    case 4:
        return Digital(static_cast<std::int64_t>(memory.AvailVirtual >> 20), FigureUnit::Megabytes,
                       kFreeVirtual);
    default:
        return {TrayIconKind::Unchanged, {}, {}};
    }
}
