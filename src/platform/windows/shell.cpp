// ShellExecuteW for the project page and the mail to the author.
#include "platform/windows/shell.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cctype>

namespace platform_windows {

// OpenAddress passes a link to the shell only if this check accepts it, and silently ignores any
// other text. The scheme may be in either letter case, and a line break or double quote anywhere
// rejects the link.
bool IsWebOrMailAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool known = lower.starts_with("http://") || lower.starts_with("https://") ||
                       lower.starts_with("mailto:");
    return known && url.find_first_of("\r\n\"") == std::string::npos;
}

void OpenAddress(const std::string& url) {
    if (!IsWebOrMailAddress(url))
        return;
    ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace platform_windows
