// Where the program and its data file live.
#pragma once

#include <string>

namespace platform_linux {

/// Full path of the running executable (from /proc/self/exe).
std::string ReadExecutablePath();

/// The data file for the executable at exePath: its path with the extension
/// replaced by ".ini" (".ini" added when it has none). When the path is
/// unknown, or the executable's folder is not writable and holds no such
/// file, the per-user $XDG_DATA_HOME/taviro/taviro.ini instead, its folder
/// created with 0700.
std::string DataFilePathFor(const std::string& exePath);

/// $XDG_DATA_HOME/taviro/taviro.ini, its folder created with 0700.
std::string UserDataFilePath();

} // namespace platform_linux
