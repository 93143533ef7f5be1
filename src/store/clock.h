// The clock seam: the local date and time, settable in tests.
#pragma once

struct LocalDateTime {
    int Year = 2000;
    int Month = 1; ///< 1..12
    int Day = 1;   ///< 1..31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

/// The machine's local time.
class SystemClock final : public Clock {
public:
    LocalDateTime Now() const override;
};
