// Per-link kilobyte baselines and day totals kept between accounting runs.
#pragma once

#include <cstdint>
#include <string>

struct LinkState {
    std::int64_t CurrentKbIn = 0;
    std::int64_t CurrentKbOut = 0;
    std::int64_t BaselineKbIn = 0;
    std::int64_t BaselineKbOut = 0;
    std::int64_t DayTotalAtBaselineIn = 0;
    std::int64_t DayTotalAtBaselineOut = 0;
    std::int64_t PreviousTotalIn = 0;
    std::int64_t PreviousTotalOut = 0;
    /// The system's index of the interface last read; 0 when unknown.
    std::uint32_t Index = 0;
    bool BaselineTaken = false;
};

struct TrafficState {
    LinkState Modem;
    LinkState Lan;
    /// The day the day totals above belong to ("dd.mm.yyyy"); empty until
    /// start-up loads them. A run on another day re-bases both links, so a
    /// midnight that no run saw (the computer asleep) still starts a new day.
    std::string DayKey;
};
