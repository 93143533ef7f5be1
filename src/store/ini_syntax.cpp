// Name and value rules of the data file's INI layout.
#include "store/ini_syntax.h"

#include <climits>

namespace ini {
namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool HasBreakOrNul(std::string_view s) {
    // The length 3 is given because the literal contains a NUL; measured as a C string it would
    // end after the line breaks, and a NUL in s would go unnoticed.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

bool IsName(std::string_view name, char forbidden) {
    return !name.empty() && !IsBlank(name.front()) && !IsBlank(name.back()) &&
           name.front() != ';' && name.front() != '[' && !HasBreakOrNul(name) &&
           name.find(forbidden) == name.npos;
}

} // namespace

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool IsSectionName(std::string_view name) {
    return IsName(name, ']');
}

bool IsKeyName(std::string_view name) {
    return IsName(name, '=');
}

bool IsValue(std::string_view value) {
    return !HasBreakOrNul(value);
}

std::string StoredValue(std::string_view value) {
    // A lone quote needs no wrapping, as ReadValue strips only pairs. The value "a", quotes
    // included, is stored as ""a"" and reads back with its own pair left.
    const bool changedByReading =
        !value.empty() &&
        (IsBlank(value.front()) || IsBlank(value.back()) ||
         (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back()));
    if (!changedByReading)
        return std::string(value);
    std::string out;
    out.reserve(value.size() + 2);
    out.push_back('"');
    out.append(value);
    out.push_back('"');
    return out;
}

std::string_view ReadValue(std::string_view stored) {
    if (stored.size() >= 2 && IsQuote(stored.front()) && stored.front() == stored.back())
        stored = stored.substr(1, stored.size() - 2);
    // Cutting after the quotes are off keeps them from counting towards the limit.
    return stored.substr(0, kMaxValueLength);
}

bool ParseInt(std::string_view s, int& out) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
        // Checked at each digit, so v cannot overflow however long the text is. The bound is one
        // above INT_MAX to let 2147483648 through for a minus sign; without the sign, the range
        // check below refuses it.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    // Reached only on success: a refused text leaves out untouched.
    out = static_cast<int>(v);
    return true;
}

} // namespace ini
