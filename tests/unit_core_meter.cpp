// The meter without a window: what its operations do to the data file and to
// the run's state, where the rules of one handler meet (the active user and
// its sections, the deletions' guard, the notices kept for the run).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/meter.h"
#include "core/minute_view.h"
#include "platform/fake/fake_platform.h"
#include "store/data_file.h"
#include "support/fake_clock.h"
#include "support/net_rows.h"
#include "support/temp_folder.h"
#include "tray/tray_tooltip.h"

namespace {

// Drives one Meter over a data file in a temporary folder, with a fake platform in place of the
// real one and a fake clock. A test writes rows through the meter's own store, calls an operation,
// then checks both the rows read back and the meter's public state: the active section, the link
// counters, the chart series. Sections are named from the user, as in "Dats Ivan" or "Ivan calc",
// so most checks ask which user's section was touched. The deletion commands share one
// parameterised test, which runs each of them for the all-users entry and for a named user.
const std::string kAll = "все пользователи";
// Has to agree with the date the fixture puts on the clock: rows under this key count as today's
// only while the two match.
const std::string kToday = "05.03.2024";

class MeterTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the meter exists before this time is set;
    // tests that need today's key call TakeTodayKey afterwards.
    MeterTest() { clock.Set(2024, 3, 5, 10, 30); }
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper: after a failed
    // write the test is marked failed but still runs on.
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(meter.Store.In(section).WriteString(key, value)) << section << " / " << key;
    }
    // The default text tells a missing key from a stored "0", a difference several deletion checks
    // rest on.
    std::string Read(const std::string& section, const std::string& key) {
        return meter.Store.In(section).ReadString(key, "<absent>");
    }
    std::vector<std::string> Keys(const std::string& section) {
        std::vector<std::string> keys;
        meter.Store.In(section).ReadSectionKeys(keys);
        return keys;
    }

    // Static because it runs while the fixture's members are still being initialised; it uses
    // nothing but the folder passed in.
    static FakePlatform PlatformWithDataIn(const TempFolder& folder) {
        FakePlatform platform;
        platform.DataPath = folder / "taviro.ini";
        return platform;
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before its
    // path is taken, and the meter must be gone before the folder is.
    TempFolder folder;
    FakePlatform platform = PlatformWithDataIn(folder); // before the meter opens its file
    FakeClock clock;
    Meter meter{platform, clock};
};

TEST_F(MeterTest, AMinuteFollowsTheActiveUserAndDeletingTheUserTakesItBack) {
    Write("Users", kAll, "0");
    Write("Users", "гость", "1");
    const UserList users = meter.RestoreUsers();
    ASSERT_EQ(users.Selected, 1);
    EXPECT_EQ(meter.ActiveDatsSection, "Dats гость");

    meter.TakeTodayKey();
    EXPECT_EQ(meter.Store.TodayKey, kToday);
    MinuteInputs minute;
    minute.User = "гость";
    minute.ActiveDatsSection = "Dats someone else"; // the meter's own section counts
    minute.WatchedProcesses = {"notepad"};
    meter.CountMinute(minute);
    meter.CountMinute(minute);
    EXPECT_EQ(Read("Dats гость", kToday), "2");
    EXPECT_EQ(Read("Dats " + kAll, kToday), "2");
    EXPECT_EQ(Read("гость notepad", kToday), "2");
    EXPECT_EQ(Read("Dats someone else", kToday), "<absent>");

    meter.Traffic.Lan.DayTotalAtBaselineIn = 40;
    meter.Traffic.Modem.DayTotalAtBaselineIn = 70;
    EXPECT_TRUE(meter.DeleteUser("гость", /*modemLink=*/false));
    EXPECT_EQ(Read("Dats " + kAll, kToday), "0");
    EXPECT_EQ(Read("Users", "гость"), "<absent>");
    EXPECT_EQ(meter.ActiveDatsSection, "Dats " + kAll);
    EXPECT_EQ(meter.Traffic.Lan.DayTotalAtBaselineIn, 0) << "the shown link restarts";
    EXPECT_EQ(meter.Traffic.Modem.DayTotalAtBaselineIn, 70) << "the other link keeps its day";

    EXPECT_FALSE(meter.DeleteUser("ВСЕ ПОЛЬЗОВАТЕЛИ", false));
    EXPECT_EQ(Read("Users", kAll), "0");

    // No user chosen (no key held 1 at start): nothing to delete, and no
    // failed write to report.
    meter.Traffic.Modem.DayTotalAtBaselineIn = 70;
    EXPECT_FALSE(meter.DeleteUser("", /*modemLink=*/true));
    EXPECT_EQ(meter.Traffic.Modem.DayTotalAtBaselineIn, 70);
    EXPECT_TRUE(meter.Store.TakeProblems().empty());
}

TEST_F(MeterTest, ChoosingAUserStoresItAndReadsItsTrafficOfToday) {
    Write("Users", kAll, "1");
    Write("Users", "B", "0");
    Write("Dats B lan trafficIN", kToday, "300");
    Write("Dats B modem trafficOUT", kToday, "12");
    // Set before the choice: the new user's baseline must be this counter, not zero, while the day
    // total of 300 comes from the file.
    meter.Traffic.Lan.CurrentKbIn = 5000;

    meter.ChooseUser("B");
    EXPECT_EQ(meter.ActiveDatsSection, "Dats B");
    EXPECT_EQ(Read("Users", kAll), "0");
    EXPECT_EQ(Read("Users", "B"), "1");
    EXPECT_EQ(meter.Traffic.Lan.DayTotalAtBaselineIn, 300);
    EXPECT_EQ(meter.Traffic.Modem.DayTotalAtBaselineOut, 12);
    EXPECT_EQ(meter.Traffic.Lan.BaselineKbIn, 5000) << "counting goes on from the latest counter";
}

// A window whose place the window system keeps to itself stores its size
// only: the place stored by another desktop stays, and none is invented.
TEST_F(MeterTest, WindowBoundsWithoutAPlaceKeepTheStoredOne) {
    // The values stand for top, left, height and width, in that order; leaving out the last field
    // relies on its default, which stores the place.
    meter.SaveWindowBounds({40, 30, 300, 500});
    meter.SaveWindowBounds({-30, -3, 350, 600, /*PositionKnown=*/false});
    EXPECT_EQ(Read("Window", "Top"), "40");
    EXPECT_EQ(Read("Window", "Left"), "30");
    EXPECT_EQ(Read("Window", "height"), "350");
    EXPECT_EQ(Read("Window", "width"), "600");
}

TEST_F(MeterTest, NamesTheFileCannotHoldAreRefusedBeforeAnyWrite) {
    // In an ini file "=" ends the key and a leading "[" opens a section header, so such names
    // could not be read back as written.
    EXPECT_EQ(meter.AddUser("a=b"), NameWrite::Unstorable);
    EXPECT_EQ(meter.MarkWatched("A", "x=y", true), NameWrite::Unstorable);
    EXPECT_EQ(meter.AddTypicalProcess("A", "[x"), NameWrite::Unstorable);
    EXPECT_TRUE(Keys("Users").empty());
    EXPECT_TRUE(Keys("A process").empty());
    EXPECT_TRUE(Keys("A type process").empty());
    EXPECT_EQ(meter.ActiveDatsSection, "");

    EXPECT_EQ(meter.AddUser("Ivan"), NameWrite::Stored);
    EXPECT_EQ(meter.ActiveDatsSection, "Dats Ivan");
    EXPECT_EQ(meter.MarkWatched("Ivan", "calc", true), NameWrite::Stored);
    EXPECT_EQ(meter.AddTypicalProcess("Ivan", "calc"), NameWrite::Stored);
    // Adding a user makes its section the active one in memory, but its stored selection flag is
    // still "0".
    EXPECT_EQ(Read("Users", "Ivan"), "0");
    EXPECT_EQ(Read("Ivan process", "calc"), "1");
    EXPECT_EQ(meter.TypicalProcesses("Ivan"), std::vector<std::string>{"calc"});
    meter.RemoveTypicalProcess("Ivan", "calc");
    EXPECT_TRUE(meter.TypicalProcesses("Ivan").empty());
}

TEST_F(MeterTest, ATypicalProcessSwitchesTheUserItsProcessChartAndItsTraffic) {
    Write("B type process", "calc", "0");
    Write("Dats B lan trafficOUT", kToday, "9");
    TypicalSwitchInputs in;
    // The first process is typical of nobody and must be passed over; "calc" belongs to B, whose
    // index in Entries, 2, is the result.
    in.Processes = {"bash", "calc"};
    in.Entries = {kAll, "A", "B"};
    in.ActiveUser = "A";
    meter.SetActiveUser("A");
    // Filled beforehand to show that the list is emptied even when switching is off and nothing
    // else changes.
    meter.SharedKeyList = {"left over"};

    EXPECT_EQ(meter.SwitchByTypicalProcess(in), -1) << "switching is off";
    EXPECT_TRUE(meter.SharedKeyList.empty());
    EXPECT_EQ(meter.ActiveDatsSection, "Dats A");

    in.Enabled = true;
    EXPECT_EQ(meter.SwitchByTypicalProcess(in), 2);
    EXPECT_EQ(meter.ActiveDatsSection, "Dats B");
    EXPECT_EQ(meter.ActiveProcessKey, "B calc");
    EXPECT_EQ(meter.Traffic.Lan.DayTotalAtBaselineOut, 9);

    in.ActiveUser = "B";
    EXPECT_EQ(meter.SwitchByTypicalProcess(in), -1) << "already the active user";
}

// Every deletion command, for one user; none acts for the all-users entry,
// in any letter case.
struct DeletionCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    std::function<DeletionResult(Meter&, const std::string& user)> Run;
    const char* Section; ///< a section the command empties for a named user; "@" is the user
};

// Replaces the first "@": "Dats @ internet" for Ivan gives "Dats Ivan internet". A pattern without
// "@" makes replace throw std::out_of_range.
std::string ForUser(const std::string& pattern, const std::string& user) {
    std::string section = pattern;
    return section.replace(section.find('@'), 1, user);
}

// WithParamInterface is mixed in, not TestWithParam, because MeterTest already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class MeterDeletion : public MeterTest, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(MeterDeletion, ActsForANamedUserOnlyAndNeverForTheAllUsersEntry) {
    const DeletionCase& c = GetParam();
    for (const std::string& user : {kAll, std::string("ВСЕ ПОЛЬЗОВАТЕЛИ"), std::string("Ivan")}) {
        const bool named = user == "Ivan";
        const std::string section = ForUser(c.Section, user);
        Write(user + " process", "calc", "1");
        // The day lies in March 2024, the month given to the month commands, so month and
        // whole-history deletions must both remove it.
        Write(section, "04.03.2024", "7");
        EXPECT_EQ(c.Run(meter, user).Done, named) << user;
        EXPECT_EQ(Read(section, "04.03.2024"), named ? "<absent>" : "7") << user;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MeterDeletion,
    ::testing::Values(
        DeletionCase{"UserMonth",
                     [](Meter& m, const std::string& u) { return m.RemoveUserMonth(u, 3, 2024); },
                     "Dats @"},
        DeletionCase{"UserAll", [](Meter& m, const std::string& u) { return m.EraseUserDays(u); },
                     "Dats @"},
        DeletionCase{"ProcessMonth",
                     [](Meter& m, const std::string& u) {
                         // The removal works on the chosen program, so the choice comes first; for
                         // the all-users entry it must be refused even then.
                         m.ChooseProcess(u, "calc");
                         return m.RemoveShownProcessMonth(u, 3, 2024);
                     },
                     "@ calc"},
        DeletionCase{"ProcessAll",
                     [](Meter& m, const std::string& u) { return m.EraseAllProcessDays(u); },
                     "@ calc"},
        DeletionCase{
            "InternetMonth",
            [](Meter& m, const std::string& u) { return m.RemoveInternetMonth(u, 3, 2024); },
            "Dats @ internet"},
        DeletionCase{"InternetAll",
                     [](Meter& m, const std::string& u) { return m.EraseInternetDays(u); },
                     "Dats @ internet"},
        DeletionCase{"TrafficMonth",
                     [](Meter& m, const std::string& u) {
                         // The two traffic cases differ in link and in direction, so between them
                         // both links and both directions are checked.
                         return m.RemoveTrafficMonth(u, datafile::kModemWord, 3, 2024);
                     },
                     "Dats @ modem trafficIN"},
        DeletionCase{"TrafficAll",
                     [](Meter& m, const std::string& u) {
                         return m.EraseTrafficDays(u, datafile::kLanWord);
                     },
                     "Dats @ lan trafficOUT"}),
    [](const ::testing::TestParamInfo<DeletionCase>& param) { return param.param.Name; });

// The process month removed is the one the chart shows: none before a
// program is chosen, and none of another user's program that the chart
// still shows after the user was changed.
TEST_F(MeterTest, ProcessMonthActsOnTheShownProgramOfTheActiveUser) {
    Write("Ivan calc", "04.03.2024", "7");
    Write("Ivan notepad", "04.03.2024", "8");
    EXPECT_FALSE(meter.RemoveShownProcessMonth("Ivan", 3, 2024).Done);
    // An empty program name counts as no choice.
    meter.ChooseProcess("Ivan", "");
    EXPECT_FALSE(meter.RemoveShownProcessMonth("Ivan", 3, 2024).Done);
    meter.ChooseProcess("Ivan", "calc");
    EXPECT_FALSE(meter.RemoveShownProcessMonth("Petr", 3, 2024).Done);
    EXPECT_EQ(Read("Ivan calc", "04.03.2024"), "7");

    // The user is matched in any letter case, and only the shown program loses its month: the
    // notepad row stays.
    EXPECT_TRUE(meter.RemoveShownProcessMonth("IVAN", 3, 2024).Done);
    EXPECT_EQ(Read("Ivan calc", "04.03.2024"), "<absent>");
    EXPECT_EQ(Read("Ivan notepad", "04.03.2024"), "8");
}

TEST_F(MeterTest, TodaysTrafficRestartsOnlyWhenTodaysMonthIsRemoved) {
    struct Row {
        int Month, Year;
        bool Restarts;
    };
    // March 1924 also restarts the count: a year exactly a century off still counts as today's
    // month here.
    for (const Row row : {Row{3, 2024, true}, Row{2, 2024, false}, Row{3, 1924, true}}) {
        LinkState& modem = meter.Traffic.Modem;
        // The rows share one meter. Without this reset the baseline of 900 left by the first row
        // would fail the second, which expects 0.
        modem = {};
        modem.CurrentKbIn = 900;
        modem.DayTotalAtBaselineIn = 30;
        ASSERT_TRUE(
            meter.RemoveTrafficMonth("Ivan", datafile::kModemWord, row.Month, row.Year).Done);
        EXPECT_EQ(modem.DayTotalAtBaselineIn, row.Restarts ? 0 : 30)
            << row.Month << "." << row.Year;
        EXPECT_EQ(modem.BaselineKbIn, row.Restarts ? 900 : 0) << row.Month << "." << row.Year;
        EXPECT_EQ(meter.Traffic.Lan.DayTotalAtBaselineIn, 0) << "the other link is not touched";
    }
}

TEST_F(MeterTest, KeysThatAreNoDatesAreNamedOncePerRun) {
    meter.SetActiveUser("Ivan");
    Write("Dats Ivan", "04.03.2024", "5");
    Write("Dats Ivan", "yesterday", "1");
    const MonthPick march{3, 2024, 255};

    const ChartFill first = meter.FillUsersChart(march);
    EXPECT_EQ(first.Sum, 5);
    EXPECT_EQ(meter.Series1.Count(), 1);
    ASSERT_TRUE(first.Notice.has_value());
    EXPECT_NE(first.Notice->find("yesterday"), std::string::npos);
    EXPECT_TRUE(meter.SharedKeyList.empty()) << "the listing is not kept";

    EXPECT_FALSE(meter.FillUsersChart(march).Notice.has_value());
    const DeletionResult removal = meter.RemoveUserMonth("Ivan", 3, 2024);
    // The deletion reports the bad key each time it meets it; it is NoticeBadDayKeys that stays
    // silent about a key already named by a chart.
    EXPECT_EQ(removal.BadKeys, std::vector<std::string>{"yesterday"});
    EXPECT_FALSE(meter.NoticeBadDayKeys(removal.BadKeys).has_value());
    // Removing a month leaves keys that are not dates in place.
    EXPECT_EQ(Keys("Dats Ivan"), std::vector<std::string>{"yesterday"});

    Write("Dats Ivan internet", "someday", "1");
    const std::optional<std::string> fresh = meter.FillInternetChart(march).Notice;
    ASSERT_TRUE(fresh.has_value());
    // A fresh bad key brings a notice again, but one that names only the new key.
    EXPECT_EQ(fresh->find("yesterday"), std::string::npos) << *fresh;
}

TEST_F(MeterTest, ChartsFollowTheActiveSectionsAndTheShownLink) {
    meter.SetActiveUser("Ivan");
    meter.ChooseProcess("Ivan", "calc");
    Write("Ivan calc", "02.03.2024", "4");
    Write("Dats Ivan internet", "03.03.2024", "6");
    Write("Dats Ivan modem trafficIN", "01.03.2024", "100");
    Write("Dats Ivan modem trafficOUT", "01.03.2024", "20");
    Write("Dats Ivan lan trafficIN", "01.03.2024", "1");
    const MonthPick march{3, 2024, 255};

    EXPECT_EQ(meter.FillProcessChart(march).Sum, 4);
    EXPECT_EQ(meter.BarSeries1.YValue(0), 4);
    EXPECT_EQ(meter.FillInternetChart(march).Sum, 6);
    const TrafficChartFill modem = meter.FillTrafficChart(datafile::kModemWord, march, march);
    EXPECT_EQ(modem.Received, 100);
    EXPECT_EQ(modem.Sent, 20);
    const TrafficChartFill lan = meter.FillTrafficChart(datafile::kLanWord, march, march);
    EXPECT_EQ(lan.Received, 1);
    EXPECT_EQ(lan.Sent, 0);
    // The lan link has no sent rows, so the bar of 20 left by the modem fill must have been
    // cleared.
    EXPECT_EQ(meter.OUTtraffic.Count(), 0);
}

TEST_F(MeterTest, TrayFiguresReadTodayOfTheActiveUser) {
    meter.SetActiveUser("Ivan");
    meter.TakeTodayKey();
    Write("Dats Ivan", kToday, "75");
    Write("Dats Ivan modem trafficIN", kToday, "300");
    Write("options", "Icon", "1");
    const TrayFigures figures = meter.TrayStep("Ivan");
    EXPECT_EQ(figures.Plan.Kind, TrayIconKind::Digital);
    EXPECT_EQ(figures.Plan.Text, "75");
    // The expected text comes from the same function, so this checks the figures handed to it and
    // not the wording.
    EXPECT_EQ(figures.Tooltip, TrayTooltip("Ivan", 75, /*receivedKb=*/300, /*sentKb=*/0));
}

// The minute tick without a window: a view that answers with fixed choices
// and notes what the tick asked and told, in order.
class RecordingMinuteView final : public MinuteView, public AlarmView {
public:
    MinuteInputs Minute;
    std::vector<std::string> Calls;

    void ShowLocalAddresses(const std::vector<std::string>& addresses) override {
        Calls.push_back("addresses " + addresses.front());
    }
    AlarmView& Alarms() override { return *this; }
    MinuteInputs ReadMinuteInputs() override {
        Calls.push_back("minute");
        return Minute;
    }
    void ShowStoreProblems() override { Calls.push_back("problems"); }
    void ShowMetricsProblem(const std::string& problem) override {
        Calls.push_back("metrics " + problem);
    }

    void PlayAlarmSound(const char* key) override { Calls.push_back(std::string("sound ") + key); }
    bool ShowAlarmMessage(const std::string&) override { return true; }
    void ShowLinkWatchOff(NetLink link) override {
        Calls.push_back(link == NetLink::Lan ? "lan watch off" : "modem watch off");
    }
    void ShowConnectionAlarmOff() override { Calls.push_back("connection alarm off"); }
    void SetIdleLabel(NetLink, const std::string&) override {}
    bool StartActivityWatch() override { return false; }
    void StopActivityWatch() override {}
    void ShowStatusNotice(const std::string&) override {}
};

TEST_F(MeterTest, TicksCountTheMinutesOfEachDayUnderItsOwnKey) {
    Write("Users", kAll, "0");
    Write("Users", "гость", "1");
    meter.RestoreUsers();
    platform.Addresses = {"10.0.0.2"};
    RecordingMinuteView view;
    view.Minute.User = "гость";
    view.Minute.WatchedProcesses = {"notepad"};
    meter.SetShownLink(NetLink::Modem, NetAddr(2)); // online through the modem

    clock.Set(2024, 3, 5, 23, 58);
    meter.Tick(view);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"addresses 10.0.0.2", "minute", "problems"}));
    clock.AdvanceMinutes(1);
    meter.Tick(view);
    meter.SetShownLink(NetLink::Modem, "нет"); // off line after midnight
    clock.AdvanceMinutes(1);
    meter.Tick(view);

    const struct {
        const char* Section;
        const char* Day;
        const char* Minutes;
    } expected[] = {
        {"Dats гость", "05.03.2024", "2"},
        {"Dats гость", "06.03.2024", "1"},
        {"Dats все пользователи", "05.03.2024", "2"},
        {"Dats все пользователи", "06.03.2024", "1"},
        {"Dats гость internet", "05.03.2024", "2"},
        {"Dats гость internet", "06.03.2024", "<absent>"},
        {"гость notepad", "06.03.2024", "1"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Read(e.Section, e.Day), e.Minutes) << e.Section << " " << e.Day;
    EXPECT_EQ(meter.Store.TodayKey, "06.03.2024");
}

TEST_F(MeterTest, ATickWithoutAUserCountsNothing) {
    RecordingMinuteView view; // no user chosen
    meter.Tick(view);
    EXPECT_TRUE(Keys("Dats все пользователи").empty());
}

// With a folder chosen, every tick ends by writing the figures there; a
// folder that cannot be used is told once, not every minute.
TEST_F(MeterTest, TicksWriteTheFiguresIntoTheChosenFolder) {
    Write("Users", kAll, "0");
    Write("Users", "гость", "1");
    const std::string prom = folder / "prom";
    std::filesystem::create_directory(prom);
    Write("options", "promfolder", prom);
    meter.RestoreUsers();
    RecordingMinuteView view;
    view.Minute.User = "гость";
    meter.Tick(view);
    meter.Tick(view);
    std::ifstream file(prom + "/taviro.prom");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\ntaviro_user_today_seconds{user=\"гость\"} 120\n"), std::string::npos)
        << text;

    Write("options", "promfolder", folder / "missing");
    view.Calls.clear();
    meter.Tick(view);
    meter.Tick(view);
    const std::string told = "metrics нет папки для файла Prometheus: " + folder / "missing";
    EXPECT_EQ(std::count(view.Calls.begin(), view.Calls.end(), told), 1);
}

// The refresh without a window: the view accounts each table read the meter
// makes, as the window does, with fixed link choices.
class RecordingRefreshView final : public RefreshView {
public:
    explicit RecordingRefreshView(Meter& meter) : meter_(meter) {}
    TrafficInputs Traffic;
    RecordingMinuteView Minute;
    std::vector<std::string> Calls;

    void ShowLocalAddresses(const std::vector<std::string>& addresses) override {
        Calls.push_back("addresses " + addresses.front());
    }
    AlarmView& Alarms() override { return Minute; }
    MinuteInputs ReadMinuteInputs() override { return Minute.Minute; }
    void ShowStoreProblems() override { Calls.push_back("problems"); }
    void ShowMetricsProblem(const std::string& problem) override {
        Calls.push_back("metrics " + problem);
    }
    void ShowInterfaces(const InterfaceRead& table) override {
        Calls.push_back("interfaces " + std::to_string(table.Rows.size()));
    }
    void AccountTraffic(const InterfaceRead& table) override {
        Calls.push_back("traffic");
        meter_.AccountTraffic(Traffic, table);
    }
    void ClearSpeeds() override { Calls.push_back("no speeds"); }
    void CheckQuotas() override { Calls.push_back("quotas"); }
    void RefreshProcessesAndUsers() override { Calls.push_back("processes"); }
    void RedrawPages() override { Calls.push_back("pages"); }
    void UpdateTray() override { Calls.push_back("tray"); }

private:
    Meter& meter_;
};

TEST_F(MeterTest, RefreshesCountADaysTrafficOfTheChosenLink) {
    Write("Users", kAll, "0");
    Write("Users", "гость", "1");
    Write("options", "physlaninterface", NetAddr(1));
    meter.RestoreUsers();
    platform.Addresses = {"10.0.0.2"};
    RecordingRefreshView view(meter);
    view.Traffic.User = "гость";
    view.Traffic.LanText = NetAddr(1);
    view.Traffic.ModemText = "нет";
    view.Traffic.ShownLink = "сеть";

    const struct { std::uint64_t InKb, OutKb; } counters[] = {{100, 50}, {110, 54}, {130, 60}};
    for (const auto& c : counters) {
        platform.Interfaces = {NetRow(1, c.InKb * 1024, c.OutKb * 1024)};
        meter.Refresh(view);
        clock.AdvanceSeconds(5);
    }
    EXPECT_EQ(Read("Dats гость lan trafficIN", kToday), "30");
    EXPECT_EQ(Read("Dats гость lan trafficOUT", kToday), "10");
    EXPECT_EQ(
        std::vector<std::string>(view.Calls.begin(), view.Calls.begin() + 9),
        (std::vector<std::string>{"addresses 10.0.0.2", "interfaces 1", "traffic", "quotas",
                                  "processes", "pages", "tray", "problems", "addresses 10.0.0.2"}));

    // Without a network address nothing is counted and no speeds are listed.
    platform.Addresses = {"127.0.0.1"};
    platform.Interfaces = {NetRow(1, 500 * 1024, 500 * 1024)};
    view.Calls.clear();
    meter.Refresh(view);
    EXPECT_EQ(view.Calls[2], "no speeds");
    EXPECT_EQ(Read("Dats гость lan trafficIN", kToday), "30");
}

// The run's choices are the meter's own: set through its operations they are
// stored as the controls' handlers store them and take effect at the next
// step, with no window behind the views.
TEST_F(MeterTest, ThePauseOfTheAllUsersEntryIsTheMetersChoice) {
    Write("Users", kAll, "1");
    meter.RestoreUsers();
    platform.Addresses = {"10.0.0.2"};
    RecordingMinuteView view;
    view.Minute.User = kAll;
    meter.Tick(view);
    EXPECT_TRUE(Keys("Dats все пользователи").empty()) << "the all-users entry pauses";

    meter.SetNoPause(true);
    EXPECT_EQ(Read("options", "nezamorozit"), "1");
    meter.Tick(view);
    meter.Tick(view);
    EXPECT_EQ(Read("Dats все пользователи", kToday), "2");
    meter.SetNoPause(false);
    meter.Tick(view);
    EXPECT_EQ(Read("Dats все пользователи", kToday), "2");
    EXPECT_EQ(Read("options", "nezamorozit"), "0");
}

TEST_F(MeterTest, AnIdleLinksAlarmSoundsAtItsThresholdOnceAndDisarmsItsWatch) {
    Write("Users", kAll, "0");
    Write("Users", "гость", "1");
    Write("options", "physlaninterface", NetAddr(1));
    meter.RestoreUsers();
    platform.Addresses = {"10.0.0.2"};
    platform.Interfaces = {NetRow(1, 10 << 10, 3 << 10)};
    RecordingRefreshView view(meter);
    view.Traffic.User = "гость";
    view.Traffic.LanText = NetAddr(1);
    meter.SetShownLink(NetLink::Lan, NetAddr(1));
    meter.SetShownLink(NetLink::Modem, "нет");
    view.Traffic.ModemText = "нет";
    view.Traffic.ShownLink = "сеть";
    view.Minute.Minute.User = "гость";

    meter.SetIdleAlarmOn(true, view.Minute);
    meter.SetIdleSoundChosen(true);
    meter.SetLinkWatch(NetLink::Lan, true);
    meter.SetIdleThreshold(2);
    meter.SetIdleAlarmMode(0, view.Minute); // once
    EXPECT_EQ(Read("options", "trafficdetect"), "1");
    EXPECT_EQ(Read("options", "detectlan"), "1");
    EXPECT_EQ(Read("options", "alarmmin"), "2");
    EXPECT_EQ(Read("options", "opovehenie_traffic"), "0");

    meter.Refresh(view);     // the accounting reads the link for the ticks
    meter.Tick(view.Minute); // the counters move off the empty snapshot
    meter.Tick(view.Minute); // idle 1
    view.Minute.Calls.clear();
    meter.Tick(view.Minute); // idle 2: the alarm
    const std::vector<std::string> alarm{"lan watch off", "sound playfile_traffic"};
    EXPECT_EQ(
        std::vector<std::string>(view.Minute.Calls.begin() + 1, view.Minute.Calls.begin() + 3),
        alarm);
    EXPECT_FALSE(meter.Choices().WatchLan);
    EXPECT_EQ(Read("options", "detectlan"), "0");
    EXPECT_EQ(Read("Dats гость", kToday), "3") << "the minutes count on";

    view.Minute.Calls.clear();
    meter.Tick(view.Minute);
    for (const std::string& call : view.Minute.Calls)
        EXPECT_NE(call.rfind("sound", 0), 0u) << "a disarmed watch is silent: " << call;
}

TEST_F(MeterTest, TheConnectionAlarmNeedsItsSoundAndDisarmsItselfOnce) {
    platform.Addresses = {"10.0.0.2"};
    RecordingRefreshView view(meter);
    meter.SetShownLink(NetLink::Modem, NetAddr(2)); // online
    meter.SetConnectionAlarmOn(true, view.Minute);
    meter.SetConnectionAlarmMode(0, view.Minute); // once
    meter.Refresh(view);
    EXPECT_TRUE(view.Minute.Calls.empty()) << "no sound file chosen: nothing sounds";

    meter.SetConnectionSoundChosen(true);
    meter.Refresh(view);
    meter.Refresh(view);
    EXPECT_EQ(view.Minute.Calls,
              (std::vector<std::string>{"connection alarm off", "sound playfile"}));
    EXPECT_FALSE(meter.Choices().ConnectionAlarmOn);
    EXPECT_EQ(Read("options", "inetdetect"), "0");
    EXPECT_EQ(Read("options", "opovehenie"), "0");

    // A pick that clears the group leaves no mode and stores nothing.
    Write("options", "opovehenie", "1");
    meter.SetConnectionAlarmMode(-1, view.Minute);
    EXPECT_EQ(meter.Choices().ConnectionAlarmMode, -1);
    EXPECT_EQ(Read("options", "opovehenie"), "1");
}

} // namespace
