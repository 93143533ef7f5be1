// A tray that records what the window gives it; tests press it by hand.
#pragma once

#include <QIcon>
#include <QString>
#include <vector>

#include "tray/gui/tray_host.h"

// Stands in for a real tray by keeping what the overrides receive in public fields that a test
// reads directly. The counters rise on every call, so setting the same icon or text twice still
// shows as two. In the other direction, the Press and Make methods emit the host's signals, which
// is how a test plays the tray's side.
class FakeTrayHost final : public TrayHost {
    Q_OBJECT
public:
    bool Available = true;
    bool Shown = false;
    int ShowCalls = 0;
    int HideCalls = 0;
    int IconChanges = 0;
    int ToolTipChanges = 0;
    QIcon Icon;
    QString ToolTip;
    QMenu* Menu = nullptr;

    bool IsAvailable() const override { return Available; }
    void Show() override {
        Shown = true;
        ++ShowCalls;
    }
    void Hide() override {
        Shown = false;
        ++HideCalls;
    }
    void SetMenu(QMenu* menu) override { Menu = menu; }
    void SetIcon(const QIcon& icon) override {
        Icon = icon;
        ++IconChanges;
    }
    void SetToolTip(const QString& text) override {
        ToolTip = text;
        ++ToolTipChanges;
    }

    struct Notice {
        QString Title;
        QString Text;
    };
    std::vector<Notice> Notices;
    void Notify(const QString& title, const QString& text) override {
        Notices.push_back({title, text});
    }

    void PressLeft() { emit LeftPressed(); }
    void PressRight(QPoint at = {}) { emit RightPressed(at); }
    // The flag changes before the signal goes out, so a directly connected slot that asks
    // IsAvailable() already gets the new answer.
    void MakeAvailable() {
        Available = true;
        emit BecameAvailable();
    }
    void MakeUnavailable() {
        Available = false;
        emit BecameUnavailable();
    }
};
