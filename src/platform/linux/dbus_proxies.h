// The few D-Bus interfaces the activity watch listens to, as Qt proxies: a
// D-Bus signal reaches the proxy's Qt signal of the same name and arguments.
#pragma once

#include <QDBusAbstractInterface>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform_linux {

/// A connection of our own to the session bus, named `name`; not connected
/// when the session has no bus. Never starts a bus of its own (libdbus would
/// start one that outlives the program where only X11 is there).
QDBusConnection ConnectSessionBus(const QString& name);

class MutterIdleMonitorProxy final : public QDBusAbstractInterface {
    Q_OBJECT
public:
    explicit MutterIdleMonitorProxy(const QDBusConnection& bus)
        : QDBusAbstractInterface(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                 QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                 "org.gnome.Mutter.IdleMonitor", bus, nullptr) {}
Q_SIGNALS:
    void WatchFired(uint id);
};

class PropertiesProxy final : public QDBusAbstractInterface {
    Q_OBJECT
public:
    PropertiesProxy(const QString& service, const QString& path, const QDBusConnection& bus)
        : QDBusAbstractInterface(service, path, "org.freedesktop.DBus.Properties", bus, nullptr) {}
Q_SIGNALS:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);
};

} // namespace platform_linux
