// Drop-down lists drawn in their palette's colours.
#include "app/palette_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

namespace {
const char* const kOwnStyleName = "TaviroListStyle";
} // namespace

bool StyleIgnoresListPalette(const QString& styleName) {
    const QString name = styleName.toLower();
    return name == QStringLiteral("windowsvista") || name == QStringLiteral("windows11");
}

void KeepScrollBarsInWindowColours(QAbstractScrollArea& list) {
    // Each role set on the bar's own palette, so none comes from the list.
    const QPalette window = QApplication::palette();
    QPalette bars;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r == QPalette::NoRole)
                continue;
            bars.setBrush(g, r, window.brush(g, r));
        }
    }
    for (QScrollBar* bar : {list.verticalScrollBar(), list.horizontalScrollBar()})
        bar->setPalette(bars);
}

void LetListsShowTheirColours(QObject& owner, const std::vector<QComboBox*>& lists) {
    if (!StyleIgnoresListPalette(QApplication::style()->name()))
        return;
    auto* style =
        owner.findChild<QStyle*>(QString::fromLatin1(kOwnStyleName), Qt::FindDirectChildrenOnly);
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        if (!style)
            return;
        style->setObjectName(QString::fromLatin1(kOwnStyleName));
        // A widget does not own a style it is given; the window does.
        style->setParent(&owner);
    }
    for (QComboBox* list : lists)
        if (list->style() != style)
            list->setStyle(style);
}
