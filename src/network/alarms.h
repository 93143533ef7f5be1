// The two sound alarms and the per-link idle-minute watch, as rules over
// IdleState. What an alarm does (sounds, a modal box, disarming itself) goes
// through AlarmActions, so timers may run nested inside the
// box: every step re-reads the state after it returns.
#pragma once

#include <string>
#include <vector>

#include "network/idle_state.h"
#include "network/traffic_state.h"
#include "platform/platform.h"

class ProfileStore;

enum class NetLink { Lan, Modem };

/// The alarm controls of one idle alarm run, read when it starts.
struct IdleAlarmInputs {
    bool AlarmOn = false;     ///< CB3 ticked
    bool FileChosen = false;  ///< E4's caption not empty
    bool LinkWatched = false; ///< CheckBox4 (LAN) or CheckBox2 (modem) ticked
    int Threshold = 5;        ///< TrackMin's position
    int Mode = -1;            ///< RG2's selected index, -1 for none
};

/// What an alarm does to the window: its sounds, its box, its labels and the
/// watch of the user's activity. The window implements it.
class AlarmView {
public:
    virtual ~AlarmView() = default;
    /// PlayAlarmSound of a settings key.
    virtual void PlayAlarmSound(const char* key) = 0;
    /// A modal box titled "ВНИМАНИЕ". True once the user pressed OK; false
    /// when the box closed because the program is ending, which answers
    /// nothing: the alarm then stays as it was, armed and stored so.
    virtual bool ShowAlarmMessage(const std::string& text) = 0;
    /// The link's watch box shows unticked; its handler does not run (the
    /// watch was already stored off).
    virtual void ShowLinkWatchOff(NetLink link) = 0;
    /// CheckBox1 and the menu's N8 show the connection alarm off, its
    /// controls disabled; CheckBox1's handler does not run.
    virtual void ShowConnectionAlarmOff() = 0;
    virtual void SetIdleLabel(NetLink link, const std::string& text) = 0;
    /// Starts (or starts afresh) the watch of the user's activity, which sets
    /// IdleState::UserActive when the user becomes active. False when nothing
    /// here can tell.
    virtual bool StartActivityWatch() = 0;
    virtual void StopActivityWatch() = 0;
    /// Status panel 1.
    virtual void ShowStatusNotice(const std::string& text) = 0;
};

/// What the alarm rules act through: the window, and the run's choices,
/// which an alarm that ends disarms.
class AlarmActions {
public:
    virtual ~AlarmActions() = default;
    /// PlayAlarmSound of a settings key.
    virtual void PlayAlarmSound(const char* key) = 0;
    /// A modal box titled "ВНИМАНИЕ". True once the user pressed OK; false
    /// when the box closed because the program is ending, which answers
    /// nothing: the alarm then stays as it was, armed and stored so.
    virtual bool ShowAlarmMessage(const std::string& text) = 0;
    /// The link's watch is switched off and stored so (nothing when it is off).
    virtual void UntickLinkWatch(NetLink link) = 0;
    /// The connection alarm is disarmed and stored so (nothing when it is off).
    virtual void UntickConnectionAlarm() = 0;
    virtual void SetIdleLabel(NetLink link, const std::string& text) = 0;
    /// Starts (or starts afresh) the watch of the user's activity, which sets
    /// IdleState::UserActive when the user becomes active. False when nothing
    /// here can tell.
    virtual bool StartActivityWatch() = 0;
    virtual void StopActivityWatch() = 0;
    /// Status panel 1.
    virtual void ShowStatusNotice(const std::string& text) = 0;
    /// The idle alarm's choices as they stand now, for each link in turn.
    virtual IdleAlarmInputs ReadIdleAlarmInputs(NetLink link) = 0;
};

/// Plays the WAV file stored under `key` in "options" (empty path when none:
/// the platform then plays the default alert).
void PlayAlarmSound(ProfileStore& store, Platform& platform, const char* key);

/// The idle label texts.
std::string IdleLabelText(NetLink link, unsigned minutes);
std::string NotConnectedText(NetLink link);
std::string NoNetworkText(NetLink link);
std::string IdleMessageText(NetLink link, unsigned minutes);
/// Status panel 1 after TrackMin moved.
std::string ThresholdText(int minutes);

/// What the minute tick's idle watch reads besides the state.
struct IdleWatchInputs {
    std::string FirstAddress; ///< EditIP's text after the tick refreshed it
    std::string LanText;      ///< CB5's text
    std::string ModemText;    ///< CB6's text
};

/// The idle watch of one minute tick: count idle minutes against the last
/// snapshots, show them, then run the LAN and the modem idle alarm. Without
/// a network address only the labels change.
void IdleWatchStep(const IdleWatchInputs& in, const std::vector<InterfaceRow>& interfaceTable,
                   const TrafficState& traffic, IdleState& idle, AlarmActions& actions);

/// The idle alarm of one link, in the mode chosen in RG2.
void IdleAlarmStep(NetLink link, const IdleAlarmInputs& in, IdleState& idle, AlarmActions& actions);

/// The last step of a minute tick: each link's kilobyte counters as the
/// latest accounting run read them, for the next tick to compare with.
void MinuteSnapshotStep(const std::vector<InterfaceRow>& interfaceTable, const std::string& lanText,
                        const std::string& modemText, IdleState& idle);

/// The connection alarm in the mode chosen in RG1 (-1 for none).
void ConnectionAlarmStep(int mode, IdleState& idle, AlarmActions& actions);

/// The alarm no longer waits for the user (its latch was cleared); the watch
/// ends once neither alarm waits on it.
void StopConnectionAlarmWatch(IdleState& idle, AlarmActions& actions);
void StopIdleAlarmWatch(IdleState& idle, AlarmActions& actions);
