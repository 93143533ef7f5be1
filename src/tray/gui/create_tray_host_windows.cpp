// On Windows the notification area is the one tray: Qt's own icon.
#include "tray/gui/create_tray_host.h"
#include "tray/gui/system_tray_host.h"

std::unique_ptr<TrayHost> CreateTrayHost() {
    return std::make_unique<SystemTrayHost>();
}
