// A clock the test sets by hand.
#pragma once

#include "store/clock.h"

class FakeClock final : public Clock {
public:
    LocalDateTime Time{2024, 3, 5, 12, 0, 0};

    LocalDateTime Now() const override { return Time; }
    void Set(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        Time = {year, month, day, hour, minute, second};
    }
    /// Moves the clock on by whole seconds, carrying into minutes, hours,
    /// days, months and years.
    void AdvanceSeconds(long long seconds);
    void AdvanceMinutes(long long minutes) { AdvanceSeconds(minutes * 60); }
    void AdvanceDays(long long days) { AdvanceSeconds(days * 86400); }
};
