// The tray icon as a StatusNotifierItem: the program's own item on the
// session bus, registered with the org.kde.StatusNotifierWatcher whenever
// one is there, again when it comes back after a restart. Trays of today's
// desktops (and panels like waybar) show such items; the menu is published
// beside it for hosts that draw it themselves.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QList>

#include "tray/gui/dbus/dbus_menu.h"
#include "tray/gui/dbus/dbus_tray_types.h"
#include "tray/gui/tray_host.h"

class StatusNotifierItemAdaptor;

class StatusNotifierItem final : public TrayHost {
    Q_OBJECT
public:
    /// An item named `id` (a short Latin word) with the title hosts show.
    StatusNotifierItem(const QDBusConnection& bus, const QString& id, const QString& title,
                       QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    /// A watcher is on the bus and a tray (a host) has told it it shows
    /// items: the item is shown once registered.
    bool IsAvailable() const override;
    /// A watcher is on the bus, with or without a host.
    bool WatcherPresent() const { return !watcherOwner_.isEmpty(); }
    /// Puts the item on the bus and registers it with the watcher, now and
    /// whenever a watcher (re)appears.
    void Show() override;
    /// Takes the item off the bus.
    void Hide() override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& text) override;
    void SetMenu(QMenu* menu) override;
    /// The item has no balloon of its own: the desktop's notification
    /// service (org.freedesktop.Notifications) shows the notice, when there
    /// is one.
    void Notify(const QString& title, const QString& text) override;

    // What the item's interface reads and is asked.
    QString Id() const { return id_; }
    QString Title() const { return title_; }
    const QList<IconPixmap>& Pixmaps() const { return pixmaps_; }
    SniToolTip ToolTip() const;
    void Activate();
    void ContextMenu(int x, int y);

    /// Whether a watcher with a host is on the bus right now (asks the bus).
    static bool TrayOnBus(const QDBusConnection& bus);

signals:
    /// A watcher came or went, or its hosts did: IsAvailable() or
    /// WatcherPresent() may have changed.
    void TrayChanged();

private slots:
    // Slots by name: the bus delivers its signals to slots named in text.
    void OnHostsChanged();

private:
    void OnWatcherOwnerChanged(const QString& service, const QString& oldOwner,
                               const QString& newOwner);
    void RegisterWithWatcher();
    /// Asks the watcher whether a host is registered, then tells TrayChanged.
    void AskForHost();

    QDBusConnection bus_;
    QString id_;
    QString title_;
    QString serviceName_;
    QDBusServiceWatcher watcher_;
    QString watcherOwner_;        ///< the watcher's unique name, empty while none is there
    QString registeredWith_;      ///< the watcher told of this item, empty when none was
    bool hostRegistered_ = false; ///< what the watcher last said
    bool wanted_ = false;
    bool onBus_ = false;
    QList<IconPixmap> pixmaps_;
    qint64 iconKey_ = 0;
    QString toolTip_;
    DbusMenu menu_;
    StatusNotifierItemAdaptor* adaptor_ = nullptr;
};

class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_CLASSINFO("D-Bus Introspection",
                "<interface name=\"org.kde.StatusNotifierItem\">\n"
                "  <property name=\"Category\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"Id\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"Title\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"Status\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"WindowId\" type=\"i\" access=\"read\"/>\n"
                "  <property name=\"IconThemePath\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"Menu\" type=\"o\" access=\"read\"/>\n"
                "  <property name=\"ItemIsMenu\" type=\"b\" access=\"read\"/>\n"
                "  <property name=\"IconName\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"IconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
                "  <property name=\"OverlayIconName\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"OverlayIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
                "  <property name=\"AttentionIconName\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"AttentionIconPixmap\" type=\"a(iiay)\" access=\"read\"/>\n"
                "  <property name=\"AttentionMovieName\" type=\"s\" access=\"read\"/>\n"
                "  <property name=\"ToolTip\" type=\"(sa(iiay)ss)\" access=\"read\"/>\n"
                "  <method name=\"ContextMenu\">\n"
                "    <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
                "    <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
                "  </method>\n"
                "  <method name=\"Activate\">\n"
                "    <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
                "    <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
                "  </method>\n"
                "  <method name=\"SecondaryActivate\">\n"
                "    <arg name=\"x\" type=\"i\" direction=\"in\"/>\n"
                "    <arg name=\"y\" type=\"i\" direction=\"in\"/>\n"
                "  </method>\n"
                "  <method name=\"Scroll\">\n"
                "    <arg name=\"delta\" type=\"i\" direction=\"in\"/>\n"
                "    <arg name=\"orientation\" type=\"s\" direction=\"in\"/>\n"
                "  </method>\n"
                "  <signal name=\"NewTitle\"/>\n"
                "  <signal name=\"NewIcon\"/>\n"
                "  <signal name=\"NewAttentionIcon\"/>\n"
                "  <signal name=\"NewOverlayIcon\"/>\n"
                "  <signal name=\"NewToolTip\"/>\n"
                "  <signal name=\"NewStatus\">\n"
                "    <arg name=\"status\" type=\"s\"/>\n"
                "  </signal>\n"
                "</interface>\n")
    Q_PROPERTY(QString Category READ Category)
    Q_PROPERTY(QString Id READ Id)
    Q_PROPERTY(QString Title READ Title)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(int WindowId READ WindowId)
    Q_PROPERTY(QString IconThemePath READ NoName)
    Q_PROPERTY(QDBusObjectPath Menu READ Menu)
    Q_PROPERTY(bool ItemIsMenu READ ItemIsMenu)
    Q_PROPERTY(QString IconName READ NoName)
    Q_PROPERTY(QList<IconPixmap> IconPixmap READ Pixmaps)
    Q_PROPERTY(QString OverlayIconName READ NoName)
    Q_PROPERTY(QList<IconPixmap> OverlayIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionIconName READ NoName)
    Q_PROPERTY(QList<IconPixmap> AttentionIconPixmap READ NoPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ NoName)
    Q_PROPERTY(SniToolTip ToolTip READ ToolTip)

public:
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);

    QString Category() const { return QStringLiteral("ApplicationStatus"); }
    QString Id() const { return item_.Id(); }
    QString Title() const { return item_.Title(); }
    QString Status() const { return QStringLiteral("Active"); }
    int WindowId() const { return 0; }
    QDBusObjectPath Menu() const;
    bool ItemIsMenu() const { return false; }
    QList<IconPixmap> Pixmaps() const { return item_.Pixmaps(); }
    SniToolTip ToolTip() const { return item_.ToolTip(); }
    QString NoName() const { return {}; }
    QList<IconPixmap> NoPixmaps() const { return {}; }

public slots:
    void Activate(int x, int y);
    void ContextMenu(int x, int y);
    void SecondaryActivate(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    StatusNotifierItem& item_;
};
