// Tooltip and day texts of the month charts' bars.
#include "charts/bar_texts.h"

#include <cstdio>

#include "charts/chart_texts.h"
#include "store/day_key.h"

namespace {

// Month names in the genitive, as a date is read: "5 марта".
constexpr const char* kMonthsOfDate[] = {"января",   "февраля", "марта",  "апреля",
                                         "мая",      "июня",    "июля",   "августа",
                                         "сентября", "октября", "ноября", "декабря"};
// The unit strings start with their own space, so a number is joined to them directly.
constexpr const char* kKb = " Кб";
constexpr const char* kMb = " Мб";
constexpr const char* kGb = " Гб";
constexpr const char* kHours = " ч ";
constexpr const char* kMinutes = " мин";
// Brings its own ": ", which is why the traffic tooltips do without kTimeSeparator.
constexpr const char* kReceived = ": получено ";
constexpr const char* kSent = ", отправлено ";
constexpr const char* kTimeSeparator = ": ";

constexpr std::int64_t kPerUnit = 1024;

// Tenths of `kb` in a unit of `unitKb` kilobytes, rounded half up.
std::uint64_t Tenths(std::uint64_t kb, std::uint64_t unitKb) {
    // Adding half a unit before the division does the rounding: 1536 Кб in Мб is (15360 + 512) /
    // 1024 = 15 tenths, shown as "1,5".
    return (kb * 10 + unitKb / 2) / unitKb;
}

std::string WithOneDecimal(std::uint64_t tenths, const char* unit) {
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10) + unit;
}

} // namespace

std::string DayName(int day, int month, int year) {
    // Guards the table index below; day 5 of month 13 in 2024 comes out as "05.13.2024". The day
    // itself is not checked.
    if (month < 1 || month > 12) {
        char key[24];
        std::snprintf(key, sizeof key, "%02d.%02d.%04d", day, month, year);
        return key;
    }
    return std::to_string(day) + ' ' + kMonthsOfDate[month - 1] + ' ' + std::to_string(year);
}

std::string ReadableMinutes(std::int64_t minutes) {
    const HoursMinutes hm = SplitMinutes(minutes);
    // Both parts are written even when the hours are zero: 45 gives "0 ч 45 мин".
    return std::to_string(hm.Hours) + kHours + std::to_string(hm.Minutes) + kMinutes;
}

std::string ReadableKilobytes(std::int64_t kb) {
    // Stored totals are 32-bit, so the magnitude and its tenths stay far
    // inside the 64-bit range.
    const std::string sign = kb < 0 ? "-" : "";
    // Negated as unsigned, because negating the smallest int64 as a signed value would overflow.
    const std::uint64_t size =
        kb < 0 ? 0 - static_cast<std::uint64_t>(kb) : static_cast<std::uint64_t>(kb);
    if (size < kPerUnit)
        return sign + std::to_string(size) + kKb;
    const std::uint64_t mb = Tenths(size, kPerUnit);
    // The limit is tested on the rounded tenths, not on the kilobytes: 1048524 Кб gives 10239
    // tenths and reads "1023,9 Мб", while 1048525 Кб rounds to 10240 and moves on to "1,0 Гб".
    if (mb < kPerUnit * 10)
        return sign + WithOneDecimal(mb, kMb);
    return sign + WithOneDecimal(Tenths(size, kPerUnit * kPerUnit), kGb);
}

std::string TimeBarToolTip(int day, int month, int year, std::int64_t minutes) {
    return DayName(day, month, year) + kTimeSeparator + ReadableMinutes(minutes);
}

std::string TrafficBarToolTip(int day, int month, int year, std::int64_t receivedKb,
                              std::int64_t sentKb) {
    return DayName(day, month, year) + kReceived + ReadableKilobytes(receivedKb) + kSent +
           ReadableKilobytes(sentKb);
}

namespace {

// Nominative, since here the month stands without a day before it. Indexed by month - 1, so the
// order must stay January to December.
const char* const kMonthsNominative[] = {"январь",   "февраль", "март",   "апрель",
                                         "май",      "июнь",    "июль",   "август",
                                         "сентябрь", "октябрь", "ноябрь", "декабрь"};

} // namespace

std::string MonthOfYearName(int month, int year) {
    // Must come before the table lookup, which has just twelve entries.
    if (month < 1 || month > 12)
        return MonthStamp(month, year);
    return std::string(kMonthsNominative[month - 1]) + ' ' + std::to_string(year);
}

std::string TimeMonthToolTip(int month, int year, std::int64_t minutes) {
    return MonthOfYearName(month, year) + kTimeSeparator + ReadableMinutes(minutes);
}

std::string TrafficMonthToolTip(int month, int year, std::int64_t receivedKb, std::int64_t sentKb) {
    return MonthOfYearName(month, year) + kReceived + ReadableKilobytes(receivedKb) + kSent +
           ReadableKilobytes(sentKb);
}

std::string ClickTextOfMonth(const std::string& clickText, int month, int year) {
    // The click text is kept as it is, its closing full stop included; only the month is added.
    return clickText + " за " + MonthOfYearName(month, year);
}
