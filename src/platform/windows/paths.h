// Where the program and its data file live.
#pragma once

#include <string>

namespace platform_windows {

/// Full path of the running executable (GetModuleFileNameW, long paths too).
std::string ReadExecutablePath();

/// The executable's path with the extension of its file name replaced by
/// ".ini" (".ini" added when the name has none): the data file beside it.
/// Empty for an empty path.
std::string DataFilePathFor(const std::string& exePath);

} // namespace platform_windows
