// The idle-minute watch and the two alarms' play modes.
#include "network/alarms.h"

#include "network/interface_table.h"
#include "network/network_texts.h"
#include "network/online.h"
#include "store/data_file.h"
#include "store/profile_store.h"
#include "store/store_section.h"

namespace {

enum Mode { kOnce = 0, kUntilOk = 1, kUntilMouseMoves = 2 };

std::uint8_t& Counter(IdleState& idle, NetLink link) {
    return link == NetLink::Lan ? idle.LanIdleMinutes : idle.ModemIdleMinutes;
}

KbSnapshot& Snapshot(IdleState& idle, NetLink link) {
    return link == NetLink::Lan ? idle.LanSnapshot : idle.ModemSnapshot;
}

KbSnapshot KbOf(const InterfaceRow& row) {
    return {static_cast<std::int64_t>(row.InOctets >> 10),
            static_cast<std::int64_t>(row.OutOctets >> 10)};
}

void CountIdle(const std::vector<InterfaceRow>& table, const std::string& address, NetLink link,
               IdleState& idle) {
    const InterfaceRow* row = FindLinkRow(table, address);
    if (!row)
        return;
    const KbSnapshot now = KbOf(*row);
    const KbSnapshot& last = Snapshot(idle, link);
    std::uint8_t& counter = Counter(idle, link);
    if (now.In == last.In && now.Out == last.Out)
        ++counter; // an 8-bit count: the minute after 255 is 0 again
    else
        counter = 0;
}

void EndIdleAlarm(NetLink link, IdleState& idle, AlarmActions& actions) {
    Counter(idle, link) = 0;
    actions.SetIdleLabel(link, IdleLabelText(link, 0));
    idle.IdleAlarmSounding = false;
}

void StopWatching(bool& watching, IdleState& idle, AlarmActions& actions) {
    if (!watching)
        return;
    watching = false;
    if (!idle.ConnectionAlarmWatching && !idle.IdleAlarmWatching)
        actions.StopActivityWatch();
}

// One run of an alarm that plays until the user is active: the first run
// starts the watch of the user's activity (afresh, when the other alarm
// already waits on it: the later start counts for both), every run sounds
// while the user stays away. True once the user was active; the alarm then
// ends without a sound. An alarm whose latch stayed set from an earlier end
// has no watch of its own and ends at once.
bool UserWasActive(bool& latch, bool& watching, const char* soundKey, IdleState& idle,
                   AlarmActions& actions) {
    if (!latch) {
        latch = true;
        watching = true;
        idle.UserActive = false;
        if (!actions.StartActivityWatch() && !idle.NoActivitySourceShown) {
            idle.NoActivitySourceShown = true;
            actions.ShowStatusNotice(nettext::kNoActivitySource);
        }
    } else if (idle.UserActive || !watching) {
        StopWatching(watching, idle, actions);
        return true;
    }
    actions.PlayAlarmSound(soundKey);
    return false;
}

} // namespace

void PlayAlarmSound(ProfileStore& store, Platform& platform, const char* key) {
    platform.PlaySoundFile(store.In(datafile::kOptions).ReadString(key, ""));
}

std::string IdleLabelText(NetLink link, unsigned minutes) {
    return (link == NetLink::Lan ? nettext::kLanIdlePrefix : nettext::kModemIdlePrefix) +
           std::to_string(minutes) + nettext::kIdleUnit;
}

std::string NotConnectedText(NetLink link) {
    return link == NetLink::Lan ? nettext::kLanNotConnected : nettext::kModemNotConnected;
}

std::string NoNetworkText(NetLink link) {
    return link == NetLink::Lan ? nettext::kLanNoNetwork : nettext::kModemNoNetwork;
}

std::string IdleMessageText(NetLink link, unsigned minutes) {
    return (link == NetLink::Lan ? nettext::kLanIdleMessageHead : nettext::kModemIdleMessageHead) +
           std::to_string(minutes) + nettext::kIdleMessageTail;
}

std::string ThresholdText(int minutes) {
    return std::to_string(minutes) + nettext::kThresholdUnit;
}

void IdleWatchStep(const IdleWatchInputs& in, const std::vector<InterfaceRow>& interfaceTable,
                   const TrafficState& traffic, IdleState& idle, AlarmActions& actions) {
    if (!HasNetworkAddress(in.FirstAddress)) {
        actions.SetIdleLabel(NetLink::Lan, NoNetworkText(NetLink::Lan));
        actions.SetIdleLabel(NetLink::Modem, NoNetworkText(NetLink::Modem));
        return;
    }
    CountIdle(interfaceTable, in.LanText, NetLink::Lan, idle);
    CountIdle(interfaceTable, in.ModemText, NetLink::Modem, idle);
    actions.SetIdleLabel(NetLink::Lan, traffic.Lan.BaselineTaken
                                           ? IdleLabelText(NetLink::Lan, idle.LanIdleMinutes)
                                           : NotConnectedText(NetLink::Lan));
    actions.SetIdleLabel(NetLink::Modem, traffic.Modem.BaselineTaken
                                             ? IdleLabelText(NetLink::Modem, idle.ModemIdleMinutes)
                                             : NotConnectedText(NetLink::Modem));
    // The LAN alarm may wait in its box while nested ticks run; the modem
    // alarm then reads its controls as they are after the box.
    IdleAlarmStep(NetLink::Lan, actions.ReadIdleAlarmInputs(NetLink::Lan), idle, actions);
    IdleAlarmStep(NetLink::Modem, actions.ReadIdleAlarmInputs(NetLink::Modem), idle, actions);
}

void IdleAlarmStep(NetLink link, const IdleAlarmInputs& in, IdleState& idle,
                   AlarmActions& actions) {
    if (!in.AlarmOn || !in.FileChosen || !in.LinkWatched || Counter(idle, link) < in.Threshold)
        return;
    // Set before any box opens: the refresh cycles nested in the box repeat
    // the sound while this is set.
    idle.IdleAlarmSounding = true;
    switch (in.Mode) {
    case kOnce:
        actions.UntickLinkWatch(link);
        actions.PlayAlarmSound(datafile::kPlayFileTraffic);
        EndIdleAlarm(link, idle, actions);
        break;
    case kUntilOk:
        actions.PlayAlarmSound(datafile::kPlayFileTraffic);
        if (!idle.IdleAlarmLatch) {
            idle.IdleAlarmLatch = true;
            if (actions.ShowAlarmMessage(IdleMessageText(link, Counter(idle, link)))) {
                EndIdleAlarm(link, idle, actions);
                actions.UntickLinkWatch(link);
            }
        }
        break;
    case kUntilMouseMoves:
        if (UserWasActive(idle.IdleAlarmLatch, idle.IdleAlarmWatching, datafile::kPlayFileTraffic,
                          idle, actions)) {
            EndIdleAlarm(link, idle, actions);
            actions.UntickLinkWatch(link);
        }
        break;
    default:
        break;
    }
}

void MinuteSnapshotStep(const std::vector<InterfaceRow>& interfaceTable, const std::string& lanText,
                        const std::string& modemText, IdleState& idle) {
    if (const InterfaceRow* row = FindLinkRow(interfaceTable, lanText))
        idle.LanSnapshot = KbOf(*row);
    if (const InterfaceRow* row = FindLinkRow(interfaceTable, modemText))
        idle.ModemSnapshot = KbOf(*row);
}

void ConnectionAlarmStep(int mode, IdleState& idle, AlarmActions& actions) {
    switch (mode) {
    case kOnce:
        actions.UntickConnectionAlarm();
        actions.PlayAlarmSound(datafile::kPlayFile);
        break;
    case kUntilOk:
        // The sound comes before the latch test, so the refreshes nested in
        // the open box restart it.
        actions.PlayAlarmSound(datafile::kPlayFile);
        if (!idle.ConnectionAlarmLatch) {
            idle.ConnectionAlarmLatch = true;
            if (actions.ShowAlarmMessage(nettext::kConnectionMessage))
                actions.UntickConnectionAlarm();
        }
        break;
    case kUntilMouseMoves:
        if (UserWasActive(idle.ConnectionAlarmLatch, idle.ConnectionAlarmWatching,
                          datafile::kPlayFile, idle, actions))
            actions.UntickConnectionAlarm();
        break;
    default:
        break;
    }
}

void StopConnectionAlarmWatch(IdleState& idle, AlarmActions& actions) {
    StopWatching(idle.ConnectionAlarmWatching, idle, actions);
}

void StopIdleAlarmWatch(IdleState& idle, AlarmActions& actions) {
    StopWatching(idle.IdleAlarmWatching, idle, actions);
}
