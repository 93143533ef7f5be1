// The few edits that turn the rows a list shows into the rows it should
// show, so that a refresh touches only the rows that changed and every other
// row stays where it is (under the user's pointer).
#pragma once

#include <string>
#include <vector>

struct RowEdit {
    enum class Kind {
        Remove, ///< the row at Row goes
        Insert, ///< wanted[From] comes in at Row
        Move,   ///< the row at From moves to Row (From > Row)
    };
    Kind What;
    int Row;
    int From = 0;
    bool operator==(const RowEdit&) const = default;
};

/// The edits, applied in order, that make `shown` equal `wanted` (each a list
/// of distinct names): removals first, from the last row up, then insertions
/// and moves from the top. Rows in both lists in the same order are neither
/// removed nor inserted.
std::vector<RowEdit> RowEdits(const std::vector<std::string>& shown,
                              const std::vector<std::string>& wanted);
