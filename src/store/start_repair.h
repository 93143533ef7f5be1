// What a start does to its data file before anything reads it: completes a
// rewrite in place that a kill interrupted (its redo file), and removes the
// temporary files of the store's own that a killed run left beside it.
// Temporary files are removed only by the copy that holds the data file's
// single-instance guard: another copy's temporary file may be in use.
#pragma once

#include <string>
#include <vector>

#include "store/redo_file.h"

struct StartRepair {
    redo::Outcome Redo = redo::Outcome::None;
    std::vector<std::string> RemovedTemps; ///< full paths
};

/// removeTemps: this start holds the data file's guard.
StartRepair RepairDataFileAtStart(const std::string& dataFile, bool removeTemps = true);
