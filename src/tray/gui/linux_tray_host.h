// The tray icon on Linux desktops, which have two kinds of tray: the
// StatusNotifierItem protocol on the session bus (today's desktops and
// panels) and the old X11 tray. Whichever is there is used, decided again
// whenever one comes or goes: the D-Bus item while a D-Bus tray is there,
// the X11 tray (through QSystemTrayIcon) otherwise. Never both at once.
#pragma once

#include <QDBusConnection>
#include <QTimer>
#include <memory>

#include "tray/gui/dbus/status_notifier_item.h"
#include "tray/gui/system_tray_host.h"
#include "tray/gui/tray_host.h"

class LinuxTrayHost final : public TrayHost {
    Q_OBJECT
public:
    /// `id` and `title` name the D-Bus item (see StatusNotifierItem).
    LinuxTrayHost(const QDBusConnection& bus, const QString& id, const QString& title,
                  QObject* parent = nullptr);

    bool IsAvailable() const override;
    void Show() override;
    void Hide() override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& text) override;
    void SetMenu(QMenu* menu) override;
    void Notify(const QString& title, const QString& text) override;

    /// Whether the X11 tray may be used in this run (see the constructor).
    bool X11TrayAllowed() const { return x11Allowed_; }

private:
    void Choose();
    void OnTrayChanged();
    void WatchX11Tray();

    // In this order: the watcher is looked for before Qt's icon is made.
    std::unique_ptr<StatusNotifierItem> item_; ///< null without a session bus
    bool watcherBeforeQt_ = false;
    bool dbusShown_ = false; ///< a D-Bus tray shows the item
    SystemTrayHost x11_;
    bool x11Allowed_ = true;
    bool wanted_ = false;
    /// Looks whether the X11 tray that shows the icon is still there.
    QTimer x11Watch_;
    bool x11Shown_ = false; ///< the X11 tray showed the icon at the last look
};
