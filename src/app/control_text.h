// The texts of TForm1's drop-down lists as the pure code takes them: UTF-8
// std::strings.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

/// The shown text of the list: its selected item's, or empty.
inline std::string TextOf(const QComboBox* box) {
    return box->currentText().toStdString();
}

/// Every item of the list, in order.
inline std::vector<std::string> ItemsOf(const QComboBox* box) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i).toStdString());
    return items;
}
