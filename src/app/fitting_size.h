// The window size at which every page shows all of its content: each page's
// content scrolls when the window is smaller than it, so the window opens at
// the size the largest content needs (as far as the screen allows).
#pragma once

#include <QSize>

class QMainWindow;
class QTabWidget;

/// The smallest size of `window` at which no page of `pages` (its central
/// tab widget, pages nested in tab widgets of their own included) has to
/// scroll. From the size hints alone, so it holds before the window shows;
/// a status bar not made yet counts with the height of one text line.
QSize FittingSize(const QMainWindow& window, const QTabWidget& pages);
