// Calendar arithmetic of the fake clock (plain civil time, no time zone).
#include "support/fake_clock.h"

#include <chrono>

// Turns the civil fields into one count of seconds, adds the amount and splits the sum back, so
// 2024-12-31 23:59:30 plus 45 becomes 2025-01-01 00:00:15.
void FakeClock::AdvanceSeconds(long long seconds) {
    using namespace std::chrono;
    const sys_days day = year{Time.Year} / Time.Month / Time.Day;
    const sys_seconds then = day + hours{Time.Hour} + minutes{Time.Minute} +
                             std::chrono::seconds{Time.Second} + std::chrono::seconds{seconds};
    // floor also rounds down for negative amounts: 00:00:10 less 20 seconds is 23:59:50 of the day
    // before.
    const sys_days newDay = floor<days>(then);
    const year_month_day ymd(newDay);
    const hh_mm_ss clock(then - newDay);
    Time = {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}
