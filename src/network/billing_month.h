// The billing month of a metered plan: the month counted from a billing day,
// as providers count it, across month and year ends and short months.
#pragma once

#include <compare>
#include <string>

struct CalendarDay {
    int Year = 2000;
    int Month = 1; ///< 1..12
    int Day = 1;   ///< 1..31
    auto operator<=>(const CalendarDay&) const = default;
};

/// The day after `day`.
CalendarDay NextDay(const CalendarDay& day);

/// "dd.mm.yyyy", the data file's day key of the day.
std::string DayKeyOf(const CalendarDay& day);

/// First and last day of one billing month, both counted in.
struct BillingMonth {
    CalendarDay First;
    CalendarDay Last;
    bool operator==(const BillingMonth&) const = default;
};

/// The billing month holding `today`. It starts on the billing day of a
/// month, or on that month's last day when the month is shorter (billing
/// day 31 starts on 28 or 29 February and on 30 April), and ends the day
/// before the next start. A billing day outside 1..31 counts as the
/// nearest one of them.
BillingMonth BillingMonthOf(const CalendarDay& today, int billingDay);
