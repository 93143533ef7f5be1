// The window's dialog and tray seams for the window benchmarks: no box ever
// opens and the tray takes everything without showing it.
#pragma once

#include "app/dialogs.h"
#include "tray/gui/tray_host.h"

class NoDialogs final : public Dialogs {
public:
    void Message(QWidget*, const QString&, const QString&) override {}
    bool Ask(QWidget*, const QString&, const QString&) override { return false; }
    bool PickColor(QWidget*, QColor, QColor&) override { return false; }
    bool OpenFile(QWidget*, const QString&, const QString&, QString&) override { return false; }
    bool SaveFile(QWidget*, const QString&, const QString&, const QString&, QString&) override {
        return false;
    }
};

class NoTray final : public TrayHost {
public:
    bool IsAvailable() const override { return true; }
    void Show() override {}
    void Hide() override {}
    void SetIcon(const QIcon&) override {}
    void SetToolTip(const QString&) override {}
    void SetMenu(QMenu*) override {}
    void Notify(const QString&, const QString&) override {}
};
