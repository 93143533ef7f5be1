// Problems the store meets with its data file, kept for the window to show
// once each: a store that cannot save must not look like one that does.
#pragma once

#include <string>
#include <vector>

enum class StoreProblemCause {
    CannotRead,     ///< the data file exists but cannot be read
    NotRegularFile, ///< a folder, link, pipe or device has the data file's name
    Refused,        ///< a name or value the file cannot hold was not written
    DiskFull,       ///< a write failed for want of space
    WriteDenied,    ///< a write failed for want of permission
    WriteFailed,    ///< a write failed otherwise
    NoSafeSaving,   ///< the folder takes no new files and no redo file could be
                    ///< written: a crash during a rewrite in place can damage the
                    ///< file; told again at every such write, not only once
    NotIniLines,    ///< the file is mostly not INI text; it is kept as it is
};

struct StoreProblem {
    StoreProblemCause Cause;
    std::string Text;   ///< a short Russian text for the status bar
    std::string Detail; ///< the data file's path and the operation, for the log
};

/// The problems met so far, each cause kept and handed out once per run
/// (NoSafeSaving at every write that meets it: it stays true while it lasts).
class StoreProblems {
public:
    void Note(StoreProblemCause cause, std::string detail);
    /// The problems noted since the last call whose cause was never handed out.
    std::vector<StoreProblem> Take();

private:
    std::vector<StoreProblem> pending_;
    unsigned seen_ = 0; ///< one bit per cause noted
};

/// The status-bar text of a cause.
const char* StoreProblemText(StoreProblemCause cause);
