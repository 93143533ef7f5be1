// The run of the program without its window: the data file, the traffic and
// idle state, the interface table, the active user's sections, the month
// charts' data and the bad-key notices, with the operations the window's
// handlers call. A handler reads its controls into a small inputs struct,
// calls one operation and shows what it returns; a test, a command-line
// feature or another window system can drive the same operations.
//
// Nothing here is kept across an operation that waits for the user: the
// operations that may run a modal box (the alarms) reach the window through
// AlarmActions, and every store access names its section right before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounting/minute_count.h"
#include "accounting/recorded_programs.h"
#include "accounting/users.h"
#include "charts/bad_key_notices.h"
#include "charts/csv_export.h"
#include "charts/export_request.h"
#include "charts/month_fill.h"
#include "charts/month_series.h"
#include "core/minute_view.h"
#include "core/run_choices.h"
#include "network/alarms.h"
#include "network/idle_state.h"
#include "network/interface_page.h"
#include "network/traffic_accounting.h"
#include "network/traffic_quota.h"
#include "network/traffic_state.h"
#include "platform/platform.h"
#include "store/clock.h"
#include "store/profile_store.h"
#include "store/settings.h"
#include "store/store_section.h"
#include "tray/icon_style.h"

/// The month a chart page's picker shows and its series' colour.
struct MonthPick {
    int Month = 1;
    int Year = 2000;
    std::uint32_t Colour = 0;
};

/// What one month chart's fill leaves for the window.
struct ChartFill {
    std::int64_t Sum = 0;
    MonthStats Stats; ///< gathered for the users chart only
    /// The status text naming stored keys that are no dates, for the keys
    /// met for the first time this run; nothing when there are none.
    std::optional<std::string> Notice;
};

/// The traffic chart's two series.
struct TrafficChartFill {
    std::int64_t Received = 0;
    std::int64_t Sent = 0;
    std::optional<std::string> Notice;
};

/// What a date deletion command did.
struct DeletionResult {
    /// False when the command does nothing for this user (the all-users
    /// entry, or no process chosen).
    bool Done = false;
    /// Listed keys that are no dates, left in place; name them with
    /// NoticeBadDayKeys once the chart shows the remaining days.
    std::vector<std::string> BadKeys;
};

/// How a name the user picked fared with the data file.
enum class NameWrite {
    Stored,
    Unstorable, ///< the data file cannot hold the name: nothing was written
    Failed,     ///< the write failed for another reason (no rights, disk full)
};

/// The switch made by a running typical process.
struct TypicalSwitchInputs {
    bool Enabled = false; ///< the process list is not empty and AutoUser is not ticked
    std::vector<std::string> Processes; ///< the process list's names in order
    std::vector<std::string> Entries;   ///< the user selector's entries
    std::string ActiveUser;             ///< the selected entry
};

/// One line of the running-process list.
struct ProcessLine {
    std::string Name;
    bool Watched = false;
    /// False for a watched program that no longer runs: listed so that it
    /// can be unticked, never counted.
    bool Running = true;
};

/// What the shutdown keeps: the seven colours (0x00BBGGRR), the shown page
/// and the active user.
struct ExitSettings {
    std::uint32_t TextIcon = 0;
    std::uint32_t BgIcon = 0;
    std::uint32_t TextLb = 0;
    std::uint32_t BgLb = 0;
    std::uint32_t ChartUserProcInet = 0;
    std::uint32_t ChartTraficIn = 0;
    std::uint32_t ChartTraficOut = 0;
    int TabIndex = 0;
    std::string ActiveUser;
};

/// The main window's outer rectangle as section "Window" keeps it.
struct WindowBounds {
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    /// False where the window system keeps the window's position from the
    /// program: Top and Left are then left as they are in the file.
    bool PositionKnown = true;
};

/// The tray icon and tooltip of one refresh.
struct TrayFigures {
    TrayIconPlan Plan;
    std::string Tooltip;
};

class Meter {
public:
    /// The data file is platform.DataFilePath().
    Meter(Platform& platform, const Clock& clock);
    /// The data file is dataFilePath (a start's own choice).
    Meter(Platform& platform, const Clock& clock, const std::string& dataFilePath);
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    Platform& Sys;
    const Clock& Clk;

    // ---- State of the run --------------------------------------------------
    ProfileStore Store; ///< the one store; its CurrentSection is the process-wide one
    std::vector<std::string> SharedKeyList;
    std::string ActiveDatsSection; ///< "Dats " + the active user
    std::string ActiveProcessKey;  ///< user + " " + process: the process chart's section
    TrafficState Traffic;
    std::vector<InterfaceRow> InterfaceTable; ///< the accounting's last table read
    IdleState Idle;
    BadKeyNotices BadDayKeys;

    MonthSeries Series1;    ///< users chart
    MonthSeries BarSeries1; ///< process chart
    MonthSeries BarSeries2; ///< internet chart
    MonthSeries INtraffic;  ///< traffic chart, received
    MonthSeries OUTtraffic; ///< traffic chart, sent
    MonthFillMemo Series1Fill;
    MonthFillMemo BarSeries1Fill;
    MonthFillMemo BarSeries2Fill;
    MonthFillMemo INtrafficFill;
    MonthFillMemo OUTtrafficFill;

    /// The settings section and the window geometry section.
    StoreSection Options();
    /// The options, read and written by their entry in the settings table.
    Settings Config();
    StoreSection Window();

    // ---- Minute tick and refresh ------------------------------------------
    /// The minute tick, its steps in their fixed order: the host's
    /// addresses read again, the idle watch (which compares with the
    /// snapshots the previous tick took last), today's key, the minute
    /// counted, the link snapshots, the data file's problems told.
    void Tick(MinuteView& view);
    /// The refresh, its steps in their fixed order: the addresses, one read
    /// of the interface table for the interface page and the accounting
    /// (which writes under the day key taken between them), the quotas, the
    /// repeated idle alarm and the connection alarm, the process list and
    /// the user switches, the pages, the tray, the data file's problems.
    void Refresh(RefreshView& view);
    /// TodayKey becomes today's day key; the tick and the refresh take it
    /// before they write.
    void TakeTodayKey();
    /// One minute more for the active user, all users, online time and the
    /// watched programs; `in.ActiveDatsSection` is taken from the meter.
    void CountMinute(MinuteInputs in);
    /// The host's addresses; never empty. They become the shown ones, the
    /// first one chosen, as the window lists them.
    std::vector<std::string> LocalAddresses();
    /// The online rule over the shown addresses, Edit1's address and the
    /// modem interface shown.
    bool Online() const;

    // ---- Users -------------------------------------------------------------
    /// The stored user list; the selected entry becomes the active user.
    UserList RestoreUsers();
    /// Stores `user` as the one active user in "Users", in one write.
    void SaveActiveUser(const std::string& user);
    /// The shutdown's save, in one write.
    void SaveAtExit(const ExitSettings& settings);
    /// The window's bounds, in one write; the size alone when the position
    /// is not known.
    void SaveWindowBounds(const WindowBounds& bounds);
    /// Makes `user` the active user for the sections (nothing is stored).
    void SetActiveUser(const std::string& user);
    /// The active user changes without the user's pick (Windows user,
    /// typical process): its sections and today's traffic totals.
    void SwitchUser(const std::string& user);
    /// The user picked `user`: SwitchUser, and stored as the active one.
    void ChooseUser(const std::string& user);
    /// Adds a user with a count of 0 and makes it active.
    NameWrite AddUser(const std::string& name);
    /// Deletes a user's data; the shown link's day totals restart at 0 and
    /// the all-users entry becomes the active user's section. False (nothing
    /// done) for the all-users entry and for no user at all (an empty name).
    bool DeleteUser(const std::string& name, bool modemLink);
    /// The typical-process switches of one refresh; each one re-reads the
    /// traffic totals. The entry the selector must show, -1 for no change.
    int SwitchByTypicalProcess(const TypicalSwitchInputs& in);

    // ---- Processes -----------------------------------------------------------
    /// A fresh process snapshot with `user`'s watch marks; empty when no
    /// snapshot could be taken.
    std::vector<ProcessLine> ReadProcessList(const std::string& user);
    NameWrite MarkWatched(const std::string& user, const std::string& process, bool watched);
    /// The process chart follows `process` of `user`.
    void ChooseProcess(const std::string& user, const std::string& process);
    /// The program whose chart is shown (the process part of
    /// ActiveProcessKey); empty when none is.
    const std::string& ShownProcess() const { return shownProcess_; }
    std::vector<std::string> TypicalProcesses(const std::string& user);
    NameWrite AddTypicalProcess(const std::string& user, const std::string& process);
    void RemoveTypicalProcess(const std::string& user, const std::string& process);
    /// Terminates every process of that name: the text of the last attempt
    /// (of an earlier call when no process has the name), nothing when the
    /// processes could not be listed.
    std::optional<std::string> KillProcess(const std::string& name);

    // ---- Month charts --------------------------------------------------------
    ChartFill FillUsersChart(const MonthPick& pick);
    ChartFill FillProcessChart(const MonthPick& pick);
    ChartFill FillInternetChart(const MonthPick& pick);
    /// `linkWord` is datafile::kLanWord or datafile::kModemWord.
    TrafficChartFill FillTrafficChart(const char* linkWord, const MonthPick& received,
                                      const MonthPick& sent);
    /// The status text naming those of `keys` not named before this run.
    std::optional<std::string> NoticeBadDayKeys(const std::vector<std::string>& keys);

    // ---- Program history and export ----------------------------------------
    /// The programs with recorded minutes of `user`, running or not.
    std::vector<std::string> RecordedPrograms(const std::string& user);
    /// The process chart follows a program picked among the recorded ones.
    void ChooseRecordedProgram(const std::string& user, const std::string& program);
    /// The shown program was picked among the recorded ones (not in CLB1 or
    /// by the typical-process switch).
    bool ShownFromHistory() const { return shownFromHistory_; }
    /// The CSV of a chart page as it shows: the process chart shows
    /// ShownProcess, the traffic chart the link of `linkWord`.
    std::string ExportChartCsv(ExportChart chart, const std::string& user, const char* linkWord,
                               const std::optional<ExportMonth>& month);

    // ---- Traffic quota -------------------------------------------------------
    LinkQuota ReadQuota(const char* linkWord);
    bool WriteQuota(const char* linkWord, const LinkQuota& quota);
    /// Today's check of the link's quota; a level first reached in this
    /// billing month comes back in Announce, once.
    QuotaStatus CheckQuota(const char* linkWord);

    // ---- Date deletions (none acts for the all-users entry) -----------------
    DeletionResult RemoveUserMonth(const std::string& user, int month, int year);
    DeletionResult EraseUserDays(const std::string& user);
    /// The days of that month of the program whose chart is shown; nothing
    /// when the chart shows none or shows another user's program.
    DeletionResult RemoveShownProcessMonth(const std::string& user, int month, int year);
    DeletionResult EraseAllProcessDays(const std::string& user);
    DeletionResult RemoveInternetMonth(const std::string& user, int month, int year);
    DeletionResult EraseInternetDays(const std::string& user);
    /// Today's count of the link restarts when today is among the removed days.
    DeletionResult RemoveTrafficMonth(const std::string& user, const char* linkWord, int month,
                                      int year);
    DeletionResult EraseTrafficDays(const std::string& user, const char* linkWord);

    // ---- Network watch -----------------------------------------------------
    /// One read of the interface table; a refresh makes one and shares it
    /// between the interface page and the accounting.
    InterfaceRead ReadInterfaces();
    /// The interface page of a table read, with the saved link choices.
    InterfacePage InterfacePageOf(const InterfaceRead& table);
    /// One accounting run over a table read; `in.ActiveDatsSection`,
    /// `in.TodayKey` and `in.Now` are taken from the meter.
    TrafficRun AccountTraffic(TrafficInputs in, const InterfaceRead& table);
    void ReloadTrafficBaselines();
    void LoadTodayTraffic();
    /// The traffic state of the link a link word names.
    LinkState& LinkOf(const char* linkWord);

    // ---- Alarms --------------------------------------------------------------
    void PlayAlarmSound(const char* key);
    void IdleWatchStep(const IdleWatchInputs& in, AlarmView& view);
    void MinuteSnapshotStep(const std::string& lanText, const std::string& modemText);
    /// The connection alarm in the chosen mode.
    void ConnectionAlarmStep(AlarmView& view);

    // ---- The run's choices ---------------------------------------------------
    // Each is the run's side of its control's handler: the choice is held and
    // stored as that handler stored it, in the same order.
    const RunChoices& Choices() const { return choices_; }
    void SetNoPause(bool on);
    /// CB3: the alarm's latch and its wait on the user are cleared.
    void SetIdleAlarmOn(bool on, AlarmView& view);
    /// RG2's pick (not stored when none is picked: `mode` -1 only clears it).
    void SetIdleAlarmMode(int mode, AlarmView& view);
    void SetIdleThreshold(int minutes);
    void SetLinkWatch(NetLink link, bool on);
    /// CheckBox1 (or N8): the alarm's latch and its wait are cleared.
    void SetConnectionAlarmOn(bool on, AlarmView& view);
    /// RG1's pick (not stored when none is picked: `mode` -1 only clears it).
    void SetConnectionAlarmMode(int mode, AlarmView& view);
    /// Whether the alarm's caption names a sound file (nothing is stored:
    /// the path was stored before the caption showed it).
    void SetIdleSoundChosen(bool chosen);
    void SetConnectionSoundChosen(bool chosen);
    /// An alarm that has done its work switches itself off: stored as its
    /// box's handler stores it, then shown unticked. Nothing when it is off.
    void DisarmLinkWatch(NetLink link, AlarmView& view);
    void DisarmConnectionAlarm(AlarmView& view);
    /// The address the window shows chosen (EditIP's text).
    void SetShownAddress(const std::string& address);
    /// The interface shown for a link (CB5, CB6), picked or restored.
    void SetShownLink(NetLink link, const std::string& text);
    /// Edit1: held for the online rule, stored when not empty.
    void SetLanIp(const std::string& address);
    /// The shown address and the links, as the idle watch takes them.
    IdleWatchInputs IdleWatchChoices() const;

    // ---- Tray ----------------------------------------------------------------
    /// The icon for the stored style and the tooltip for `user`.
    TrayFigures TrayStep(const std::string& user);

    // ---- Figures for Prometheus ------------------------------------------------
    /// Writes the figures into the folder the "promfolder" option names, as
    /// taviro.prom; nothing when none is set. A problem comes back to be
    /// told when it is not the one told last.
    std::optional<std::string> WriteMetricsFile();
    /// The next problem of WriteMetricsFile is told even if it was told before
    /// (a folder chosen anew).
    void ForgetMetricsProblem() { metricsProblemTold_.clear(); }

private:
    RunChoices choices_;
    std::string metricsProblemTold_;
    std::string shownUser_;
    std::string shownProcess_;
    std::string killStatus_; ///< the last kill's message, shown again on a miss
    bool shownFromHistory_ = false;
    RecordedProgramList recordedPrograms_; ///< kept per section for the refreshes
};
