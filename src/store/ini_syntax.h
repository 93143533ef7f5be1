// The INI layout's rules for one line, a name and a value, on cp1251 bytes:
// what trimming, quoting and the refusal of unsafe names mean in this file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ini {

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s);

/// Longest value text a read returns; longer values come back cut.
inline constexpr std::size_t kMaxValueLength = 2049;

/// A section name the layout can hold: not empty, no blank at either end, no
/// line break or NUL, no "]" (the header would end early) and no leading ";"
/// or "[".
bool IsSectionName(std::string_view name);

/// A key name the layout can hold: as for a section, with "=" instead of "]"
/// forbidden (the value would start early).
bool IsKeyName(std::string_view name);

/// A value the layout can hold: no line break or NUL.
bool IsValue(std::string_view value);

/// The on-disk form of a value. A value that reading would change (blanks at
/// either end, or one pair of matching outer quotes, which reading strips) is
/// wrapped in double quotes, which reading removes again; every other value is
/// written as it is.
std::string StoredValue(std::string_view value);

/// The value a read returns for the stored text after "=" (already trimmed):
/// one pair of matching outer quotes removed, then cut to kMaxValueLength.
std::string_view ReadValue(std::string_view stored);

/// An integer value as every read takes it: leading blanks, an optional sign,
/// digits and nothing else, within the signed 32-bit range.
bool ParseInt(std::string_view s, int& out);

} // namespace ini
