// Traffic accounting over scripted sequences of interface tables and clock
// readings, the speed list and the speed text.
#include <climits>
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "network/interface_page.h"
#include "network/traffic_accounting.h"
#include "unit_network_fixture.h"

namespace {

// Plays refresh cycles against a fake interface table and checks what AccountTraffic stores and
// returns. The scenario table covers the stored day totals: each step replaces the interface rows,
// runs the accounting once and reads the day's figures back. The TrafficRuns tests make the same
// call by hand to look at the speed list, the speed text and failed table reads. In both, a
// TrafficState lives on from run to run with the baselines and totals, so a result depends on the
// runs before it.
const std::string kUser = "гость";
const std::string kDats = "Dats гость";

// Every clock reading lies in March 2024, so a scenario names only the day and the time.
LocalDateTime At(int day, int h, int m, int s) {
    return {2024, 3, day, h, m, s};
}

// The day key as the data file spells it: two digits, two digits, four digits, so 1 March 2024 is
// "01.03.2024".
std::string KeyOf(const LocalDateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", t.Day, t.Month, t.Year);
    return buf;
}

struct Kb {
    std::uint64_t In = 0;
    std::uint64_t Out = 0;
    std::uint32_t Index = 0; ///< the interface's index; 0: not told
};

// Counters in kilobytes; the odd bytes below a kilobyte must not count.
InterfaceRow RowKb(std::uint8_t last, Kb kb, std::uint64_t speed) {
    // The two remainders below 1024 stay the same from row to row, so the differences between
    // readings are whole kilobytes.
    InterfaceRow row = NetRow(last, kb.In * 1024 + 1023, kb.Out * 1024 + 517, speed);
    row.Index = kb.Index;
    return row;
}

// The ASCII letters of a text, to check the Latin look-alikes it must hold.
std::string LatinLetters(const std::string& text) {
    // Compares single bytes. In UTF-8 the bytes of a Cyrillic letter are all above the ASCII
    // range, so only true Latin letters are kept.
    std::string letters;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letters += c;
    return letters;
}

constexpr int kAbsent = -1; ///< no key stored for the day

// One refresh: the clock, the rows in the table and the totals expected after it. An empty
// optional leaves the link's row out of the table, which is not the same as counters of 0.
struct Step {
    LocalDateTime Now;
    std::optional<Kb> Lan;                ///< the LAN row (address ..01) and its counters
    std::optional<Kb> Modem;              ///< the modem row (address ..02)
    int LanIn, LanOut, ModemIn, ModemOut; ///< stored for the step's day afterwards
};

// One stored figure, in kilobytes. The section suffix starts with a blank because it is joined
// directly to the user's section name.
struct Check {
    const char* Section; ///< after "Dats гость"
    int Day;
    int Value;
};

// The members with defaults come last, so an ordinary scenario can leave them out.
struct Scenario {
    const char* Name;
    std::vector<Check> Seed; ///< stored before start-up
    std::vector<Step> Steps;
    std::vector<Check> After;
    std::string User = kUser;
    bool SameInterface = false; ///< the modem link is chosen on the LAN's address
    bool DialUp = false;        ///< the modem link has no address and is chosen as "ppp0"
};

// In octets this passes 4294967295, so counters cut to 32 bits would give wrong differences.
constexpr std::uint64_t kBig = 6ull << 20; // 6 GiB in kilobytes: beyond 32-bit octets

// The first reading of a link only sets its baseline, so step 1 shows the stored total or 0. After
// that the growth is added: 100 to 5000 adds 4900. A counter that falls while the link is present
// adds its whole new count, so 150 after 5000 makes 5050. A changed index does the same: 10
// stored, then 300 on the new interface, gives 310. A link that was gone for a refresh takes a new
// baseline instead: 4 adds nothing, the following 10 adds 6.
const Scenario kScenarios[] = {
    {"steady growth",
     {},
     {{At(10, 12, 0, 0), Kb{kBig, kBig + 1}, Kb{100, 200}, 0, 0, 0, 0},
      {At(10, 12, 0, 5), Kb{kBig + 10, kBig + 3}, Kb{150, 260}, 10, 2, 50, 60},
      {At(10, 12, 0, 10), Kb{kBig + 10, kBig + 3}, Kb{150, 260}, 10, 2, 50, 60},
      {At(10, 12, 0, 15), Kb{kBig + 11, kBig + 3}, Kb{151, 262}, 11, 2, 51, 62}},
     {}},
    {"a restart on the same day continues the stored totals",
     {{" lan trafficIN", 10, 500}, {" lan trafficOUT", 10, 40}, {" modem trafficIN", 10, 7}},
     {{At(10, 9, 0, 0), Kb{1000, 1000}, Kb{5, 5}, 500, 40, 7, 0},
      {At(10, 9, 0, 5), Kb{1003, 1001}, Kb{6, 5}, 503, 41, 8, 0}},
     {}},
    {"a link that leaves and returns with fresh counters continues its total",
     {},
     {{At(10, 9, 0, 0), Kb{0, 0}, Kb{100, 100}, 0, 0, 0, 0},
      {At(10, 9, 0, 5), Kb{0, 0}, Kb{130, 110}, 0, 0, 30, 10},
      {At(10, 9, 0, 10), Kb{0, 0}, std::nullopt, 0, 0, 30, 10},
      {At(10, 9, 0, 15), Kb{0, 0}, Kb{4, 2}, 0, 0, 30, 10},
      {At(10, 9, 0, 20), Kb{0, 0}, Kb{10, 2}, 0, 0, 36, 10}},
     {}},
    // A counter below its last reading started again: the day's total stays
    // and the new counter's count is added, also when it has passed the
    // baseline again within one refresh (a quick redial).
    {"a counter that falls below its last reading is a restart",
     {},
     {{At(10, 9, 0, 0), Kb{500, 500}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(10, 9, 0, 5), Kb{520, 530}, std::nullopt, 20, 30, kAbsent, kAbsent},
      {At(10, 9, 0, 10), Kb{3, 1}, std::nullopt, 23, 31, kAbsent, kAbsent},
      {At(10, 9, 0, 15), Kb{8, 1}, std::nullopt, 28, 31, kAbsent, kAbsent},
      {At(10, 9, 0, 20), Kb{10, 0}, std::nullopt, 30, 31, kAbsent, kAbsent},
      {At(10, 9, 0, 25), Kb{12, 4}, std::nullopt, 32, 35, kAbsent, kAbsent}},
     {}},
    {"a redial past the baseline within one refresh keeps the day",
     {},
     {{At(10, 9, 0, 0), Kb{100, 100}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(10, 9, 0, 5), Kb{5000, 1000}, std::nullopt, 4900, 900, kAbsent, kAbsent},
      {At(10, 9, 0, 10), Kb{150, 120}, std::nullopt, 5050, 1020, kAbsent, kAbsent},
      {At(10, 9, 0, 15), Kb{160, 125}, std::nullopt, 5060, 1025, kAbsent, kAbsent}},
     {}},
    // The same name on another interface (its index changed): both counters
    // started again, even when they have passed their last readings.
    {"a new interface under the same name is a restart",
     {},
     {{At(10, 9, 0, 0), Kb{100, 100, 7}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(10, 9, 0, 5), Kb{110, 104, 7}, std::nullopt, 10, 4, kAbsent, kAbsent},
      {At(10, 9, 0, 10), Kb{300, 200, 9}, std::nullopt, 310, 204, kAbsent, kAbsent},
      {At(10, 9, 0, 15), Kb{305, 201, 9}, std::nullopt, 315, 205, kAbsent, kAbsent}},
     {}},
    {"the day-change window starts the new day at 0",
     {},
     {{At(10, 23, 59, 50), Kb{100, 100}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(10, 23, 59, 55), Kb{110, 105}, std::nullopt, 10, 5, kAbsent, kAbsent},
      {At(11, 0, 0, 0), Kb{120, 110}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(11, 0, 0, 21), Kb{125, 111}, std::nullopt, 0, 0, kAbsent, kAbsent},
      {At(11, 0, 0, 26), Kb{130, 115}, std::nullopt, 5, 4, kAbsent, kAbsent}},
     {{" lan trafficIN", 10, 10}, {" lan trafficOUT", 10, 5}}},
    {"a midnight passed asleep starts the new day at 0",
     {},
     {{At(10, 22, 0, 0), Kb{100, 100}, Kb{1, 1}, 0, 0, 0, 0},
      {At(10, 22, 0, 5), Kb{150, 120}, Kb{2, 1}, 50, 20, 1, 0},
      {At(11, 7, 30, 0), Kb{400, 300}, Kb{9, 9}, 0, 0, 0, 0},
      {At(11, 7, 30, 5), Kb{410, 301}, Kb{10, 9}, 10, 1, 1, 0}},
     {{" lan trafficIN", 10, 50}, {" lan trafficOUT", 10, 20}, {" modem trafficIN", 10, 1}}},
    {"the all-users entry stores nothing",
     {},
     {{At(10, 9, 0, 0), Kb{1, 1}, Kb{1, 1}, kAbsent, kAbsent, kAbsent, kAbsent},
      {At(10, 9, 0, 5), Kb{50, 50}, Kb{50, 50}, kAbsent, kAbsent, kAbsent, kAbsent}},
     {},
     "все пользователи"},
    {"the same interface for both links grows both alike",
     {},
     {{At(10, 9, 0, 0), Kb{10, 10}, std::nullopt, 0, 0, 0, 0},
      {At(10, 9, 0, 5), Kb{25, 13}, std::nullopt, 15, 3, 15, 3}},
     {},
     kUser,
     true},
    {"a dial-up chosen by name that hangs up and redials continues its total",
     {{" modem trafficIN", 10, 70}},
     {{At(10, 9, 0, 0), std::nullopt, Kb{100, 100}, kAbsent, kAbsent, 70, 0},
      {At(10, 9, 0, 5), std::nullopt, Kb{130, 110}, kAbsent, kAbsent, 100, 10},
      {At(10, 9, 0, 10), std::nullopt, std::nullopt, kAbsent, kAbsent, 100, 10},
      {At(10, 9, 0, 15), std::nullopt, Kb{4, 2}, kAbsent, kAbsent, 100, 10},
      {At(10, 9, 0, 20), std::nullopt, Kb{10, 3}, kAbsent, kAbsent, 106, 11}},
     {},
     kUser,
     false,
     true},
    {"a total beyond the stored int holds at the limit",
     {{" lan trafficIN", 10, INT_MAX - 600}},
     {{At(10, 9, 0, 0), Kb{0, 0}, std::nullopt, INT_MAX - 600, 0, kAbsent, kAbsent},
      {At(10, 9, 0, 5), Kb{1000, 0}, std::nullopt, INT_MAX, 0, kAbsent, kAbsent}},
     {}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scenario. With it a failure prints the scenario's name, not the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.Name;
}

class TrafficScenario : public NetworkStoreTest, public ::testing::WithParamInterface<Scenario> {
protected:
    // Reads one day's total, or kAbsent if there is no key, which tells "nothing stored" from a
    // stored 0. It leaves the store's CurrentSection changed.
    int Stored(const std::string& dats, const char* suffix, int day) {
        store.CurrentSection = dats + suffix;
        return store.ReadInt(KeyOf(At(day, 0, 0, 0)), kAbsent);
    }
};

TEST_P(TrafficScenario, StoresTheRunningDayTotals) {
    const Scenario& sc = GetParam();
    const std::string dats = "Dats " + sc.User;
    // The seeds go to the sections of kUser, whatever user the scenario names; the one scenario
    // with another user has no seeds.
    for (const Check& c : sc.Seed)
        Write(kDats + c.Section, KeyOf(At(c.Day, 0, 0, 0)), std::to_string(c.Value));
    const std::string lanAddr = NetAddr(1);
    // For a dial-up the link is chosen by the name "ppp0" instead of an address; with
    // SameInterface both links get the address of the LAN row.
    const std::string modemAddr = sc.DialUp ? "ppp0" : sc.SameInterface ? NetAddr(1) : NetAddr(2);
    Write("options", "physlaninterface", lanAddr);
    Write("options", "physinternetinterface", modemAddr);

    // State and table live across all steps of the scenario. The state has the baselines, so a
    // fresh one for each step would make every step a first reading.
    TrafficState state;
    std::vector<InterfaceRow> interfaceTable;
    // Has to come before the first step: it brings in the totals already stored for that day,
    // which is how a seed of 500 goes on to 503 instead of starting at 0.
    LoadTodayTraffic(store, state, dats, KeyOf(sc.Steps.front().Now));
    for (std::size_t i = 0; i < sc.Steps.size(); ++i) {
        const Step& st = sc.Steps[i];
        SCOPED_TRACE(std::string(sc.Name) + ", step " + std::to_string(i + 1));
        // The table is rebuilt for each step, so a link the step doesn't give is gone from it.
        platform.Interfaces.clear();
        if (st.Lan)
            platform.Interfaces.push_back(RowKb(1, *st.Lan, 100000000));
        if (st.Modem) {
            platform.Interfaces.push_back(RowKb(2, *st.Modem, 56000));
            // Without an address the row can be found only by its description, which is the name
            // chosen above.
            if (sc.DialUp) {
                platform.Interfaces.back().PhysAddr.clear();
                platform.Interfaces.back().Description = "ppp0";
            }
        }
        // The selectors as the refresh cycle leaves them just before.
        InterfacePage page =
            BuildInterfacePage(IfTableResult::Success, platform.Interfaces, lanAddr, modemAddr);
        // A negative index means that nothing is selected; it becomes an empty string, as it must
        // not be used to index the items.
        auto text = [&](int sel) { return sel < 0 ? std::string() : page.Items[sel]; };
        // Filled by position: user, section, the texts of both selectors, the link whose speed is
        // shown, the refresh period in seconds, the day key and the time. The period is 5 even
        // where a step jumps over hours.
        TrafficInputs in{sc.User, dats, text(page.Lan.Selected), text(page.Modem.Selected),
                         "сеть",  5,    KeyOf(st.Now),           st.Now};
        AccountTraffic(store, platform, state, interfaceTable, in);
        // Looked up under the step's own day, so after midnight these lines check the new day's
        // key. The day before is checked through After.
        EXPECT_EQ(Stored(dats, " lan trafficIN", st.Now.Day), st.LanIn);
        EXPECT_EQ(Stored(dats, " lan trafficOUT", st.Now.Day), st.LanOut);
        EXPECT_EQ(Stored(dats, " modem trafficIN", st.Now.Day), st.ModemIn);
        EXPECT_EQ(Stored(dats, " modem trafficOUT", st.Now.Day), st.ModemOut);
    }
    // Figures of days already closed: the new day must not have changed them.
    for (const Check& c : sc.After)
        EXPECT_EQ(Stored(dats, c.Section, c.Day), c.Value) << sc.Name << ": " << c.Section;
}

// Test names may hold only letters, digits and underscores, so the index stands in for the
// scenario's name. It counts from 0, while the steps in the trace count from 1.
INSTANTIATE_TEST_SUITE_P(Sequences, TrafficScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& p) { return "Scenario" + std::to_string(p.index); });

// Drives runs by hand: the LAN link on ..01, the modem link on ..02, both
// present, for the speed texts and the failure cases.
class TrafficRuns : public NetworkStoreTest {
protected:
    TrafficRuns() {
        Write("options", "physlaninterface", NetAddr(1));
        Write("options", "physinternetinterface", NetAddr(2));
    }
    // One refresh with both links present. State, table and clock are members, so each call goes
    // on from the one before, and the first call in a test sets the baselines. The clock stands
    // still at noon, well away from the day change.
    TrafficRun Run(Kb lan, Kb modem, const std::string& shown = "сеть",
                   const std::string& user = kUser) {
        // The modem row comes first: the speed list follows table order.
        platform.Interfaces = {RowKb(2, modem, 56000), RowKb(1, lan, 100000000)};
        TrafficInputs in{user, "Dats " + user, NetAddr(1), NetAddr(2), shown, 5, key, now};
        return AccountTraffic(store, platform, state, table, in);
    }
    LocalDateTime now = At(10, 12, 0, 0);
    // Set from now, so it has to be declared after it.
    std::string key = KeyOf(now);
    TrafficState state;
    std::vector<InterfaceRow> table;
};

TEST_F(TrafficRuns, SpeedListAndSpeedTextOfEitherLink) {
    LoadTodayTraffic(store, state, kDats, key);
    // The first run has no earlier reading to compare with, so the speed is 0 although the
    // counters are not.
    TrafficRun first = Run({100, 100}, {10, 10});
    EXPECT_TRUE(first.SpeedListReplaced);
    EXPECT_EQ(first.SpeedLines,
              (std::vector<std::string>{"интернет: 56000 бит/с", "cеть: 100 Mбит/с"}));
    // Some letters that look Cyrillic must be Latin ones, which the eye cannot tell apart in the
    // strings above. The modem line has none; the LAN line has the c it begins with and the M of
    // its unit.
    EXPECT_EQ(LatinLetters(first.SpeedLines[0]), "");
    EXPECT_EQ(LatinLetters(first.SpeedLines[1]), "cM");
    // The shown link is the LAN, whose line is second because the modem's row comes first in the
    // table.
    EXPECT_EQ(first.SpeedSelected, 1);
    EXPECT_EQ(first.SpeedText, "скорость: 0 Kб/с");
    EXPECT_EQ(LatinLetters(*first.SpeedText), "K");
    EXPECT_TRUE(first.RedrawChart);

    // 10 + 5 KB in a 5-second period: 3 KB/s, truncated.
    EXPECT_EQ(Run({110, 105}, {10, 10}).SpeedText, "скорость: 3 Kб/с");
    // The modem text ends in a Latin c and a blank.
    const auto modem = Run({110, 105}, {17, 13}, "интернет").SpeedText;
    // 7 + 3 KB in 5 seconds are 2 KB/s, and 2 * 1024 * 8 gives the 16384 bits.
    EXPECT_EQ(modem, "скорость: 2 Кб/с ~ 16384 бит/c ");
    EXPECT_EQ(LatinLetters(*modem), "c");
}

TEST_F(TrafficRuns, AUserSwitchMovesLaterTrafficAndShowsANegativeSpeedOnce) {
    Write(kDats + " lan trafficIN", key, "100");
    LoadTodayTraffic(store, state, kDats, key);
    // Sets the baseline at 1000; the next run adds 10 to the 100 already stored.
    Run({1000, 0}, {0, 0});
    Run({1010, 0}, {0, 0});
    EXPECT_EQ(ReadInt(kDats + " lan trafficIN", key), 110);

    // Loads the totals of the new user, who has none, but the counters go on from 1010: the next
    // reading of 1015 gives this user 5, not a new baseline.
    ReloadTrafficBaselines(store, state, "Dats мама", key);
    TrafficRun switched = Run({1015, 0}, {0, 0}, "сеть", "мама");
    EXPECT_EQ(ReadInt("Dats мама lan trafficIN", key), 5);
    EXPECT_EQ(ReadInt(kDats + " lan trafficIN", key), 110);
    // The speed is the change of the day's total since the last run, and that run still had the
    // first user's 110. By the next run both totals are the new user's, so the figure is ordinary
    // again: 10 / 5 = 2.
    EXPECT_EQ(switched.SpeedText, "скорость: -21 Kб/с"); // (5 - 110) / 5
    EXPECT_EQ(Run({1025, 0}, {0, 0}, "сеть", "мама").SpeedText, "скорость: 2 Kб/с");
}

TEST_F(TrafficRuns, TheAllUsersEntryInAnyCaseTouchesNeitherTableNorSpeedList) {
    for (const std::string user : {"все пользователи", "ВСЕ ПОЛЬЗОВАТЕЛИ", "Все Пользователи"}) {
        // A row put in beforehand, so that a table that was cleared or filled anew would show in
        // its size.
        table = {RowKb(9, {1, 1}, 0)};
        TrafficRun run = Run({5, 5}, {5, 5}, "сеть", user);
        EXPECT_FALSE(run.SpeedListReplaced) << user;
        EXPECT_FALSE(run.SpeedText.has_value()) << user;
        EXPECT_TRUE(run.RedrawChart);
        // The fake counts its table reads, and the count runs over all three spellings; it has to
        // stay 0 throughout.
        EXPECT_EQ(platform.TableCalls, 0) << user;
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(Read("Dats все пользователи lan trafficIN", key), "<absent>") << user;
    }
}

// With no user selected nothing is stored, but the links are followed as
// ever: the table the idle watch reads, the baselines, the speed list and
// the speed text.
TEST_F(TrafficRuns, NoUserStoresNothingButFollowsTheLinks) {
    // The options keys before any run, compared at the end to show that no run added or removed
    // one.
    const std::vector<std::string> before = Keys("options");
    // An empty user makes the section name "Dats ", so the traffic sections would have two blanks
    // in a row. Those are the names looked for at the end.
    TrafficRun first = Run({100, 100}, {10, 10}, "сеть", "");
    EXPECT_TRUE(first.SpeedListReplaced);
    EXPECT_EQ(first.SpeedLines.size(), 2u);
    EXPECT_EQ(first.SpeedText, "скорость: 0 Kб/с");
    EXPECT_EQ(table.size(), 2u);
    // With the baselines taken, the next run can measure growth although no total is stored
    // anywhere.
    EXPECT_TRUE(state.Lan.BaselineTaken);
    EXPECT_TRUE(state.Modem.BaselineTaken);

    EXPECT_EQ(Run({110, 105}, {10, 10}, "сеть", "").SpeedText, "скорость: 3 Kб/с");
    EXPECT_EQ(Run({110, 105}, {17, 13}, "интернет", "").SpeedText,
              "скорость: 2 Кб/с ~ 16384 бит/c ");
    // A counter reset keeps the day's count held in the state and adds the
    // new counter's.
    EXPECT_EQ(Run({5, 0}, {17, 13}, "сеть", "").SpeedText, "скорость: 1 Kб/с");
    EXPECT_EQ(Run({15, 0}, {17, 13}, "сеть", "").SpeedText, "скорость: 2 Kб/с");
    EXPECT_EQ(Keys("options"), before);
    for (const char* section : {"Dats  lan trafficIN", "Dats  lan trafficOUT",
                                "Dats  modem trafficIN", "Dats  modem trafficOUT", "Dats "})
        EXPECT_TRUE(Keys(section).empty()) << section;
}

TEST_F(TrafficRuns, AnUnreadableTableEmptiesTheTableAMissingFacilityKeepsIt) {
    Run({100, 100}, {10, 10});
    // Stores 10 KB for the day, the figure that both failures below must leave alone.
    Run({110, 100}, {10, 10});
    ASSERT_EQ(table.size(), 2u);

    // The table cannot be read: the caller's copy is emptied, and the counters of 500 are not
    // seen. The total doesn't move, so the speed is 0, and the chart is still redrawn.
    platform.TableResult = IfTableResult::TableError;
    TrafficRun error = Run({500, 500}, {50, 50});
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(error.SpeedLines.empty());
    EXPECT_EQ(error.SpeedText, "скорость: 0 Kб/с");
    EXPECT_TRUE(error.RedrawChart);
    EXPECT_EQ(ReadInt(kDats + " lan trafficIN", key), 10);

    platform.TableResult = IfTableResult::Success;
    // Fills the table again with two rows, as otherwise the size check after the next failure
    // would prove nothing. The links return with a new baseline, so the total stays at 10.
    Run({110, 100}, {10, 10});
    // Without the library the run ends earlier: the speed list is replaced by an empty one, but
    // there is no speed text and no redraw, and the table keeps its old rows.
    platform.TableResult = IfTableResult::NoLibrary;
    TrafficRun missing = Run({500, 500}, {50, 50});
    EXPECT_TRUE(missing.SpeedListReplaced);
    EXPECT_TRUE(missing.SpeedLines.empty());
    EXPECT_FALSE(missing.SpeedText.has_value());
    EXPECT_FALSE(missing.RedrawChart);
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(ReadInt(kDats + " lan trafficIN", key), 10);
}

TEST(DayChangeWindow, FromMidnightTo21SecondsPast) {
    // Both ends belong to the window: 00:00:00 and 00:00:21 are in, 00:00:22 is out. The last rows
    // show that the hour and the minute must both be 0, not just the seconds small.
    const std::pair<LocalDateTime, bool> cases[] = {
        {At(1, 0, 0, 0), true},  {At(1, 0, 0, 21), true},    {At(1, 0, 0, 22), false},
        {At(1, 0, 1, 0), false}, {At(1, 23, 59, 59), false}, {At(1, 12, 0, 10), false},
    };
    for (const auto& [t, inside] : cases)
        EXPECT_EQ(InDayChangeWindow(t), inside) << t.Hour << ":" << t.Minute << ":" << t.Second;
}

} // namespace
