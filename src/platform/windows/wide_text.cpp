// Conversions between the program's UTF-8 and the system's UTF-16.
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace platform_windows {
namespace {

// Conversions call the system twice, once to measure and once to fill a string of exactly that
// length. UTF-16 is the middle form: 8-bit text is widened from its code page and then narrowed to
// UTF-8. Empty text, text longer than an int can count and a failed measurement all give an empty
// string.
std::wstring ToWide(unsigned codePage, std::string_view text) {
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::wstring Widen(std::string_view utf8) {
    return ToWide(CP_UTF8, utf8);
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(wide.size());
    // The explicit length keeps a terminating zero out of both the count and the result.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string FromAnsiCodePage(std::string_view ansi) {
    return Narrow(ToWide(CP_ACP, ansi));
}

std::string ErrorText(unsigned long error) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, hence the LocalFree below. Inserts are ignored because no
    // arguments are passed for placeholders such as %1.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    // "Access is denied." with its line break and code 5 becomes "Access is denied (5)".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    std::string code = "(" + std::to_string(error) + ")";
    return text.empty() ? code : Narrow(text) + " " + code;
}

} // namespace platform_windows
