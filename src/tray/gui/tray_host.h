// The notification-area icon as the window sees it: set an icon, a tooltip
// and the menu, hear the two presses. The window never touches the tray widget.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>

class TrayHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayHost() override = default;

    /// True when a system tray is there to show the icon.
    virtual bool IsAvailable() const = 0;
    /// Adds the icon to the tray (now, or as soon as a tray appears).
    virtual void Show() = 0;
    /// Removes the icon from the tray.
    virtual void Hide() = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    /// The icon's menu, for trays that draw the menu themselves; trays that
    /// leave it to the program report RightPressed instead.
    virtual void SetMenu(QMenu* menu) = 0;
    /// A notice the user should see even with the window hidden: the
    /// tray's balloon message, or the desktop's notification where the tray
    /// has none.
    virtual void Notify(const QString& title, const QString& text) = 0;

signals:
    /// Left button pressed on the icon.
    void LeftPressed();
    /// Right button pressed on the icon, at this screen position.
    void RightPressed(QPoint globalPos);
    /// A tray became available after start (a panel started later).
    void BecameAvailable();
    /// The tray that showed the icon went away and no other is there: a
    /// hidden window could no longer be reached.
    void BecameUnavailable();
};
