// A main window's translucency drawn by the program, for window systems that
// ignore a window's opacity (Wayland): the window gets a transparent
// background and each of its parts (the central widget, the status bar)
// paints its own background and is drawn through an opacity effect, so the
// compositor blends the window's pixels with what lies behind it.
// Menus, drop-down lists and tooltips are windows of their own and stay
// opaque, as they do with a window system's opacity.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QGraphicsOpacityEffect;

class DrawnOpacity {
public:
    /// Makes `window`'s background transparent; call before it is first
    /// shown (the window system's surface takes its alpha channel then).
    explicit DrawnOpacity(QWidget& window);

    /// `part`, a child of the window, is drawn at the current opacity from
    /// now on; parts must together cover the window.
    void Cover(QWidget* part);
    /// 1.0 opaque, 0.0 invisible.
    void SetOpacity(double opacity);
    double Opacity() const { return Value; }

private:
    double Value = 1.0;
    std::vector<QPointer<QGraphicsOpacityEffect>> Effects;
};
