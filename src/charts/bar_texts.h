// The texts that explain one bar of a month chart: its day as a person names
// it and its value in the units a person reads, for the bar's tooltip and
// for the day added to the bar-click messages.
#pragma once

#include <cstdint>
#include <string>

/// "5 марта 2024". A month outside 1..12 gives the day key form instead.
std::string DayName(int day, int month, int year);

/// "2 ч 5 мин", as the time totals write it; a negative count stays minutes.
std::string ReadableMinutes(std::int64_t minutes);

/// Kilobytes as a person reads them: "1023 Кб" (whole, as stored), then
/// "1,5 Мб" and "2,0 Гб" with one decimal, rounded half up. The unit is the
/// largest one whose rounded figure stays below 1024, so 1048575 Кб reads
/// "1,0 Гб", not "1024,0 Мб".
std::string ReadableKilobytes(std::int64_t kb);

/// Tooltip of a bar of the users, process or internet chart:
/// "5 марта 2024: 2 ч 5 мин".
std::string TimeBarToolTip(int day, int month, int year, std::int64_t minutes);
/// Tooltip of either bar of a day of the traffic chart:
/// "5 марта 2024: получено 1,5 Мб, отправлено 300 Кб".
std::string TrafficBarToolTip(int day, int month, int year, std::int64_t receivedKb,
                              std::int64_t sentKb);

/// "март 2024": a month as a year bar names it. A month outside 1..12 gives
/// the month stamp form instead.
std::string MonthOfYearName(int month, int year);
/// Tooltip of a month's bar in the year view: "март 2024: 40 ч 5 мин".
std::string TimeMonthToolTip(int month, int year, std::int64_t minutes);
/// "март 2024: получено 1,5 Мб, отправлено 300 Кб".
std::string TrafficMonthToolTip(int month, int year, std::int64_t receivedKb, std::int64_t sentKb);
/// A bar-click message of the year view with its month after it:
/// "Вы провели за компьютером 40 ч. 5 мин. за март 2024".
std::string ClickTextOfMonth(const std::string& clickText, int month, int year);
