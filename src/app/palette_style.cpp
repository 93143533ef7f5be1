// Drop-down lists drawn in their palette's colours.
#include "app/palette_style.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleFactory>

namespace {
const char* const kOwnStyleName = "TaviroListStyle";
} // namespace

bool StyleIgnoresListPalette(const QString& styleName) {
    const QString name = styleName.toLower();
    return name == QStringLiteral("windowsvista") || name == QStringLiteral("windows11");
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
