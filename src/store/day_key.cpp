// Formatting and strict parsing of day keys.
#include "store/day_key.h"

namespace {

// Appends value as exactly `width` decimal digits (values are in range).
void AppendDigits(std::string& out, int value, int width) {
    char buf[8];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buf, static_cast<std::size_t>(width));
}

// Keeps a field printable as its fixed width: a clock never gives more.
int Clamp(int v, int max) {
    return v < 0 ? 0 : v > max ? max : v;
}

// Reads min..max decimal digits at pos; false when there are fewer or more.
bool Digits(std::string_view s, std::size_t& pos, std::size_t min, std::size_t max, int& value) {
    std::size_t n = 0;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        if (++n > max)
            return false;
        value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    return n >= min;
}

} // namespace

// Charts build a stamp for every stored day they list, so these avoid the
// cost of printf.
std::string DayKey(const LocalDateTime& t) {
    std::string out;
    out.reserve(10);
    AppendDigits(out, Clamp(t.Day, 99), 2);
    out.push_back('.');
    AppendDigits(out, Clamp(t.Month, 99), 2);
    out.push_back('.');
    AppendDigits(out, Clamp(t.Year, 9999), 4);
    return out;
}

std::string MonthStamp(int month, int year) {
    std::string out;
    out.reserve(7);
    AppendDigits(out, Clamp(month, 99), 2);
    out.push_back('.');
    AppendDigits(out, Clamp(year, 9999), 4);
    return out;
}

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool ParseDayKey(std::string_view key, int& day, int& month, int& year) {
    std::size_t pos = 0;
    int d = 0, m = 0, y = 0;
    if (!Digits(key, pos, 1, 2, d) || pos >= key.size() || key[pos++] != '.')
        return false;
    if (!Digits(key, pos, 1, 2, m) || pos >= key.size() || key[pos++] != '.')
        return false;
    if (!Digits(key, pos, 4, 4, y) || pos != key.size())
        return false;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(m, y))
        return false;
    day = d;
    month = m;
    year = y;
    return true;
}
