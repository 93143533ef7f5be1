// Small helpers of the GUI tests: what a user's pick does, and the texts of
// a list or a menu.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QString>
#include <vector>

namespace gui_test {

/// A user's pick in a drop-down list: the selection changes, then activated.
inline void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline std::vector<QString> ItemsOf(const QComboBox* box) {
    std::vector<QString> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i));
    return items;
}

inline std::vector<QString> ItemsOf(const QListWidget* list) {
    std::vector<QString> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text());
    return items;
}

/// The check marks of a list, in item order.
inline std::vector<bool> ChecksOf(const QListWidget* list) {
    std::vector<bool> checks;
    for (int i = 0; i < list->count(); ++i)
        checks.push_back(list->item(i)->checkState() == Qt::Checked);
    return checks;
}

/// The items of a menu as the user reads them, and which are marked.
inline std::vector<QString> MenuTexts(const QMenu* menu) {
    std::vector<QString> texts;
    for (const QAction* a : menu->actions())
        texts.push_back(a->text());
    return texts;
}

inline int MarkedCount(const QMenu* menu) {
    int n = 0;
    for (const QAction* a : menu->actions())
        n += a->isChecked() ? 1 : 0;
    return n;
}

} // namespace gui_test
