// Idle-traffic counters and alarm latches, kept in memory for the run.
#pragma once

#include <cstdint>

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
    /// The alarms that sound until the user is active share one watch of
    /// the user's activity; each says here whether it waits on the watch.
    bool ConnectionAlarmWatching = false;
    bool IdleAlarmWatching = false;
    /// The user was active since the watch last started; set by the watch.
    bool UserActive = false;
    /// That nothing here can tell when the user is active has been said.
    bool NoActivitySourceShown = false;
};
