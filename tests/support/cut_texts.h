// Which controls of a window show their text cut: a label, button, list or
// picker narrower than its text needs, a group box narrower than its title,
// a chart whose titles are elided, a tab bar or page that has to scroll.
// Each finding names the control and what is cut, so a failing test says
// exactly where the window is too small.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "charts/gui/month_chart_view.h"

namespace gui_test {

inline std::string Describe(const QWidget* w, const char* what, int have, int need) {
    const QString name = w->objectName().isEmpty()
                             ? QString::fromLatin1(w->metaObject()->className())
                             : w->objectName();
    return (name + QStringLiteral(": ") + QString::fromLatin1(what) +
            QStringLiteral(" %1 < %2").arg(have).arg(need))
        .toStdString();
}

/// The width a drop-down list needs to show its current text whole.
inline int ComboNeed(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.currentText = box->currentText();
    const QSize text(box->fontMetrics().horizontalAdvance(box->currentText()),
                     box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
}

/// The cut texts among the visible controls inside `root` (itself included).
inline std::vector<std::string> CutTexts(QWidget* root) {
    std::vector<std::string> cut;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root->window()) || !w->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() &&
                label->width() < label->sizeHint().width())
                cut.push_back(
                    Describe(w, "label width", label->width(), label->sizeHint().width()));
            if (!label->text().isEmpty() && label->height() < label->minimumSizeHint().height())
                cut.push_back(Describe(w, "label height", label->height(),
                                       label->minimumSizeHint().height()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && !qobject_cast<QTabBar*>(w->parentWidget()) &&
                (button->width() < button->sizeHint().width() ||
                 button->height() < button->minimumSizeHint().height()))
                cut.push_back(Describe(w, "button", button->width(), button->sizeHint().width()));
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (!box->currentText().isEmpty() && box->width() < ComboNeed(box))
                cut.push_back(Describe(w, "list", box->width(), ComboNeed(box)));
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (spin->width() < spin->sizeHint().width())
                cut.push_back(Describe(w, "picker", spin->width(), spin->sizeHint().width()));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->width() < group->minimumSizeHint().width())
                cut.push_back(
                    Describe(w, "group", group->width(), group->minimumSizeHint().width()));
        } else if (auto* chart = qobject_cast<MonthChartView*>(w)) {
            const QStringList whole = {chart->Title(), chart->AxisXTitle(), chart->AxisYTitle()};
            if (chart->DrawnTitles() != whole)
                cut.push_back(Describe(w, "chart titles", chart->width(), 0) + " " +
                              chart->DrawnTitles().join(QStringLiteral(" | ")).toStdString());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            if (tabs->width() < tabs->sizeHint().width())
                cut.push_back(Describe(w, "tabs", tabs->width(), tabs->sizeHint().width()));
        } else if (auto* area = qobject_cast<QScrollArea*>(w)) {
            const QSize need = area->widget() ? area->widget()->minimumSizeHint() : QSize();
            if (area->horizontalScrollBar()->isVisible())
                cut.push_back(Describe(w, "page scrolls across", area->width(), need.width()));
            if (area->verticalScrollBar()->isVisible())
                cut.push_back(Describe(w, "page scrolls down", area->height(), need.height()));
        }
    }
    return cut;
}

} // namespace gui_test
