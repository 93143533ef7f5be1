// The program's start with the user's session: a value under the user's Run key.
#pragma once

#include <string>

namespace platform_windows {

/// The value's name under HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Run.
extern const wchar_t* const kAutorunValueName;

/// Sets the value to the executable's path in double quotes, so that a path
/// with blanks cannot be read as a shorter program ("C:\Program" ...).
bool WriteAutorunValue(const std::string& exePath);
/// Deletes the value; true also when it was not there.
bool DeleteAutorunValue();
/// Whether the value exists.
bool AutorunValueExists();
/// The value's text, empty when absent (for tests and diagnostics).
std::string ReadAutorunValue();

} // namespace platform_windows
