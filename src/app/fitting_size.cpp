// The size at which no page scrolls.
#include "app/fitting_size.h"

#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// What a page of a tab widget needs: the content of its scroll area, or the
// pages of the tab widget it holds, with what the page puts around them.
QSize PageNeeds(const QWidget& page) {
    if (const auto* area = page.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        area && area->widget())
        return area->widget()->minimumSizeHint() +
               (page.minimumSizeHint() - area->minimumSizeHint()).expandedTo(QSize(0, 0));
    if (const auto* tabs = page.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QSize inner(0, 0);
        QSize innerHints(0, 0);
        for (int i = 0; i < tabs->count(); ++i) {
            inner = inner.expandedTo(PageNeeds(*tabs->widget(i)));
            innerHints = innerHints.expandedTo(tabs->widget(i)->minimumSizeHint());
        }
        // The tab bar and frame: the tab widget's own hint around its pages'.
        return inner + (tabs->minimumSizeHint() - innerHints).expandedTo(QSize(0, 0));
    }
    return page.minimumSizeHint();
}

} // namespace

QSize FittingSize(const QMainWindow& window, const QTabWidget& pages) {
    QSize needs(0, 0);
    QSize hints(0, 0);
    for (int i = 0; i < pages.count(); ++i) {
        needs = needs.expandedTo(PageNeeds(*pages.widget(i)));
        hints = hints.expandedTo(pages.widget(i)->minimumSizeHint());
    }
    const QSize tabsAround = (pages.minimumSizeHint() - hints).expandedTo(QSize(0, 0));
    QSize windowAround =
        (window.minimumSizeHint() - pages.minimumSizeHint()).expandedTo(QSize(0, 0));
    if (!window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStatusBar bar;
        bar.addWidget(new QLabel(QStringLiteral("0")));
        windowAround.rheight() += bar.minimumSizeHint().height();
    }
    return needs + tabsAround + windowAround;
}
