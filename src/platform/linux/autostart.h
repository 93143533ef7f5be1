// Start with the desktop session: the XDG autostart entry taviro.desktop.
#pragma once

#include <optional>
#include <string>

namespace platform_linux {

/// $XDG_CONFIG_HOME/autostart/taviro.desktop (default ~/.config/autostart).
std::string AutostartEntryPath();

/// The program path as the Exec key of a desktop entry must hold it, or
/// nothing when the path cannot be written there (not UTF-8, or control
/// characters other than tab, line feed and carriage return).
std::optional<std::string> DesktopExecValue(const std::string& path);

/// Whether a path can stand in an Exec line as it is, with nothing quoted
/// or escaped: ASCII letters, digits, "/._-+,@=:" and UTF-8 text.
bool IsPlainExecPath(const std::string& path);

/// $XDG_DATA_HOME/taviro/taviro-autostart (default ~/.local/share): the
/// private link that the entry starts when the program's path is not plain.
std::string AutostartLinkPath();

/// Writes the entry for the program at exePath, replacing any old one at
/// once (a temporary file renamed over it). A plain path is the Exec line
/// itself; any other goes through AutostartLinkPath(), because launchers
/// differ on quoting and some refuse a program path with "%" outright.
/// False when it was not written.
bool WriteAutostartEntry(const std::string& exePath);
/// Removes the entry and its link; true also when there was none.
bool RemoveAutostartEntry();
/// Whether the entry exists.
bool AutostartEntryExists();

} // namespace platform_linux
