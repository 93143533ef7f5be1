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

/// %APPDATA%\taviro\taviro.ini, its folder made when missing; empty when
/// the system names no such folder.
std::string UserDataFilePath();

/// The part of the guard's name for the data file at dataFile: one for
/// every way of naming the same file (full path, letters' case).
std::wstring GuardSuffixFor(const std::string& dataFile);

} // namespace platform_windows
