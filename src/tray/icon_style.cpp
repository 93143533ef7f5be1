// The five tray icon styles.
#include "tray/icon_style.h"

// Pairs a style number with an icon kind and its text; bytes shift right by 20 with the fraction
// dropped, so 3000000 free bytes read 2, and an unknown style yields no text.
TrayIconPlan PlanTrayIcon(int style, int minutesToday, const MemoryStatus& memory) {
    switch (style) {
    case 0:
        return {TrayIconKind::ProgramIcon, {}};
    case 1:
        return {TrayIconKind::Digital, std::to_string(minutesToday)};
    case 2:
        return {TrayIconKind::Digital, std::to_string(memory.AvailPhys >> 20)};
    case 3:
        return {TrayIconKind::Digital, std::to_string(memory.MemoryLoad)};
    case 4:
        return {TrayIconKind::Digital, std::to_string(memory.AvailVirtual >> 20)};
    default:
        return {TrayIconKind::Unchanged, {}};
    }
}
