// Billing-month arithmetic on calendar days.
#include "network/billing_month.h"

#include <algorithm>

#include "store/day_key.h"

namespace {

// The day a billing month starts in the given calendar month.
CalendarDay StartIn(int month, int year, int billingDay) {
    // The cut is made afresh for the month asked for, so a short month does not shorten the next:
    // billing day 31 gives 28 February 2023, then 31 March.
    return {year, month, std::min(billingDay, DaysInMonth(month, year))};
}

// Carries over one year end at most and lands on January or December, so `by` must be 1 or -1.
void StepMonth(int& month, int& year, int by) {
    month += by;
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 12;
        --year;
    }
}

CalendarDay PreviousDay(const CalendarDay& day) {
    if (day.Day > 1)
        return {day.Year, day.Month, day.Day - 1};
    int month = day.Month, year = day.Year;
    StepMonth(month, year, -1);
    return {year, month, DaysInMonth(month, year)};
}

} // namespace

CalendarDay NextDay(const CalendarDay& day) {
    if (day.Day < DaysInMonth(day.Month, day.Year))
        return {day.Year, day.Month, day.Day + 1};
    int month = day.Month, year = day.Year;
    StepMonth(month, year, 1);
    return {year, month, 1};
}

std::string DayKeyOf(const CalendarDay& day) {
    LocalDateTime at;
    at.Year = day.Year;
    at.Month = day.Month;
    at.Day = day.Day;
    return DayKey(at);
}

// For 15 March 2024 and billing day 31, March's start is the 31st, still ahead, so the month steps
// back: First is 29 February, and Last is the day before 31 March, the 30th.
BillingMonth BillingMonthOf(const CalendarDay& today, int billingDay) {
    billingDay = std::clamp(billingDay, 1, 31);
    int month = today.Month, year = today.Year;
    // Days compare by year, month, then day; a `today` equal to the start already belongs to the
    // new billing month.
    if (today < StartIn(month, year, billingDay))
        StepMonth(month, year, -1);
    BillingMonth billing;
    billing.First = StartIn(month, year, billingDay);
    StepMonth(month, year, 1);
    billing.Last = PreviousDay(StartIn(month, year, billingDay));
    return billing;
}
