// Whether the data file at a path is the user's own to use. In a folder
// other users may write (mode 0777 or 1777), any of them can put a file or a
// link under the data file's name before the program first starts there;
// such a file would hand him the user's settings (an alarm sound to play,
// say), or a link would make the program write to a file it leads to. So
// there a data file, or a link, owned by another user is not used.
#pragma once

#include <string>

enum class DataFileTrust {
    Own,        ///< the user's own, or in a folder only trusted users may write
    OthersFile, ///< another user's file in a folder all may write
    OthersLink, ///< another user's link in a folder all may write
};

DataFileTrust TrustOfDataFile(const std::string& path);

/// Why the data file at path is not used, in words; empty for Own.
std::string RefusedDataFileText(const std::string& path, DataFileTrust trust);
