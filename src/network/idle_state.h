// Idle-traffic counters and alarm latches, kept in memory for the run.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct KbSnapshot {
    std::int64_t In = 0;
    std::int64_t Out = 0;
};

struct IdleState {
    std::uint8_t LanIdleMinutes = 0;   ///< wraps after 255
    std::uint8_t ModemIdleMinutes = 0; ///< wraps after 255
    KbSnapshot LanSnapshot;
    KbSnapshot ModemSnapshot;
    bool IdleAlarmSounding = false;
    bool IdleAlarmLatch = false;
    bool ConnectionAlarmLatch = false;
    ScreenPoint SavedCursor;
};
