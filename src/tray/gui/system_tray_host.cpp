// QSystemTrayIcon wrapper: presses as signals, and a watch for a tray that
// starts after the program (a panel started later in the session).
#include "tray/gui/system_tray_host.h"

#include <QCursor>

namespace {
constexpr int kTrayPollMs = 2000;
}

SystemTrayHost::SystemTrayHost(QObject* parent) : TrayHost(parent) {
    // No context menu is attached: the window opens its popup menu itself
    // on RightPressed, as it does for every other place it is offered.
    connect(&icon_, &QSystemTrayIcon::activated, this, &SystemTrayHost::OnActivated);
    poll_.setInterval(kTrayPollMs);
    connect(&poll_, &QTimer::timeout, this, &SystemTrayHost::PollForTray);
}

bool SystemTrayHost::IsAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayHost::Show() {
    wanted_ = true;
    if (IsAvailable()) {
        poll_.stop();
        icon_.show();
    } else {
        poll_.start();
    }
}

void SystemTrayHost::Hide() {
    wanted_ = false;
    poll_.stop();
    icon_.hide();
}

void SystemTrayHost::Notify(const QString& title, const QString& text) {
    if (icon_.isVisible())
        icon_.showMessage(title, text, QSystemTrayIcon::Warning);
}

void SystemTrayHost::SetIcon(const QIcon& icon) {
    icon_.setIcon(icon);
}

void SystemTrayHost::SetToolTip(const QString& text) {
    icon_.setToolTip(text);
}

void SystemTrayHost::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    // Trigger comes with the press of the left button; the second press of a
    // double click arrives as DoubleClick and is ignored, so a double click
    // toggles the window once.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit LeftPressed();
        break;
    case QSystemTrayIcon::Context: {
        // Queued so the menu opens after the press is fully delivered: "выход"
        // in that menu hides the icon, which destroys the X11 widget whose
        // press handler would otherwise still be running under the menu.
        const QPoint at = QCursor::pos();
        QMetaObject::invokeMethod(
            this, [this, at] { emit RightPressed(at); }, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
}

void SystemTrayHost::PollForTray() {
    if (!wanted_ || !IsAvailable())
        return;
    poll_.stop();
    emit BecameAvailable();
}
