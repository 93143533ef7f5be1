// The session bus, found the way the session announces it.
#include "platform/linux/dbus_proxies.h"

#include <QFileInfo>
#include <cstdlib>

namespace platform_linux {

QDBusConnection ConnectSessionBus(const QString& name) {
    QString address = QString::fromLocal8Bit(std::getenv("DBUS_SESSION_BUS_ADDRESS"));
    if (address.isEmpty()) {
        // The bus a systemd user session keeps in the runtime folder.
        const QString runtime = QString::fromLocal8Bit(std::getenv("XDG_RUNTIME_DIR"));
        const QString socket = runtime + QStringLiteral("/bus");
        if (!runtime.isEmpty() && QFileInfo(socket).exists())
            address = QStringLiteral("unix:path=") + socket;
    }
    if (address.isEmpty())
        return QDBusConnection(name);
    return QDBusConnection::connectToBus(address, name);
}

} // namespace platform_linux
