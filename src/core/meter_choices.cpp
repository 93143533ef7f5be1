// The meter's operations on the run's choices: what each control's handler
// holds for the tick and the refresh and stores in the data file.
#include "core/meter.h"
#include "core/meter_alarm_actions.h"

// Holds the user's choices in choices_ for the run and writes most of them to the settings as
// well; the sound flags, the shown address and the shown links stay in memory only. Changing an
// alarm's switch or mode also clears its latch and stops its watch, through a MeterAlarmActions
// built for that call. An alarm that disarms itself comes back through the same object to the
// Disarm methods, which reuse the setters and then tell the view.
void Meter::SetNoPause(bool on) {
    choices_.NoPause = on;
    Config().Write(setting::kNeZamorozit, on);
}

// Latch and watch are reset for switching on as well as off, so nothing left from an earlier alarm
// carries over.
void Meter::SetIdleAlarmOn(bool on, AlarmView& view) {
    choices_.IdleAlarmOn = on;
    Idle.IdleAlarmLatch = false;
    MeterAlarmActions actions(*this, view);
    StopIdleAlarmWatch(Idle, actions);
    Config().Write(setting::kTrafficDetect, on);
}

void Meter::SetIdleAlarmMode(int mode, AlarmView& view) {
    choices_.IdleAlarmMode = mode;
    // A negative mode stands for none: it is held for the run, but the stored mode, the latch and
    // a running watch stay as they were. Mode 0 is a real choice and is stored.
    if (mode < 0)
        return;
    Config().Write(setting::kOpovehenieTraffic, mode);
    Idle.IdleAlarmLatch = false;
    MeterAlarmActions actions(*this, view);
    StopIdleAlarmWatch(Idle, actions);
}

void Meter::SetIdleThreshold(int minutes) {
    choices_.IdleThreshold = minutes;
    Config().Write(setting::kAlarmMin, minutes);
}

// Leaves the idle latch and watch alone, unlike the alarm's own switch.
void Meter::SetLinkWatch(NetLink link, bool on) {
    if (link == NetLink::Lan) {
        choices_.WatchLan = on;
        Config().Write(setting::kDetectLan, on);
    } else {
        choices_.WatchModem = on;
        Config().Write(setting::kDetectModem, on);
    }
}

void Meter::SetConnectionAlarmOn(bool on, AlarmView& view) {
    // Set before the watch is stopped: when switching off, an untick arriving through the actions
    // then finds the alarm off and returns, so the calls cannot go round in a loop.
    choices_.ConnectionAlarmOn = on;
    Idle.ConnectionAlarmLatch = false;
    MeterAlarmActions actions(*this, view);
    StopConnectionAlarmWatch(Idle, actions);
    Config().Write(setting::kInetDetect, on);
}

void Meter::SetConnectionAlarmMode(int mode, AlarmView& view) {
    choices_.ConnectionAlarmMode = mode;
    if (mode < 0)
        return;
    Config().Write(setting::kOpovehenie, mode);
    Idle.ConnectionAlarmLatch = false;
    MeterAlarmActions actions(*this, view);
    StopConnectionAlarmWatch(Idle, actions);
}

void Meter::SetIdleSoundChosen(bool chosen) {
    choices_.IdleSoundChosen = chosen;
}

void Meter::SetConnectionSoundChosen(bool chosen) {
    choices_.ConnectionSoundChosen = chosen;
}

void Meter::SetShownAddress(const std::string& address) {
    choices_.ShownAddress = address;
}

void Meter::SetShownLink(NetLink link, const std::string& text) {
    (link == NetLink::Lan ? choices_.LanLink : choices_.ModemLink) = text;
}

void Meter::SetLanIp(const std::string& address) {
    choices_.LanIp = address;
    // An empty address counts for this run only; the stored one is kept.
    if (!address.empty())
        Config().Write(setting::kLanIp, address);
}

IdleWatchInputs Meter::IdleWatchChoices() const {
    return {choices_.ShownAddress, choices_.LanLink, choices_.ModemLink};
}

void Meter::DisarmLinkWatch(NetLink link, AlarmView& view) {
    // A link already unwatched causes neither a settings write nor a call to the view.
    if (!(link == NetLink::Lan ? choices_.WatchLan : choices_.WatchModem))
        return;
    SetLinkWatch(link, false);
    view.ShowLinkWatchOff(link);
}

void Meter::DisarmConnectionAlarm(AlarmView& view) {
    if (!choices_.ConnectionAlarmOn)
        return;
    SetConnectionAlarmOn(false, view);
    view.ShowConnectionAlarmOff();
}
