#include "accounting/row_edits.h"

#include <algorithm>
#include <unordered_set>

std::vector<RowEdit> RowEdits(const std::vector<std::string>& shown,
                              const std::vector<std::string>& wanted) {
    const std::unordered_set<std::string> wantedSet(wanted.begin(), wanted.end());
    const std::unordered_set<std::string> shownSet(shown.begin(), shown.end());
    std::vector<RowEdit> edits;
    std::vector<std::string> rows = shown;
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        if (wantedSet.count(rows[static_cast<std::size_t>(i)]) == 0) {
            edits.push_back({RowEdit::Kind::Remove, i});
            rows.erase(rows.begin() + i);
        }
    }
    // What is left of the rows is a part of the wanted ones; rows above i
    // are settled.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i < rows.size() && rows[i] == wanted[i])
            continue;
        const int row = static_cast<int>(i);
        if (shownSet.count(wanted[i]) != 0) {
            const auto at = std::find(rows.begin() + row, rows.end(), wanted[i]);
            const int from = static_cast<int>(at - rows.begin());
            edits.push_back({RowEdit::Kind::Move, row, from});
            std::rotate(rows.begin() + row, at, at + 1);
        } else {
            edits.push_back({RowEdit::Kind::Insert, row, row});
            rows.insert(rows.begin() + row, wanted[i]);
        }
    }
    return edits;
}
