// Web page and mail links through the shell.
#pragma once

#include <string>

namespace platform_windows {

/// Whether the text is a web (http:, https:) or mailto: address: only these
/// go to the shell, which would run a program named by any other text.
bool IsWebOrMailAddress(const std::string& url);

/// Opens the address with the user's handler for it (ShellExecuteW "open").
void OpenAddress(const std::string& url);

} // namespace platform_windows
