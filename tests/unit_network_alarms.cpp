// The idle-minute watch and the play modes of both alarms, with the window's
// side of an alarm recorded as a list of events.
#include <functional>

#include <gtest/gtest.h>

#include "network/alarms.h"
#include "unit_network_fixture.h"

namespace {

const char* LinkName(NetLink link) {
    return link == NetLink::Lan ? "lan" : "modem";
}

// Each call leaves one string in Events in the order it came, so a test compares the whole
// sequence and a swapped pair of calls fails just as a missing one does. ReadIdleAlarmInputs is
// the exception: it records nothing.
class RecordingActions : public AlarmActions {
public:
    void PlayAlarmSound(const char* key) override { Events.push_back(std::string("play ") + key); }
    // The box event goes in before InsideBox runs, so whatever nested steps record stands after
    // the box line and before anything the outer step does once the box has closed.
    bool ShowAlarmMessage(const std::string& text) override {
        Events.push_back("box " + text);
        if (InsideBox)
            InsideBox();
        return true;
    }
    void UntickLinkWatch(NetLink link) override {
        Events.push_back(std::string("untick ") + LinkName(link));
    }
    void UntickConnectionAlarm() override { Events.push_back("untick CheckBox1"); }
    void SetIdleLabel(NetLink link, const std::string& text) override {
        Labels[link == NetLink::Lan ? 0 : 1] = text;
        Events.push_back(std::string("label ") + LinkName(link) + " " + text);
    }
    // The attempt is recorded even when the answer is false, so a failed start still shows as
    // "watch start" in the expected lists.
    bool StartActivityWatch() override {
        Events.push_back("watch start");
        return HasActivitySource;
    }
    void StopActivityWatch() override { Events.push_back("watch stop"); }
    void ShowStatusNotice(const std::string& text) override { Events.push_back("notice " + text); }
    IdleAlarmInputs ReadIdleAlarmInputs(NetLink link) override {
        return link == NetLink::Lan ? Lan : Modem;
    }

    std::vector<std::string> Events;
    // Index 0 is the LAN and 1 the modem. Only the latest text is kept here, while Events holds
    // the earlier ones as well.
    std::string Labels[2];
    bool HasActivitySource = true;
    // The values are positional: alarm on, sound file present, link watched, threshold in minutes,
    // play mode. Both links start out armed at 5 minutes in mode 0, so a test that wants only the
    // counting has to switch AlarmOn off.
    IdleAlarmInputs Lan{true, true, true, 5, 0};
    IdleAlarmInputs Modem{true, true, true, 5, 0};
    std::function<void()> InsideBox; ///< a timer run nested in the open box
};

using Events = std::vector<std::string>;

// The 5 is part of the fixed text. Wherever this string is expected, the threshold and the LAN
// counter both stand at 5.
const std::string kLanBox =
    "box Тавиро определил что данные по сети не передаются уже 5 мин. ! Пока не нажмёте будет "
    "воспроизводиться файл";
const std::string kConnectionBox =
    "box Тавиро определил подключение к интернету! Пока не нажмёте будет воспроизводиться файл";

// The shift turns kilobytes into whole multiples of 1024 bytes, 11 becoming 11264, so no remainder
// blurs the comparison with a snapshot.
InterfaceRow KbRow(std::uint8_t last, std::uint64_t inKb, std::uint64_t outKb) {
    return NetRow(last, inKb << 10, outKb << 10);
}

TEST(IdleWatch, CountsMinutesWhoseKilobytesDidNotMoveAndShowsThem) {
    IdleState idle;
    // A start value of 7 tells the wrong outcomes apart: a reset would leave 0 and a counted
    // minute 8.
    idle.ModemIdleMinutes = 7;
    TrafficState traffic;
    traffic.Lan.BaselineTaken = true;
    RecordingActions actions;
    actions.Lan.AlarmOn = actions.Modem.AlarmOn = false;
    const IdleWatchInputs in{"192.168.0.5", NetAddr(1), NetAddr(2)};
    struct Tick {
        std::uint64_t inBytes, outBytes;
        int lanMinutes;
    };
    // Bytes that leave both kilobyte values unchanged count as idle.
    const Tick ticks[] = {{10 << 10, 4 << 10, 0},
                          {(10 << 10) + 1000, (4 << 10) + 3, 1},
                          {(10 << 10) + 1000, (4 << 10) + 3, 2},
                          {11 << 10, 4 << 10, 0},
                          {11 << 10, 4 << 10, 1}};
    // The second tick adds 1000 bytes to 10 KB and 3 bytes to 4 KB, which still divide down to 10
    // and 4, so the minute is idle. The fourth moves only the incoming value to 11, and that alone
    // puts the count back to 0.
    for (const Tick& t : ticks) {
        const std::vector<InterfaceRow> table{NetRow(1, t.inBytes, t.outBytes)};
        // The watch has to run before the snapshot: it compares the table with the values kept a
        // minute ago. In the opposite order each table would be compared with itself and every
        // minute would count as idle.
        IdleWatchStep(in, table, traffic, idle, actions);
        MinuteSnapshotStep(table, in.LanText, in.ModemText, idle);
        EXPECT_EQ(idle.LanIdleMinutes, t.lanMinutes);
        EXPECT_EQ(actions.Labels[0], "простой сети " + std::to_string(t.lanMinutes) + " мин");
    }
    // The modem link is in no row: its counter keeps its value.
    EXPECT_EQ(idle.ModemIdleMinutes, 7);
    EXPECT_EQ(actions.Labels[1], "не подключён к интернету");

    traffic.Modem.BaselineTaken = true;
    const std::vector<InterfaceRow> both{KbRow(1, 11, 4), KbRow(2, 0, 0)};
    idle.ModemIdleMinutes = 255;
    // The LAN row repeats the 11 and 4 KB of the last snapshot, so this minute is idle and 255 + 1
    // gives 0. The zero comes from the wrap here, not from moved traffic.
    idle.LanIdleMinutes = 255;
    IdleWatchStep(in, both, traffic, idle, actions);
    EXPECT_EQ(idle.LanIdleMinutes, 0) << "an 8-bit count wraps after 255";
    EXPECT_EQ(idle.ModemIdleMinutes, 0);
    EXPECT_EQ(actions.Labels[1], "простой модема 0 мин");
}

TEST(IdleWatch, WithoutANetworkAddressOnlyTheLabelsChange) {
    IdleState idle;
    // The baseline is taken and the LAN has a row in the table, so the count staying at 3 is due
    // to the loopback address passed as the machine's own.
    idle.LanIdleMinutes = 3;
    TrafficState traffic;
    traffic.Lan.BaselineTaken = traffic.Modem.BaselineTaken = true;
    RecordingActions actions;
    const std::vector<InterfaceRow> table{KbRow(1, 0, 0)};
    IdleWatchStep({"127.0.0.1", NetAddr(1), NetAddr(2)}, table, traffic, idle, actions);
    EXPECT_EQ(actions.Events,
              (Events{"label lan неподключён к сети", "label modem неподключён к интернету"}));
    EXPECT_EQ(idle.LanIdleMinutes, 3);
}

TEST(MinuteSnapshot, TakesEachLinksKilobytesAndKeepsThemWhenTheTableIsEmpty) {
    IdleState idle;
    // The modem row stands first although the LAN address is passed first, so the rows must be
    // matched by address and not by position.
    MinuteSnapshotStep({KbRow(2, 7, 8), KbRow(1, 3, 4)}, NetAddr(1), NetAddr(2), idle);
    EXPECT_EQ(idle.LanSnapshot.In, 3);
    EXPECT_EQ(idle.LanSnapshot.Out, 4);
    EXPECT_EQ(idle.ModemSnapshot.In, 7);
    MinuteSnapshotStep({}, NetAddr(1), NetAddr(2), idle);
    EXPECT_EQ(idle.ModemSnapshot.Out, 8);
}

/// Whether the alarm waits on the activity watch and the user was active since it started.
struct Watch {
    bool watching;
    bool userActive;
};
constexpr Watch kNoWatch{false, false};
constexpr Watch kUserAway{true, false};
constexpr Watch kUserBack{true, true};

// One row is one call of IdleAlarmStep on the LAN link: the state before it, the exact events, and
// the state after it. Nothing is carried from row to row.
struct IdleCase {
    const char* name;
    IdleAlarmInputs inputs;
    // Set once a mode 1 or mode 2 alarm has begun, and still set after it has ended. Mode 0 leaves
    // it clear.
    bool latch;
    Watch before;
    Events events;
    int counter; ///< afterwards; starts at 5
    bool sounding;
    bool latchAfter;
    bool watchingAfter;
};

// The first four rows each break one condition and expect silence. Mode 0 unticks before it plays
// and resets the counter at once. Mode 1 plays, opens the box, and resets and unticks only after
// the box has closed; with the latch set it just plays again. Mode 2 plays on while a watch is
// waiting and ends once the user is active. The last row has a set latch but no waiting watch,
// which also ends the alarm, this time without a "watch stop".
const IdleCase kIdleCases[] = {
    {"below threshold", {true, true, true, 6, 0}, false, kNoWatch, {}, 5, false, false, false},
    {"alarm off", {false, true, true, 5, 0}, false, kNoWatch, {}, 5, false, false, false},
    {"no file", {true, false, true, 5, 0}, false, kNoWatch, {}, 5, false, false, false},
    {"link unwatched", {true, true, false, 5, 0}, false, kNoWatch, {}, 5, false, false, false},
    {"once",
     {true, true, true, 5, 0},
     false,
     kNoWatch,
     {"untick lan", "play playfile_traffic", "label lan простой сети 0 мин"},
     0,
     false,
     false,
     false},
    {"until OK, first time",
     {true, true, true, 5, 1},
     false,
     kNoWatch,
     {"play playfile_traffic", kLanBox, "label lan простой сети 0 мин", "untick lan"},
     0,
     false,
     true,
     false},
    {"until OK, latch already set",
     {true, true, true, 3, 1},
     true,
     kNoWatch,
     {"play playfile_traffic"},
     5,
     true,
     true,
     false},
    {"user active, start",
     {true, true, true, 5, 2},
     false,
     kUserBack, // news from an earlier watch counts for nothing now
     {"watch start", "play playfile_traffic"},
     5,
     true,
     true,
     true},
    {"user active, still away",
     {true, true, true, 5, 2},
     true,
     kUserAway,
     {"play playfile_traffic"},
     5,
     true,
     true,
     true},
    {"user active, back",
     {true, true, true, 5, 2},
     true,
     kUserBack,
     {"watch stop", "label lan простой сети 0 мин", "untick lan"},
     0,
     false,
     true,
     false},
    {"user active, latch left set by an earlier end",
     {true, true, true, 5, 2},
     true,
     kNoWatch,
     {"label lan простой сети 0 мин", "untick lan"},
     0,
     false,
     true,
     false},
};

// GoogleTest finds this overload through the namespace of IdleCase and prints the name in a
// failure message in place of the raw bytes of the struct.
void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleAlarmModes : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleAlarmModes, PlayStopAndLatch) {
    const IdleCase& c = GetParam();
    IdleState idle;
    idle.LanIdleMinutes = 5;
    idle.IdleAlarmLatch = c.latch;
    idle.IdleAlarmWatching = c.before.watching;
    idle.UserActive = c.before.userActive;
    RecordingActions actions;
    IdleAlarmStep(NetLink::Lan, c.inputs, idle, actions);
    EXPECT_EQ(actions.Events, c.events);
    EXPECT_EQ(idle.LanIdleMinutes, c.counter);
    EXPECT_EQ(idle.IdleAlarmSounding, c.sounding);
    EXPECT_EQ(idle.IdleAlarmLatch, c.latchAfter);
    EXPECT_EQ(idle.IdleAlarmWatching, c.watchingAfter);
    // Each alarm has its own waiting flag, and a step of the idle alarm must leave the other one
    // alone.
    EXPECT_FALSE(idle.ConnectionAlarmWatching);
    // Only the "user active, start" row gets here. It enters with UserActive true, so a stale flag
    // would otherwise end the new alarm on its very next step.
    if (c.inputs.Mode == 2 && !c.latch) {
        EXPECT_FALSE(idle.UserActive) << "a watch starts with the user away";
    }
}

// The index serves as the test name because the case names hold blanks and commas, which
// GoogleTest does not accept there. Case0 is "below threshold".
INSTANTIATE_TEST_SUITE_P(Table, IdleAlarmModes, ::testing::ValuesIn(kIdleCases),
                         [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(IdleAlarm, BothLinksShareOneLatchAndTheAlarmSoundsWhileTheBoxIsOpen) {
    IdleState idle;
    idle.LanIdleMinutes = 4;
    idle.ModemIdleMinutes = 5;
    TrafficState traffic;
    traffic.Lan.BaselineTaken = traffic.Modem.BaselineTaken = true;
    RecordingActions actions;
    actions.Lan.Mode = actions.Modem.Mode = 1;
    bool soundingInBox = false;
    // The flag is read while the box is open, because the modem alarm sets it again before
    // IdleWatchStep returns.
    actions.InsideBox = [&] { soundingInBox = idle.IdleAlarmSounding; };
    const std::vector<InterfaceRow> table{KbRow(1, 0, 0), KbRow(2, 0, 0)};
    // The counters go from 4 to 5 and from 5 to 6, and both labels are written before either alarm
    // is looked at. The LAN alarm finds the latch clear, so it sets it and opens the box. The
    // modem alarm then finds the latch set and only plays, which leaves its counter at 6.
    IdleWatchStep({"10.0.0.2", NetAddr(1), NetAddr(2)}, table, traffic, idle, actions);
    EXPECT_EQ(actions.Events,
              (Events{"label lan простой сети 5 мин", "label modem простой модема 6 мин",
                      "play playfile_traffic", kLanBox, "label lan простой сети 0 мин",
                      "untick lan", "play playfile_traffic"}));
    EXPECT_TRUE(soundingInBox);
    EXPECT_TRUE(idle.IdleAlarmSounding) << "the modem alarm goes on sounding without a box";
    EXPECT_EQ(idle.ModemIdleMinutes, 6);
}

struct ConnectionCase {
    int mode;
    bool latch;
    Watch before;
    Events events;
    bool watchingAfter;
};

TEST(ConnectionAlarm, ThreeModes) {
    // Mode 0 unticks first and plays once. Mode 1 asks with a box only while the latch is clear.
    // Mode 2 starts a watch, plays on while the user is away and ends when the user is back. Mode
    // -1 does nothing at all.
    const ConnectionCase cases[] = {
        {0, false, kNoWatch, {"untick CheckBox1", "play playfile"}, false},
        {1, false, kNoWatch, {"play playfile", kConnectionBox, "untick CheckBox1"}, false},
        {1, true, kNoWatch, {"play playfile"}, false},
        {2, false, kUserBack, {"watch start", "play playfile"}, true},
        {2, true, kUserAway, {"play playfile"}, true},
        {2, true, kUserBack, {"watch stop", "untick CheckBox1"}, false},
        {-1, false, kNoWatch, {}, false},
    };
    for (const auto& c : cases) {
        IdleState idle;
        idle.ConnectionAlarmLatch = c.latch;
        idle.ConnectionAlarmWatching = c.before.watching;
        idle.UserActive = c.before.userActive;
        RecordingActions actions;
        ConnectionAlarmStep(c.mode, idle, actions);
        EXPECT_EQ(actions.Events, c.events) << "mode " << c.mode << " latch " << c.latch;
        // A latch that was set stays set, even in the row that ends the alarm. Modes 1 and 2 set a
        // clear one, modes 0 and -1 do not.
        EXPECT_EQ(idle.ConnectionAlarmLatch, c.latch || c.mode == 1 || c.mode == 2);
        EXPECT_EQ(idle.ConnectionAlarmWatching, c.watchingAfter);
        EXPECT_FALSE(idle.IdleAlarmSounding);
    }
}

TEST(ActivityWatch, BothAlarmsShareOneWatchThatEndsWithTheLastOneWaiting) {
    IdleState idle;
    idle.LanIdleMinutes = 5;
    RecordingActions actions;
    const IdleAlarmInputs untilActive{true, true, true, 5, 2};
    ConnectionAlarmStep(2, idle, actions);
    idle.UserActive = true;
    // The later start begins the watch afresh for both alarms.
    IdleAlarmStep(NetLink::Lan, untilActive, idle, actions);
    EXPECT_FALSE(idle.UserActive);
    // UserActive was cleared by the idle alarm's start, so this step plays on. The activity seen
    // before that start no longer ends the connection alarm.
    ConnectionAlarmStep(2, idle, actions);
    idle.UserActive = true; // the watch's news
    // Now the connection alarm ends: it unticks its box but records no "watch stop", since the
    // idle alarm is still waiting.
    ConnectionAlarmStep(2, idle, actions);
    EXPECT_TRUE(idle.IdleAlarmWatching) << "the idle alarm still waits on the watch";
    // UserActive is still true from the same news, so the idle alarm ends too. As the last one
    // waiting it stops the watch, before its label and tick are changed.
    IdleAlarmStep(NetLink::Lan, untilActive, idle, actions);
    EXPECT_EQ(actions.Events, (Events{"watch start", "play playfile", "watch start",
                                      "play playfile_traffic", "play playfile", "untick CheckBox1",
                                      "watch stop", "label lan простой сети 0 мин", "untick lan"}));
    EXPECT_FALSE(idle.ConnectionAlarmWatching);
    EXPECT_FALSE(idle.IdleAlarmWatching);
}

TEST(ActivityWatch, AClearedLatchEndsTheAlarmsWaitAndTheWatchWhenNoneIsLeft) {
    IdleState idle;
    RecordingActions actions;
    StopIdleAlarmWatch(idle, actions);
    EXPECT_TRUE(actions.Events.empty()) << "nothing waited";
    // Both flags are set by hand, so the two stop calls that follow are judged on the flags alone:
    // the first finds another alarm waiting, the second finds none.
    idle.ConnectionAlarmWatching = idle.IdleAlarmWatching = true;
    StopIdleAlarmWatch(idle, actions);
    EXPECT_TRUE(actions.Events.empty()) << "the connection alarm still waits";
    StopConnectionAlarmWatch(idle, actions);
    EXPECT_EQ(actions.Events, Events{"watch stop"});
    EXPECT_FALSE(idle.ConnectionAlarmWatching);
}

TEST(ActivityWatch, WithoutASourceTheAlarmSoundsOnAndSaysSoOnceARun) {
    IdleState idle;
    RecordingActions actions;
    actions.HasActivitySource = false;
    const std::string notice =
        "notice движение мыши здесь не отслеживается: оповещение выключайте сами";
    ConnectionAlarmStep(2, idle, actions);
    ConnectionAlarmStep(2, idle, actions);
    // The failed start is tried once and followed by the notice and the sound. The second step
    // finds the latch set and only plays.
    EXPECT_EQ(actions.Events, (Events{"watch start", notice, "play playfile", "play playfile"}));
    // Disarmed by the user and armed again: no second notice, also not for
    // the other alarm.
    actions.Events.clear();
    // The latch is cleared before the stop call, as when the user takes the tick away. The "watch
    // stop" that follows shows that the alarm counts as waiting even though its watch never
    // started.
    idle.ConnectionAlarmLatch = false;
    StopConnectionAlarmWatch(idle, actions);
    ConnectionAlarmStep(2, idle, actions);
    idle.LanIdleMinutes = 5;
    IdleAlarmStep(NetLink::Lan, {true, true, true, 5, 2}, idle, actions);
    EXPECT_EQ(actions.Events, (Events{"watch stop", "watch start", "play playfile", "watch start",
                                      "play playfile_traffic"}));
}

TEST(ConnectionAlarm, UntilOkRepeatsTheSoundInRefreshesNestedInTheBox) {
    IdleState idle;
    RecordingActions actions;
    // The nested steps find the latch already set and only play. If it were set after the box,
    // each nested step would open a box of its own, which would run this function again without
    // end.
    actions.InsideBox = [&] {
        ConnectionAlarmStep(1, idle, actions);
        ConnectionAlarmStep(1, idle, actions);
    };
    ConnectionAlarmStep(1, idle, actions);
    EXPECT_EQ(actions.Events, (Events{"play playfile", kConnectionBox, "play playfile",
                                      "play playfile", "untick CheckBox1"}));
}

TEST_F(NetworkStoreTest, PlayAlarmSoundPlaysTheStoredPath) {
    Write("options", "playfile", "/home/u/ring.wav");
    PlayAlarmSound(store, platform, "playfile");
    // No path is stored under this key, so the platform is still called, with an empty path.
    PlayAlarmSound(store, platform, "playfile_traffic");
    EXPECT_EQ(platform.SoundsPlayed, (std::vector<std::string>{"/home/u/ring.wav", ""}));
}

} // namespace
