// Which data file a start runs on: the one named on the command line, or
// the platform's, unless it is not the user's own to use (another user's
// file or link in a folder all may write), told in words.
#pragma once

#include <string>

class Platform;

struct DataFileChoice {
    std::string Path;    ///< the data file to use; empty when the named one was refused
    std::string Refusal; ///< what was refused and why, and what is used instead
};

/// `given`: the --data-file path, empty when none was given (platform is
/// then needed; it may be null otherwise). A refused given file is not
/// replaced by another: the start ends. A refused data file of the
/// platform's is replaced by the user's own one in his data folder.
DataFileChoice ChooseDataFile(Platform* platform, const std::string& given);
