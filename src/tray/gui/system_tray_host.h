// The real notification-area icon: a QSystemTrayIcon behind the TrayHost
// seam. It reports presses only; the window opens its own menu.
#pragma once

#include <QSystemTrayIcon>
#include <QTimer>

#include "tray/gui/tray_host.h"

class SystemTrayHost final : public TrayHost {
    Q_OBJECT
public:
    explicit SystemTrayHost(QObject* parent = nullptr);

    bool IsAvailable() const override;
    void Show() override;
    void Hide() override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& text) override;
    /// Not used: the X11 tray leaves the menu to the program (RightPressed).
    void SetMenu(QMenu*) override {}
    void Notify(const QString& title, const QString& text) override;

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void PollForTray();

    QSystemTrayIcon icon_;
    QTimer poll_;
    bool wanted_ = false;
};
