// The texts of TForm1's drop-down lists as the core takes them.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "app/qt_text.h"

/// The shown text of the list: its selected item's, or empty.
inline std::string TextOf(const QComboBox* box) {
    return ToCore(box->currentText());
}

/// Every item of the list, in order.
inline std::vector<std::string> ItemsOf(const QComboBox* box) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i)
        items.push_back(ToCore(box->itemText(i)));
    return items;
}
