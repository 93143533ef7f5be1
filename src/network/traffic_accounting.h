// Traffic accounting: each refresh turns the chosen links' octet counters
// into today's per-user kilobyte totals in the data file, and builds the
// speed list and the speed text of the status bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/traffic_state.h"
#include "platform/platform.h"
#include "store/clock.h"

class ProfileStore;

/// The window state one accounting run reads.
struct TrafficInputs {
    std::string User;              ///< CB1's text, the active user
    std::string ActiveDatsSection; ///< "Dats " + the active user
    std::string LanText;           ///< CB5's text as the refresh left it
    std::string ModemText;         ///< CB6's text as the refresh left it
    std::string ShownLink;         ///< C3's text: "интернет" shows the modem link
    int RefreshSeconds = 5;        ///< the refresh period, divisor of the speed
    std::string TodayKey;
    LocalDateTime Now;
};

/// What a run leaves for the window to show.
struct TrafficRun {
    bool SpeedListReplaced = false;      ///< Edit3's items become SpeedLines
    std::vector<std::string> SpeedLines; ///< in table order
    int SpeedSelected = -1;
    std::optional<std::string> SpeedText; ///< for status panel 0, when computed
    bool RedrawChart = false;
};

/// From 0:00:00 to 0:00:21 local time every run re-bases both links, so a
/// new day starts at 0 and the old one keeps its last total.
bool InDayChangeWindow(const LocalDateTime& now);

std::string LanSpeedLine(std::uint64_t bitsPerSecond);
std::string ModemSpeedLine(std::uint64_t bitsPerSecond);
std::string LanSpeedText(std::int64_t kbPerSecond);
std::string ModemSpeedText(std::int64_t kbPerSecond);

/// One read of the interface table, shared by the steps of one refresh.
struct InterfaceRead {
    IfTableResult Result = IfTableResult::NoLibrary;
    std::vector<InterfaceRow> Rows; ///< empty unless Result is Success
};

/// One accounting run over the refresh's table read. `interfaceTable` is
/// the table the minute tick reads: replaced by a read table, emptied by an
/// unreadable one, kept when the table facility is missing or the all-users
/// entry is active.
TrafficRun AccountTraffic(ProfileStore& store, const InterfaceRead& table, TrafficState& state,
                          std::vector<InterfaceRow>& interfaceTable, const TrafficInputs& in);

/// The same run with a table read of its own (none for the all-users entry).
TrafficRun AccountTraffic(ProfileStore& store, Platform& platform, TrafficState& state,
                          std::vector<InterfaceRow>& interfaceTable, const TrafficInputs& in);

/// After a change of the active user: the day totals become the new user's
/// stored ones for today and both links re-base on their latest counters.
void ReloadTrafficBaselines(ProfileStore& store, TrafficState& state,
                            const std::string& activeDatsSection, const std::string& todayKey);

/// Start-up: today's stored totals of the active user become the day totals
/// at baseline of both links.
void LoadTodayTraffic(ProfileStore& store, TrafficState& state,
                      const std::string& activeDatsSection, const std::string& todayKey);
