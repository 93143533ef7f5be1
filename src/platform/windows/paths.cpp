// The executable's own path and the data file's path beside it.
#include "platform/windows/paths.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform_windows {

std::string ReadExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    // The result fills the whole buffer when the path is cut: grow and retry.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
    return {};
}

std::string DataFilePathFor(const std::string& exePath) {
    if (exePath.empty())
        return {};
    const auto separator = exePath.find_last_of("\\/:");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const auto dot = exePath.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return exePath + ".ini";
    return exePath.substr(0, dot) + ".ini";
}

} // namespace platform_windows
