// Per-link kilobyte baselines and day totals kept between accounting runs.
#pragma once

#include <cstdint>

struct LinkState {
    std::int64_t CurrentKbIn = 0;
    std::int64_t CurrentKbOut = 0;
    std::int64_t BaselineKbIn = 0;
    std::int64_t BaselineKbOut = 0;
    std::int64_t DayTotalAtBaselineIn = 0;
    std::int64_t DayTotalAtBaselineOut = 0;
    std::int64_t PreviousTotalIn = 0;
    std::int64_t PreviousTotalOut = 0;
    bool BaselineTaken = false;
};

struct TrafficState {
    LinkState Modem;
    LinkState Lan;
};
