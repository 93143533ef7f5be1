// A QMenu published on D-Bus as com.canonical.dbusmenu, for tray hosts that
// draw the menu themselves: they read its items, are told when items change,
// and send clicks, which trigger the actions in the program's own loop.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "tray/gui/dbus/dbus_tray_types.h"
#include "tray/gui/dbus/menu_layout.h"

class DbusMenu final : public QObject {
    Q_OBJECT
public:
    explicit DbusMenu(QObject* parent = nullptr);

    /// The menu to publish (null: an empty one). Hosts are told to read it again.
    void SetMenu(QMenu* menu);

    /// The items below parentId, `depth` levels deep (-1: all), with the
    /// named properties (empty: all); the layout's revision, or none when
    /// there is no such item.
    std::optional<uint> Layout(int parentId, int depth, const QStringList& names, MenuNode& out);
    /// The named properties of each item; unknown ids are left out.
    QList<MenuItemProperties> GroupProperties(const QList<int>& ids, const QStringList& names);
    /// One property of one item; none for an unknown item or an unset property.
    std::optional<QVariant> Property(int id, const QString& name);
    /// A host's event on an item ("clicked", "opened", "closed"); false for an
    /// unknown item.
    bool HandleEvent(int id, const QString& eventId);
    /// The host is about to show this (sub)menu: its menu is told, so it can
    /// bring its items up to date. Whether the items changed, or none for an
    /// unknown item.
    std::optional<bool> PrepareToShow(int id);

signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemsPropertiesUpdated(const QList<MenuItemProperties>& updated,
                                const QList<MenuItemPropertyNames>& removed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Compares the menu with what hosts were last told and tells them what
    /// changed; true when anything did.
    bool Refresh();
    void WatchMenus(QMenu* menu);
    QMenu* MenuOfItem(int id) const;

    QPointer<QMenu> menu_;
    MenuNode published_;
    uint revision_ = 1;
    QTimer refreshSoon_;
};

class DbusMenuAdaptor final : public QDBusAbstractAdaptor, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"com.canonical.dbusmenu\">\n"
                "  <property name=\"Version\" type=\"u\" access=\"read\"/>\n"
                "  <property name=\"TextDirection\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"IconThemePath\" type=\"as\" access=\"read\"/>\n"
                "  <method name=\"GetLayout\">\n"
                "    <arg type=\"i\" name=\"parentId\" direction=\"in\"/>\n"
                "    <arg type=\"i\" name=\"recursionDepth\" direction=\"in\"/>\n"
                "    <arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>\n"
                "    <arg type=\"u\" name=\"revision\" direction=\"out\"/>\n"
                "    <arg type=\"(ia{sv}av)\" name=\"layout\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <method name=\"GetGroupProperties\">\n"
                "    <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
                "    <arg type=\"as\" name=\"propertyNames\" direction=\"in\"/>\n"
                "    <arg type=\"a(ia{sv})\" name=\"properties\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <method name=\"GetProperty\">\n"
                "    <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "    <arg type=\"s\" name=\"name\" direction=\"in\"/>\n"
                "    <arg type=\"v\" name=\"value\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <method name=\"Event\">\n"
                "    <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "    <arg type=\"s\" name=\"eventId\" direction=\"in\"/>\n"
                "    <arg type=\"v\" name=\"data\" direction=\"in\"/>\n"
                "    <arg type=\"u\" name=\"timestamp\" direction=\"in\"/>\n"
                "  </method>\n"
                "  <method name=\"EventGroup\">\n"
                "    <arg type=\"a(isvu)\" name=\"events\" direction=\"in\"/>\n"
                "    <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <method name=\"AboutToShow\">\n"
                "    <arg type=\"i\" name=\"id\" direction=\"in\"/>\n"
                "    <arg type=\"b\" name=\"needUpdate\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <method name=\"AboutToShowGroup\">\n"
                "    <arg type=\"ai\" name=\"ids\" direction=\"in\"/>\n"
                "    <arg type=\"ai\" name=\"updatesNeeded\" direction=\"out\"/>\n"
                "    <arg type=\"ai\" name=\"idErrors\" direction=\"out\"/>\n"
                "  </method>\n"
                "  <signal name=\"ItemsPropertiesUpdated\">\n"
                "    <arg type=\"a(ia{sv})\" name=\"updatedProps\"/>\n"
                "    <arg type=\"a(ias)\" name=\"removedProps\"/>\n"
                "  </signal>\n"
                "  <signal name=\"LayoutUpdated\">\n"
                "    <arg type=\"u\" name=\"revision\"/>\n"
                "    <arg type=\"i\" name=\"parent\"/>\n"
                "  </signal>\n"
                "  <signal name=\"ItemActivationRequested\">\n"
                "    <arg type=\"i\" name=\"id\"/>\n"
                "    <arg type=\"u\" name=\"timestamp\"/>\n"
                "  </signal>\n"
                "</interface>\n")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    explicit DbusMenuAdaptor(DbusMenu* menu);

    uint Version() const { return 3; }
    QString TextDirection() const;
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   MenuNode& layout);
    QList<MenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                 const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<MenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<MenuItemProperties>& updatedProps,
                                const QList<MenuItemPropertyNames>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DbusMenu& menu_;
};
