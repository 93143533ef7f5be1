// The structures the tray's D-Bus interfaces carry, as QtDBus marshals them:
// the StatusNotifierItem's pictures and tooltip and the menu's items and
// events. RegisterTrayDbusTypes() once before any object is exported.
#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "tray/gui/dbus/icon_pixmaps.h"
#include "tray/gui/dbus/menu_layout.h"

/// (sa(iiay)ss): icon name, pictures, title, description.
struct SniToolTip {
    QString IconName;
    QList<IconPixmap> Pixmaps;
    QString Title;
    QString Description;
};

/// (ia{sv}): one item's properties.
struct MenuItemProperties {
    int Id = 0;
    QVariantMap Properties;
};

/// (ias): one item's property names.
struct MenuItemPropertyNames {
    int Id = 0;
    QStringList Names;
};

/// (isvu): an event a host sends to an item.
struct MenuEvent {
    int Id = 0;
    QString EventId;
    QDBusVariant Data;
    uint Timestamp = 0;
};

Q_DECLARE_METATYPE(IconPixmap)
Q_DECLARE_METATYPE(SniToolTip)
Q_DECLARE_METATYPE(MenuNode)
Q_DECLARE_METATYPE(MenuItemProperties)
Q_DECLARE_METATYPE(MenuItemPropertyNames)
Q_DECLARE_METATYPE(MenuEvent)

QDBusArgument& operator<<(QDBusArgument& out, const IconPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& in, IconPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& out, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& in, SniToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& out, const MenuNode& node);
const QDBusArgument& operator>>(const QDBusArgument& in, MenuNode& node);
QDBusArgument& operator<<(QDBusArgument& out, const MenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& in, MenuItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& out, const MenuItemPropertyNames& item);
const QDBusArgument& operator>>(const QDBusArgument& in, MenuItemPropertyNames& item);
QDBusArgument& operator<<(QDBusArgument& out, const MenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& in, MenuEvent& event);

void RegisterTrayDbusTypes();
