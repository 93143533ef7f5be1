// The executable's own path and the data file's path beside it.
#include "platform/windows/paths.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdint>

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

std::string UserDataFilePath() {
    std::wstring folder(32768, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"APPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    if (length == 0 || length >= folder.size())
        return {};
    folder.resize(length);
    folder += L"\\taviro";
    CreateDirectoryW(folder.c_str(), nullptr);
    return Narrow(folder + L"\\taviro.ini");
}

std::wstring GuardSuffixFor(const std::string& dataFile) {
    const std::wstring given = Widen(dataFile);
    std::wstring full(32768, L'\0');
    DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        full = given;
    else
        full.resize(length);
    // Short (8.3) names spelled out, so that both spellings meet.
    std::wstring longForm(32768, L'\0');
    length = GetLongPathNameW(full.c_str(), longForm.data(), static_cast<DWORD>(longForm.size()));
    if (length > 0 && length < longForm.size()) {
        longForm.resize(length);
        full = longForm;
    }
    if (!full.empty())
        CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t hash = 0xCBF29CE484222325ULL; // FNV-1a over the UTF-16 units
    for (const wchar_t unit : full) {
        hash ^= static_cast<std::uint16_t>(unit);
        hash *= 0x100000001B3ULL;
    }
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring suffix = L" ";
    for (int shift = 60; shift >= 0; shift -= 4)
        suffix += kDigits[(hash >> shift) & 0xF];
    return suffix;
}

} // namespace platform_windows
