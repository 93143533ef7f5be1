// Choosing the tray. QSystemTrayIcon settles once per process, at its first
// use, whether it talks D-Bus (a watcher with a host was on the bus then) or
// X11, and never changes its mind: a D-Bus tray started later would never
// get the icon, and one present at start would get Qt's item besides ours.
// Qt settles when the first QSystemTrayIcon is made, here with x11_, on
// D-Bus when a watcher with a host is there; only when there was none just
// before and just after is Qt's icon ever shown, as the X11 tray icon it
// then is. Every D-Bus tray gets the program's own item.
//
// A watcher that no tray has joined shows nothing: the item registers with
// it, but the X11 tray (or, without one, the window shown at start) keeps the
// program reachable until a tray joins.
#include "tray/gui/linux_tray_host.h"

#include <QCoreApplication>

#include "tray/gui/create_tray_host.h"

namespace {
constexpr int kX11WatchMs = 2000;
}

LinuxTrayHost::LinuxTrayHost(const QDBusConnection& bus, const QString& id, const QString& title,
                             QObject* parent)
    : TrayHost(parent),
      item_(bus.isConnected() ? std::make_unique<StatusNotifierItem>(bus, id, title) : nullptr),
      watcherBeforeQt_(item_ && item_->IsAvailable()), dbusShown_(watcherBeforeQt_) {
    if (item_) {
        x11Allowed_ = !watcherBeforeQt_ && !StatusNotifierItem::TrayOnBus(bus);
        connect(item_.get(), &StatusNotifierItem::TrayChanged, this, &LinuxTrayHost::OnTrayChanged);
        connect(item_.get(), &TrayHost::LeftPressed, this, &TrayHost::LeftPressed);
        connect(item_.get(), &TrayHost::RightPressed, this, &TrayHost::RightPressed);
    }
    connect(&x11_, &TrayHost::LeftPressed, this, &TrayHost::LeftPressed);
    connect(&x11_, &TrayHost::RightPressed, this, &TrayHost::RightPressed);
    connect(&x11_, &TrayHost::BecameAvailable, this, [this] {
        x11Shown_ = true;
        if (wanted_ && !(item_ && item_->IsAvailable()))
            emit BecameAvailable();
    });
    x11Watch_.setInterval(kX11WatchMs);
    connect(&x11Watch_, &QTimer::timeout, this, &LinuxTrayHost::WatchX11Tray);
}

// The X11 tray that showed the icon went away (the panel ended): without
// another tray the hidden window would have no way back, so the window is
// told, as when the D-Bus tray goes.
void LinuxTrayHost::WatchX11Tray() {
    const bool shown = wanted_ && x11Allowed_ && x11_.IsAvailable();
    if (x11Shown_ && !shown && wanted_ && !IsAvailable())
        emit BecameUnavailable();
    x11Shown_ = shown;
}

bool LinuxTrayHost::IsAvailable() const {
    if (item_ && item_->IsAvailable())
        return true;
    return x11Allowed_ && x11_.IsAvailable();
}

void LinuxTrayHost::Show() {
    wanted_ = true;
    Choose();
}

void LinuxTrayHost::Hide() {
    wanted_ = false;
    Choose();
}

void LinuxTrayHost::Choose() {
    if (!wanted_) {
        x11Watch_.stop();
        x11Shown_ = false;
        x11_.Hide();
        if (item_)
            item_->Hide();
        return;
    }
    // The D-Bus item, once out, stays on the bus while its watcher is away:
    // nobody shows it, and a watcher that comes back is told of it at once.
    if (item_ && item_->WatcherPresent())
        item_->Show();
    if (item_ && item_->IsAvailable()) {
        x11_.Hide();
    } else if (x11Allowed_) {
        x11_.Show(); // shown now, or as soon as an X11 tray starts
        x11Shown_ = x11_.IsAvailable();
        x11Watch_.start();
    }
}

void LinuxTrayHost::OnTrayChanged() {
    const bool before = dbusShown_;
    dbusShown_ = item_->IsAvailable();
    Choose();
    if (dbusShown_ && !before && wanted_)
        emit BecameAvailable();
    if (before && !dbusShown_ && wanted_ && !IsAvailable())
        emit BecameUnavailable();
}

void LinuxTrayHost::SetIcon(const QIcon& icon) {
    x11_.SetIcon(icon);
    if (item_)
        item_->SetIcon(icon);
}

void LinuxTrayHost::SetToolTip(const QString& text) {
    x11_.SetToolTip(text);
    if (item_)
        item_->SetToolTip(text);
}

void LinuxTrayHost::Notify(const QString& title, const QString& text) {
    if (item_ && item_->IsAvailable())
        item_->Notify(title, text);
    else
        x11_.Notify(title, text);
}

void LinuxTrayHost::SetMenu(QMenu* menu) {
    if (item_)
        item_->SetMenu(menu);
}

std::unique_ptr<TrayHost> CreateTrayHost() {
    return std::make_unique<LinuxTrayHost>(QDBusConnection::sessionBus(), QStringLiteral("taviro"),
                                           QCoreApplication::applicationName());
}
