// The Run key on the wide-character registry calls: the value name is
// Cyrillic, which the 8-bit calls would turn into question marks outside
// code page 1251.
#include "platform/windows/autorun.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform_windows {
namespace {

// Each operation opens the current user's key through a short-lived RunKey, makes its registry
// call and leaves closing to the destructor. Writing creates a missing key, while deleting,
// checking and reading only open one, so they add nothing to a profile without it. No state is
// kept between calls.
const wchar_t* const kRunKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

/// Opens the Run key; closes it when the object goes.
class RunKey {
public:
    explicit RunKey(REGSAM access, bool create) {
        // RegCreateKeyExW also opens a key that already exists, leaving its other values alone.
        LSTATUS status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, access,
                                                  nullptr, &key_, nullptr)
                                : RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, access, &key_);
        // The status itself is dropped: callers see a failed open only as a null Get().
        if (status != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RunKey() {
        if (key_)
            RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

const wchar_t* const kAutorunValueName = L"Тавиро автозапуск";

bool WriteAutorunValue(const std::string& exePath) {
    if (exePath.empty())
        return false;
    // The Run key may be missing in a new profile.
    RunKey key(KEY_SET_VALUE, true);
    if (!key.Get())
        return false;
    const std::wstring data = L"\"" + Widen(exePath) + L"\"";
    // The size is in bytes and includes the terminating zero: an 8-character path is 10 with its
    // quotes, 11 with the zero, so 22 bytes.
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), kAutorunValueName, 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

bool DeleteAutorunValue() {
    RunKey key(KEY_SET_VALUE, false);
    if (!key.Get())
        return true;
    const LSTATUS status = RegDeleteValueW(key.Get(), kAutorunValueName);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool AutorunValueExists() {
    RunKey key(KEY_QUERY_VALUE, false);
    return key.Get() && RegQueryValueExW(key.Get(), kAutorunValueName, nullptr, nullptr, nullptr,
                                         nullptr) == ERROR_SUCCESS;
}

std::string ReadAutorunValue() {
    RunKey key(KEY_QUERY_VALUE, false);
    if (!key.Get())
        return {};
    DWORD type = 0;
    DWORD bytes = 0;
    // Without a buffer this call gives only the type and the size in bytes.
    if (RegQueryValueExW(key.Get(), kAutorunValueName, nullptr, &type, nullptr, &bytes) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // The division rounds down, so the extra character keeps an odd byte count within the buffer.
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.Get(), kAutorunValueName, nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &bytes) != ERROR_SUCCESS)
        return {};
    data.resize(bytes / sizeof(wchar_t));
    // Stored text may end with a zero or not; the quotes around the path stay.
    while (!data.empty() && data.back() == L'\0')
        data.pop_back();
    return Narrow(data);
}

} // namespace platform_windows
