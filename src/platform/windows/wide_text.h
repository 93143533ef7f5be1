// Text at the boundary to the Windows API: the program keeps UTF-8, the
// wide-character calls take UTF-16, so Cyrillic names survive whatever the
// system's 8-bit code page is.
#pragma once

#include <string>
#include <string_view>

namespace platform_windows {

/// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::wstring Widen(std::string_view utf8);
/// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view wide);
/// Text in the system's 8-bit code page (what the A-form calls return) to UTF-8.
std::string FromAnsiCodePage(std::string_view ansi);
/// The system's description of an error code, without the trailing line break,
/// followed by the code itself.
std::string ErrorText(unsigned long error);

} // namespace platform_windows
