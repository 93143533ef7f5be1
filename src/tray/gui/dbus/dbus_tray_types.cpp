// Marshalling of the tray's D-Bus structures. A menu item's children travel
// as variants (av), each holding an item again.
#include "tray/gui/dbus/dbus_tray_types.h"

#include <QDBusMetaType>

// Each tray structure crosses D-Bus through a pair of stream operators, one writing its fields and
// one reading them back. QtDBus derives a type's signature by running the writing operator, so
// field order is the wire format: change both halves of a pair together, along with the signatures
// the adaptors declare. RegisterTrayDbusTypes makes the operators known to QtDBus, and the nested
// menu items depend on that registration too.
QDBusArgument& operator<<(QDBusArgument& out, const IconPixmap& pixmap) {
    out.beginStructure();
    out << pixmap.Width << pixmap.Height << pixmap.Argb;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, IconPixmap& pixmap) {
    in.beginStructure();
    in >> pixmap.Width >> pixmap.Height >> pixmap.Argb;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const SniToolTip& tip) {
    out.beginStructure();
    out << tip.IconName << tip.Pixmaps << tip.Title << tip.Description;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, SniToolTip& tip) {
    in.beginStructure();
    in >> tip.IconName >> tip.Pixmaps >> tip.Title >> tip.Description;
    in.endStructure();
    return in;
}

// A D-Bus signature cannot contain itself, so the children's type is hidden behind a variant and
// the signature stays (ia{sv}av) at any depth.
QDBusArgument& operator<<(QDBusArgument& out, const MenuNode& node) {
    out.beginStructure();
    out << node.Id << node.Properties;
    // The element type is named up front so that an item without children still sends a correctly
    // typed empty array.
    out.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const MenuNode& child : node.Children)
        out << QDBusVariant(QVariant::fromValue(child));
    out.endArray();
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MenuNode& node) {
    in.beginStructure();
    in >> node.Id >> node.Properties;
    // The loop below appends, so children the caller's node already held would otherwise stay in
    // front of those read.
    node.Children.clear();
    in.beginArray();
    while (!in.atEnd()) {
        QDBusVariant child;
        in >> child;
        // A structure inside a received variant arrives still packed as a QDBusArgument; the cast
        // runs this operator on it again, one level deeper.
        node.Children.append(qdbus_cast<MenuNode>(child.variant().value<QDBusArgument>()));
    }
    in.endArray();
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const MenuItemProperties& item) {
    out.beginStructure();
    out << item.Id << item.Properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MenuItemProperties& item) {
    in.beginStructure();
    in >> item.Id >> item.Properties;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const MenuItemPropertyNames& item) {
    out.beginStructure();
    out << item.Id << item.Names;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MenuItemPropertyNames& item) {
    in.beginStructure();
    in >> item.Id >> item.Names;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const MenuEvent& event) {
    out.beginStructure();
    out << event.Id << event.EventId << event.Data << event.Timestamp;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, MenuEvent& event) {
    in.beginStructure();
    in >> event.Id >> event.EventId >> event.Data >> event.Timestamp;
    in.endStructure();
    return in;
}

// QtDBus treats a list as a type of its own, so registering the element does not cover it.
// MenuNode needs no list entry because its children travel as QDBusVariant.
void RegisterTrayDbusTypes() {
    qDBusRegisterMetaType<IconPixmap>();
    qDBusRegisterMetaType<QList<IconPixmap>>();
    qDBusRegisterMetaType<SniToolTip>();
    qDBusRegisterMetaType<MenuNode>();
    qDBusRegisterMetaType<MenuItemProperties>();
    qDBusRegisterMetaType<QList<MenuItemProperties>>();
    qDBusRegisterMetaType<MenuItemPropertyNames>();
    qDBusRegisterMetaType<QList<MenuItemPropertyNames>>();
    qDBusRegisterMetaType<MenuEvent>();
    qDBusRegisterMetaType<QList<MenuEvent>>();
}
