// Small helpers for reading the kernel's text files (/proc, /sys) and for
// the per-user folders of the desktop's base-directory rules.
#pragma once

#include <optional>
#include <string>

namespace platform_linux {

/// The whole content of a small file, or nothing when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path);
/// The same for a path relative to an open folder (AT_FDCWD: the current one).
std::optional<std::string> ReadSmallFileAt(int dirFd, const char* path);
/// The first line of a file without its line end, or nothing.
std::optional<std::string> ReadFirstLine(const std::string& path);
/// The target of a symbolic link, or nothing.
std::optional<std::string> ReadLink(const std::string& path);

/// The text after the last '/', the whole text when there is none.
std::string BaseName(const std::string& path);
/// The text before the last '/' ("/" for a file in the root, "." for none).
std::string DirName(const std::string& path);

/// The user's home folder: $HOME when absolute, else the password database.
std::string HomeDir();

/// The home folder of the user's account (the password database), whatever
/// $HOME says; $HOME only where the account names no folder of his that
/// exists (system accounts such as nobody). Empty when there is none.
std::string AccountHomeDir();
/// Makes AccountHomeDir() return `home` (tests); empty: the account's again.
void SetAccountHomeDirForTests(std::string home);
/// A base folder such as $XDG_CONFIG_HOME: the variable when it holds an
/// absolute path, else home + "/" + fallback (for example ".config").
std::string XdgBaseDir(const char* variable, const char* fallback);
/// Creates the folder and any missing parents with mode 0700.
/// True when the folder exists afterwards.
bool MakePrivateDirs(const std::string& path);

} // namespace platform_linux
