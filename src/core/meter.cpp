// The meter's operations of the minute tick, the users, the processes, the
// network watch, the alarms and the tray: each one the run's side of a
// handler, over the pure rules of its subsystem.
#include "core/meter.h"
#include "core/meter_alarm_actions.h"

#include "accounting/process_list.h"
#include "accounting/storable_name.h"
#include "network/interface_table.h"
#include "network/online.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "tray/tray_tooltip.h"

// Holds the state of one run (the store, the active user's section, traffic figures, interface
// table and alarm state) and lends it to free functions that do the accounting. Where several
// writes belong together, a method opens a batch around them. The active user lives here as
// ActiveDatsSection, which minute counting, traffic and the tray read, so it has to be set before
// they run. Changing the user in memory and saving the choice to the file are separate steps.
Meter::Meter(Platform& platform, const Clock& clock)
    : Meter(platform, clock, platform.DataFilePath()) {}

Meter::Meter(Platform& platform, const Clock& clock, const std::string& dataFilePath)
    : Sys(platform), Clk(clock), Store(dataFilePath) {}

StoreSection Meter::Options() {
    return Store.In(datafile::kOptions);
}

Settings Meter::Config() {
    return Settings(Options());
}

StoreSection Meter::Window() {
    return Store.In(datafile::kWindow);
}

// AccountTraffic and TrayStep use this kept key, so the day they work on changes only when this is
// called again, even if midnight passes in between.
void Meter::TakeTodayKey() {
    Store.TodayKey = DayKey(Clk.Now());
}

void Meter::Tick(MinuteView& view) {
    view.ShowLocalAddresses(LocalAddresses());
    IdleWatchStep(IdleWatchChoices(), view.Alarms());
    TakeTodayKey();
    CountMinute(view.ReadMinuteInputs());
    MinuteSnapshotStep(choices_.LanLink, choices_.ModemLink);
    if (const auto problem = WriteMetricsFile())
        view.ShowMetricsProblem(*problem);
    view.ShowStoreProblems();
}

void Meter::Refresh(RefreshView& view) {
    view.ShowLocalAddresses(LocalAddresses());
    const InterfaceRead table = ReadInterfaces();
    view.ShowInterfaces(table);
    TakeTodayKey();
    if (::HasNetworkAddress(choices_.ShownAddress))
        view.AccountTraffic(table);
    else
        view.ClearSpeeds();
    view.CheckQuotas();
    const bool online = Online();
    // A sounding idle alarm is repeated on every refresh.
    if (Idle.IdleAlarmSounding && choices_.IdleAlarmOn &&
        ::HasNetworkAddress(choices_.ShownAddress))
        view.Alarms().PlayAlarmSound(datafile::kPlayFileTraffic);
    if (online && choices_.ConnectionAlarmOn && choices_.ConnectionSoundChosen)
        ConnectionAlarmStep(view.Alarms());
    view.RefreshProcessesAndUsers();
    view.RedrawPages();
    view.UpdateTray();
    view.ShowStoreProblems();
}

void Meter::CountMinute(MinuteInputs in) {
    in.ActiveDatsSection = ActiveDatsSection;
    in.NeZamorozit = choices_.NoPause;
    in.Online = Online();
    // The day's first minute adds a key to each section: one replace of the
    // file for all of them instead of one each.
    ProfileStore::Batch batch(Store);
    ::CountMinute(Store, in);
}

std::vector<std::string> Meter::LocalAddresses() {
    choices_.Addresses = ::ListLocalAddresses(Sys);
    choices_.ShownAddress = choices_.Addresses.front();
    return choices_.Addresses;
}

bool Meter::Online() const {
    return ::IsOnline(choices_.Addresses, choices_.LanIp, choices_.ModemLink);
}

UserList Meter::RestoreUsers() {
    UserList list = ::RestoreUsers(Store);
    // Selected may point outside the list: with three entries, -1 or 3 makes the empty name active
    // instead of reading past the end.
    const bool selected =
        list.Selected >= 0 && list.Selected < static_cast<int>(list.Entries.size());
    SetActiveUser(selected ? list.Entries[static_cast<std::size_t>(list.Selected)] : std::string());
    return list;
}

void Meter::SaveActiveUser(const std::string& user) {
    // A kill between the user's writes would leave no user or two active.
    ProfileStore::Batch batch(Store);
    StoreActiveUser(Store, user);
}

void Meter::SaveWindowBounds(const WindowBounds& bounds) {
    // Read back together at start: a kill must not leave half of a move.
    ProfileStore::Batch batch(Store);
    StoreSection window = Window();
    // With the position unknown, the stored top and left stay as they were and only the size is
    // written.
    if (bounds.PositionKnown) {
        window.WriteInt(datafile::kTop, bounds.Top);
        window.WriteInt(datafile::kLeft, bounds.Left);
    }
    window.WriteInt(datafile::kHeight, bounds.Height);
    window.WriteInt(datafile::kWidth, bounds.Width);
}

void Meter::SaveAtExit(const ExitSettings& s) {
    using namespace datafile;
    ProfileStore::Batch batch(Store);
    Settings config = Config();
    config.Write(setting::kTextIcon, static_cast<int>(s.TextIcon));
    config.Write(setting::kBgIcon, static_cast<int>(s.BgIcon));
    config.Write(setting::kTextLb, static_cast<int>(s.TextLb));
    config.Write(setting::kBgLb, static_cast<int>(s.BgLb));
    config.Write(setting::kChartUserProcInet, static_cast<int>(s.ChartUserProcInet));
    config.Write(setting::kChartTraficIn, static_cast<int>(s.ChartTraficIn));
    config.Write(setting::kChartTraficOut, static_cast<int>(s.ChartTraficOut));
    config.Write(setting::kTabIndex, s.TabIndex);
    StoreActiveUser(Store, s.ActiveUser);
}

void Meter::SetActiveUser(const std::string& user) {
    ActiveDatsSection = datafile::DatsSection(user);
    // The process page keeps its program and shows it for whoever is active
    // now, however he became it: its chart, export and deletions act on
    // that one pair.
    if (!shownProcess_.empty()) {
        shownUser_ = user;
        ActiveProcessKey = user + " " + shownProcess_;
    }
}

// The order matters, because the reload reads from the section that has just been made active.
void Meter::SwitchUser(const std::string& user) {
    SetActiveUser(user);
    ReloadTrafficBaselines();
}

void Meter::ChooseUser(const std::string& user) {
    SwitchUser(user);
    SaveActiveUser(user);
}

NameWrite Meter::AddUser(const std::string& name) {
    // A name the file cannot hold would come back changed or not at all,
    // and every minute counted for it would be lost.
    if (!StorableName(name))
        return NameWrite::Unstorable;
    const bool stored = Store.In(datafile::kUsers).WriteInt(name, 0);
    // His day starts now: what the links counted before is not his.
    SwitchUser(name);
    return stored ? NameWrite::Stored : NameWrite::Failed;
}

bool Meter::DeleteUser(const std::string& name, bool modemLink) {
    // With no user chosen there is nobody to delete: the file has no key
    // and no section of an empty name, so nothing is touched.
    if (name.empty() || IsAllUsers(name))
        return false;
    LinkState& link = modemLink ? Traffic.Modem : Traffic.Lan;
    link.DayTotalAtBaselineIn = 0;
    link.DayTotalAtBaselineOut = 0;
    // Years of days are subtracted one by one: all of it is one change of
    // the file, so a kill never leaves the all-users minutes half reduced.
    ProfileStore::Batch batch(Store);
    DeleteUserData(Store, name, modemLink);
    SetActiveUser(datafile::kAllUsers);
    return true;
}

// Applies the switches in order, so the last one decides: switches to entries 1 and then 4 leave
// user 4 active and return 4. The result is -1 when the feature is off or nothing matched. The
// choice is not saved to the file, unlike in ChooseUser.
int Meter::SwitchByTypicalProcess(const TypicalSwitchInputs& in) {
    // Cleared before the check, so the list is emptied even when switching is disabled.
    SharedKeyList.clear();
    if (!in.Enabled)
        return -1;
    int shown = -1;
    for (const auto& s : TypicalSwitches(Store, in.Processes, in.Entries, in.ActiveUser)) {
        const std::string& user = in.Entries[static_cast<std::size_t>(s.Entry)];
        SetActiveUser(user);
        shown = s.Entry;
        ChooseProcess(user, s.Process);
        ReloadTrafficBaselines();
    }
    return shown;
}

std::vector<ProcessLine> Meter::ReadProcessList(const std::string& user) {
    std::vector<ProcessEntry> snapshot;
    Sys.ProcessSnapshot(snapshot);
    const std::vector<std::string> names = MergeProcessNames(snapshot);
    const ProfileStore::OneLook together(Store); // one look at the file for every mark
    const std::vector<bool> marks = ReadWatchedMarks(Store, user, names);
    std::vector<ProcessLine> lines;
    lines.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.push_back({names[i], marks[i], true});
    // Only beside a snapshot: a failed one leaves the list empty.
    if (!names.empty())
        for (std::string& name : WatchedNotRunning(Store, user, names))
            lines.push_back({std::move(name), true, false});
    return lines;
}

NameWrite Meter::MarkWatched(const std::string& user, const std::string& process, bool watched) {
    if (!StorableName(process))
        return NameWrite::Unstorable;
    return Store.In(datafile::WatchedSection(user)).WriteBool(process, watched) ? NameWrite::Stored
                                                                                : NameWrite::Failed;
}

void Meter::ChooseProcess(const std::string& user, const std::string& process) {
    // User "a" and process "b.exe" give the key "a b.exe"; the two parts are also kept separately.
    ActiveProcessKey = user + " " + process;
    shownUser_ = user;
    shownProcess_ = process;
    shownFromHistory_ = false;
}

void Meter::ChooseRecordedProgram(const std::string& user, const std::string& program) {
    ChooseProcess(user, program);
    // Has to follow ChooseProcess, which resets this flag to false.
    shownFromHistory_ = true;
}

std::vector<std::string> Meter::TypicalProcesses(const std::string& user) {
    std::vector<std::string> keys;
    Store.In(datafile::TypicalSection(user)).ReadSectionKeys(keys);
    return keys;
}

NameWrite Meter::AddTypicalProcess(const std::string& user, const std::string& process) {
    if (!StorableName(process))
        return NameWrite::Unstorable;
    // The key is the whole record: TypicalProcesses lists keys and ignores the value, so 0 is just
    // a filler.
    return Store.In(datafile::TypicalSection(user)).WriteInt(process, 0) ? NameWrite::Stored
                                                                         : NameWrite::Failed;
}

void Meter::RemoveTypicalProcess(const std::string& user, const std::string& process) {
    Store.DeleteKey(datafile::TypicalSection(user), process);
}

std::optional<std::string> Meter::KillProcess(const std::string& name) {
    // The message outlives the call: with no instance of the name the last
    // one is shown again.
    if (!::KillProcessByName(Sys, name, killStatus_))
        return std::nullopt;
    return killStatus_;
}

InterfaceRead Meter::ReadInterfaces() {
    InterfaceRead table;
    // The result code travels with the rows, so BuildInterfacePage can take a failed read into
    // account.
    table.Result = ::LoadIfTable(Sys, table.Rows);
    return table;
}

InterfacePage Meter::InterfacePageOf(const InterfaceRead& table) {
    const std::string savedLan = Config().Read(setting::kPhysLanInterface);
    const std::string savedModem = Config().Read(setting::kPhysInternetInterface);
    return BuildInterfacePage(table.Result, table.Rows, savedLan, savedModem);
}

// Section, day key and time are overwritten in the caller's copy. The key is the kept one while
// the time is fresh from the clock.
TrafficRun Meter::AccountTraffic(TrafficInputs in, const InterfaceRead& table) {
    in.ActiveDatsSection = ActiveDatsSection;
    in.TodayKey = Store.TodayKey;
    in.Now = Clk.Now();
    // A new day's four traffic keys are one replace of the file.
    ProfileStore::Batch batch(Store);
    return ::AccountTraffic(Store, table, Traffic, InterfaceTable, in);
}

// Takes the day from the clock, not from Store.TodayKey, and the section from the active user, so
// call it after SetActiveUser.
void Meter::ReloadTrafficBaselines() {
    ::ReloadTrafficBaselines(Store, Traffic, ActiveDatsSection, DayKey(Clk.Now()));
}

void Meter::LoadTodayTraffic() {
    ::LoadTodayTraffic(Store, Traffic, ActiveDatsSection, DayKey(Clk.Now()));
}

// The string_view compares characters rather than addresses, so the word must not be null. Any
// word other than the modem one gives the LAN link. The reference points into Traffic, so changes
// made through it stay.
LinkState& Meter::LinkOf(const char* linkWord) {
    return std::string_view(linkWord) == datafile::kModemWord ? Traffic.Modem : Traffic.Lan;
}

void Meter::PlayAlarmSound(const char* key) {
    ::PlayAlarmSound(Store, Sys, key);
}

void Meter::IdleWatchStep(const IdleWatchInputs& in, AlarmView& view) {
    MeterAlarmActions actions(*this, view);
    ::IdleWatchStep(in, InterfaceTable, Traffic, Idle, actions);
}

void Meter::MinuteSnapshotStep(const std::string& lanText, const std::string& modemText) {
    ::MinuteSnapshotStep(InterfaceTable, lanText, modemText, Idle);
}

void Meter::ConnectionAlarmStep(AlarmView& view) {
    MeterAlarmActions actions(*this, view);
    ::ConnectionAlarmStep(choices_.ConnectionAlarmMode, Idle, actions);
}

TrayFigures Meter::TrayStep(const std::string& user) {
    using namespace datafile;
    const MemoryStatus memory = Sys.Memory();
    const int minutes = Store.In(ActiveDatsSection).ReadInt(Store.TodayKey, 0);
    TrayFigures figures;
    figures.Plan = PlanTrayIcon(Config().Read(setting::kIcon), minutes, memory);
    const int sent =
        Store.In(ActiveDatsSection + kModemWord + kTrafficOutSuffix).ReadInt(Store.TodayKey, 0);
    const int received =
        Store.In(ActiveDatsSection + kModemWord + kTrafficInSuffix).ReadInt(Store.TodayKey, 0);
    figures.Tooltip =
        TrayTooltip(user, minutes, received, sent, kTrayTooltipLineBreak, figures.Plan.ExactFigure);
    return figures;
}
