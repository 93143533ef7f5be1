// The pointer on a month chart in GUI tests: a press on a bar and the
// tooltip of a bar, as a user's mouse gives them.
#pragma once

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QString>
#include <QToolTip>
#include <gtest/gtest.h>

#include "charts/gui/month_chart_view.h"

namespace gui_test {

/// Presses a mouse button on the chart at bar `index` of set `set`, at the
/// given share of the bar's height (above 1: over the bar, beside it).
inline void PressBar(MonthChartView* view, int set, int index,
                     Qt::MouseButton button = Qt::LeftButton, qreal share = 0.5) {
    QApplication::processEvents();
    const QRectF bar = view->BarRect(set, index);
    ASSERT_GT(bar.width(), 0) << "no bar " << set << "/" << index;
    const QPointF at(bar.center().x(), bar.bottom() - bar.height() * share);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
}

/// The tooltip shown when the pointer rests on bar `index` of set `set`.
inline QString HoverBar(MonthChartView* view, int set, int index) {
    QApplication::processEvents();
    const QPoint at = view->BarRect(set, index).center().toPoint();
    QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

} // namespace gui_test
