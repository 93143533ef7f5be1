// The interface page: which addresses are listed and what the labels show.
#include "network/interface_page.h"

#include "network/interface_table.h"
#include "store/data_file.h"

namespace {

void ShowRow(InterfaceColumn& column, const InterfaceRow& row) {
    column.Description = RowDescription(row);
    column.Speed = std::to_string(row.Speed);
    column.InOctets = std::to_string(row.InOctets);
    column.OutOctets = std::to_string(row.OutOctets);
}

// The selection is re-found after every appended row, so it settles on the
// saved address once that is listed, and on its later duplicate if any.
void Follow(InterfaceColumn& column, const std::vector<std::string>& items,
            const std::string& saved, const InterfaceRow& row) {
    column.Selected = FindSavedInterface(items, saved);
    if (column.Selected > 0 && items[static_cast<std::size_t>(column.Selected)] == items.back())
        ShowRow(column, row);
}

} // namespace

InterfacePage BuildInterfacePage(IfTableResult result, const std::vector<InterfaceRow>& rows,
                                 const std::string& savedLan, const std::string& savedModem) {
    InterfacePage page;
    page.Items.push_back(datafile::kNone);
    if (result != IfTableResult::Success)
        return page;
    for (const auto& row : rows) {
        std::string identity = LinkIdentity(row);
        if (identity.empty())
            continue;
        page.Items.push_back(std::move(identity));
        Follow(page.Lan, page.Items, savedLan, row);
        Follow(page.Modem, page.Items, savedModem, row);
    }
    return page;
}
