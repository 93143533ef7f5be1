// The day key of every per-day value ("dd.mm.yyyy", full stops whatever the
// locale) and the month stamp ("mm.yyyy") that month filters compare.
#pragma once

#include <string>
#include <string_view>

#include "store/clock.h"

/// "dd.mm.yyyy" of the date: 5 March 2006 gives "05.03.2006".
std::string DayKey(const LocalDateTime& t);

/// Reads a stored key back as a date. Accepted: one or two digits of day,
/// ".", one or two digits of month, ".", exactly four digits of year, nothing
/// else (no blanks, signs or other separators), naming a real day of the
/// Gregorian calendar in the years 1..9999. So "05.03.2006" and "5.3.2006"
/// are the same day; "31.02.2006", "05.03.06", "05/03/2006" and " 05.03.2006"
/// are not dates. On false the outputs are unchanged.
bool ParseDayKey(std::string_view key, int& day, int& month, int& year);

/// "mm.yyyy": March 2006 gives "03.2006".
std::string MonthStamp(int month, int year);

/// Days in the month (1..12) of the year, leap years counted.
int DaysInMonth(int month, int year);
