// The arithmetic of the traffic accounting over the data file and the state.
#include "network/traffic_accounting.h"

#include <algorithm>
#include <limits>

#include "accounting/users.h"
#include "network/interface_table.h"
#include "network/network_texts.h"
#include "store/data_file.h"
#include "store/profile_store.h"
#include "store/settings.h"
#include "store/store_section.h"

namespace {

// Names of the two data-file sections that hold one link's totals, one per direction; inside each,
// the day key picks the day.
struct LinkSections {
    std::string In;
    std::string Out;
};

// Plain concatenation: linkWord has to bring its own leading blank, as the names here must match
// the ones under which the totals were stored earlier.
LinkSections SectionsOf(const std::string& activeDatsSection, const char* linkWord) {
    return {activeDatsSection + linkWord + datafile::kTrafficInSuffix,
            activeDatsSection + linkWord + datafile::kTrafficOutSuffix};
}

// A day without a key reads as 0, which is how a new day or a new user starts from nothing.
std::int64_t ReadTotal(ProfileStore& store, const std::string& section, const std::string& key) {
    return store.In(section).ReadInt(key, 0);
}

// Day totals are stored as 32-bit ints; a total beyond them is held at the
// limit rather than wrapped into a negative number.
int ClampToInt(std::int64_t value) {
    // The clamp has to run on the 64-bit value before the cast; for example 3000000000 is held at
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void WriteTotal(ProfileStore& store, const std::string& section, const std::string& key,
                std::int64_t value) {
    store.In(section).WriteInt(key, ClampToInt(value));
}

// Replaces only the day totals. The caller must also reset or move the baselines, or traffic
// already contained in the stored total is added a second time.
void ReadDayTotals(ProfileStore& store, LinkState& link, const LinkSections& s,
                   const std::string& key) {
    link.DayTotalAtBaselineIn = ReadTotal(store, s.In, key);
    link.DayTotalAtBaselineOut = ReadTotal(store, s.Out, key);
}

// Without a user nothing is stored or read back: the day totals then live
// only in the state, so the speed and the idle watch still follow the links.
void ResetLink(ProfileStore& store, LinkState& link, const LinkSections& s, const std::string& key,
               bool stored) {
    // The cleared flag makes the next AccountLink take the counter it reads as the new baseline.
    // CurrentKbIn and CurrentKbOut keep their old values, so TotalIn and TotalOut mean nothing
    // until then.
    link.BaselineTaken = false;
    link.BaselineKbIn = 0;
    link.BaselineKbOut = 0;
    if (stored) {
        ReadDayTotals(store, link, s, key);
    } else {
        link.DayTotalAtBaselineIn = 0;
        link.DayTotalAtBaselineOut = 0;
    }
}

// A link restarted (a redial, a VPN reconnecting, a counter that wrapped):
// the day's total so far stays, and the new counter counts on from zero, so
// what it counted since the restart is added.
void ContinueAfterRestart(ProfileStore& store, std::int64_t& baseline, std::int64_t& dayTotal,
                          std::int64_t heldTotal, const std::string& section,
                          const std::string& key, bool stored) {
    dayTotal = stored ? ReadTotal(store, section, key) : heldTotal;
    baseline = 0;
}

// Day total at the baseline plus what the counter gained since: counter 1500, baseline 1000 and
// day total 200 give 700.
std::int64_t TotalIn(const LinkState& link) {
    return link.CurrentKbIn + link.DayTotalAtBaselineIn - link.BaselineKbIn;
}

std::int64_t TotalOut(const LinkState& link) {
    return link.CurrentKbOut + link.DayTotalAtBaselineOut - link.BaselineKbOut;
}

void AccountLink(ProfileStore& store, LinkState& link, const InterfaceRow& row,
                 const LinkSections& s, const std::string& key, bool stored) {
    const std::int64_t heldIn = TotalIn(link);
    const std::int64_t heldOut = TotalOut(link);
    const std::int64_t lastIn = link.CurrentKbIn;
    const std::int64_t lastOut = link.CurrentKbOut;
    link.CurrentKbIn = static_cast<std::int64_t>(row.InOctets >> 10);
    link.CurrentKbOut = static_cast<std::int64_t>(row.OutOctets >> 10);
    const bool followed = link.BaselineTaken;
    // Another interface under the same name (its index changed) is a new
    // link: both its counters started again.
    const bool newInterface =
        followed && row.Index != 0 && link.Index != 0 && row.Index != link.Index;
    link.Index = row.Index;
    if (!followed) {
        link.BaselineKbIn = link.CurrentKbIn;
        link.BaselineKbOut = link.CurrentKbOut;
        link.BaselineTaken = true;
    }
    // A counter below its last reading started again, however far it had
    // gone past the baseline before.
    if (followed && (newInterface || link.CurrentKbIn < lastIn))
        ContinueAfterRestart(store, link.BaselineKbIn, link.DayTotalAtBaselineIn, heldIn, s.In, key,
                             stored);
    if (followed && (newInterface || link.CurrentKbOut < lastOut))
        ContinueAfterRestart(store, link.BaselineKbOut, link.DayTotalAtBaselineOut, heldOut, s.Out,
                             key, stored);
    if (!stored)
        return;
    WriteTotal(store, s.In, key, TotalIn(link));
    WriteTotal(store, s.Out, key, TotalOut(link));
}

// Today's totals of a link as the speed text compares them: read back from
// the data file, or the state's own when nothing is stored.
struct DayTotals {
    std::int64_t In = 0;
    std::int64_t Out = 0;
};

DayTotals TodayTotals(ProfileStore& store, const LinkState& link, const LinkSections& s,
                      const std::string& key, bool stored) {
    if (stored)
        return {ReadTotal(store, s.In, key), ReadTotal(store, s.Out, key)};
    // After a reset with no reading yet, TotalIn would add the whole old counter to a zero
    // baseline: counter 5000 would look like 5000 KB of traffic today.
    if (!link.BaselineTaken)
        return {link.DayTotalAtBaselineIn, link.DayTotalAtBaselineOut};
    return {TotalIn(link), TotalOut(link)};
}

// Selects the first line equal to the one just added, so a text that occurs twice selects its
// earlier position. With several lines, the last one added decides the selection.
void AddSpeedLine(TrafficRun& run, std::string line) {
    run.SpeedLines.push_back(std::move(line));
    auto first = std::find(run.SpeedLines.begin(), run.SpeedLines.end(), run.SpeedLines.back());
    run.SpeedSelected = static_cast<int>(first - run.SpeedLines.begin());
}

} // namespace

bool InDayChangeWindow(const LocalDateTime& now) {
    // Both ends are included: 0:00:21 is inside, 0:00:22 is outside.
    return now.Hour == 0 && now.Minute == 0 && now.Second >= 0 && now.Second <= 21;
}

std::string LanSpeedLine(std::uint64_t bitsPerSecond) {
    // Whole megabits, rounded down: 100000000 gives 100 and 1500000 gives 1.
    return nettext::kLanSpeedPrefix + std::to_string(bitsPerSecond / 1000000) +
           nettext::kLanSpeedUnit;
}

std::string ModemSpeedLine(std::uint64_t bitsPerSecond) {
    return nettext::kModemSpeedPrefix + std::to_string(bitsPerSecond) + nettext::kModemSpeedUnit;
}

std::string LanSpeedText(std::int64_t kbPerSecond) {
    return nettext::kSpeedPrefix + std::to_string(kbPerSecond) + nettext::kLanSpeedTextUnit;
}

std::string ModemSpeedText(std::int64_t kbPerSecond) {
    // One kilobyte per second is 1024 * 8 = 8192 bits per second, so 5 is also shown as 40960.
    return nettext::kSpeedPrefix + std::to_string(kbPerSecond) + nettext::kModemSpeedTextKb +
           std::to_string(kbPerSecond * 8192) + nettext::kModemSpeedTextBits;
}

TrafficRun AccountTraffic(ProfileStore& store, Platform& platform, TrafficState& state,
                          std::vector<InterfaceRow>& interfaceTable, const TrafficInputs& in) {
    // For the all-users entry the result stays NoLibrary, which does no harm: the overload below
    // returns before looking at the table.
    InterfaceRead table;
    if (!IsAllUsers(in.User))
        table.Result = LoadIfTable(platform, table.Rows);
    return AccountTraffic(store, table, state, interfaceTable, in);
}

TrafficRun AccountTraffic(ProfileStore& store, const InterfaceRead& table, TrafficState& state,
                          std::vector<InterfaceRow>& interfaceTable, const TrafficInputs& in) {
    TrafficRun run;
    // Nothing is counted for the all-users entry (in any letter case, as the
    // data file matches names); its chart is still shown.
    if (IsAllUsers(in.User)) {
        run.RedrawChart = true;
        return run;
    }
    // With no user selected there is no one to store for (the section names
    // would lack the user), but the links are still followed: the table,
    // the baselines, the speed list and text, and so the idle watch.
    const bool stored = !in.User.empty();
    run.SpeedListReplaced = true;

    const LinkSections modem = SectionsOf(in.ActiveDatsSection, datafile::kModemWord);
    const LinkSections lan = SectionsOf(in.ActiveDatsSection, datafile::kLanWord);
    const std::string& key = in.TodayKey;

    Settings options(store.In(datafile::kOptions));
    const std::string savedModem = options.Read(setting::kPhysInternetInterface);
    const std::string savedLan = options.Read(setting::kPhysLanInterface);
    bool modemPresent = in.ModemText == savedModem;
    bool lanPresent = in.LanText == savedLan;
    const bool newDay = !state.DayKey.empty() && state.DayKey != key;
    if (InDayChangeWindow(in.Now) || newDay)
        modemPresent = lanPresent = false;
    if (!modemPresent)
        ResetLink(store, state.Modem, modem, key, stored);
    if (!lanPresent)
        ResetLink(store, state.Lan, lan, key, stored);
    state.DayKey = key;

    const IfTableResult result = table.Result;
    const std::vector<InterfaceRow>& rows = table.Rows;
    if (result == IfTableResult::NoLibrary)
        return run;
    interfaceTable = rows;

    if (result == IfTableResult::Success) {
        const InterfaceRow* lanRow = FindLinkRow(rows, savedLan);
        const InterfaceRow* modemRow = FindLinkRow(rows, savedModem);
        for (const auto& row : rows) {
            if (&row == lanRow)
                AddSpeedLine(run, LanSpeedLine(row.Speed));
            if (&row == modemRow)
                AddSpeedLine(run, ModemSpeedLine(row.Speed));
        }
        if (modemRow)
            AccountLink(store, state.Modem, *modemRow, modem, key, stored);
        if (lanRow)
            AccountLink(store, state.Lan, *lanRow, lan, key, stored);
    }

    const DayTotals modemTotals = TodayTotals(store, state.Modem, modem, key, stored);
    const DayTotals lanTotals = TodayTotals(store, state.Lan, lan, key, stored);
    const std::int64_t modemIn = modemTotals.In;
    const std::int64_t modemOut = modemTotals.Out;
    const std::int64_t lanIn = lanTotals.In;
    const std::int64_t lanOut = lanTotals.Out;
    const int period = std::max(1, in.RefreshSeconds);
    if (in.ShownLink == nettext::kShownModem) {
        const std::int64_t delta =
            (modemIn - state.Modem.PreviousTotalIn) + (modemOut - state.Modem.PreviousTotalOut);
        run.SpeedText = ModemSpeedText(delta / period);
    } else {
        const std::int64_t delta =
            (lanIn - state.Lan.PreviousTotalIn) + (lanOut - state.Lan.PreviousTotalOut);
        run.SpeedText = LanSpeedText(delta / period);
    }
    state.Modem.PreviousTotalIn = modemIn;
    state.Modem.PreviousTotalOut = modemOut;
    state.Lan.PreviousTotalIn = lanIn;
    state.Lan.PreviousTotalOut = lanOut;
    run.RedrawChart = true;
    return run;
}

// Has to run after the switch, with the new user's section. Moving the baselines to the latest
// counters leaves the traffic counted so far with the former user.
void ReloadTrafficBaselines(ProfileStore& store, TrafficState& state,
                            const std::string& activeDatsSection, const std::string& todayKey) {
    ReadDayTotals(store, state.Modem, SectionsOf(activeDatsSection, datafile::kModemWord),
                  todayKey);
    ReadDayTotals(store, state.Lan, SectionsOf(activeDatsSection, datafile::kLanWord), todayKey);
    for (LinkState* link : {&state.Modem, &state.Lan}) {
        link->BaselineKbIn = link->CurrentKbIn;
        link->BaselineKbOut = link->CurrentKbOut;
    }
}

// Leaves the baselines alone: in a fresh state none is taken, so the first run takes them. Setting
// DayKey lets a later run notice that the day has changed.
void LoadTodayTraffic(ProfileStore& store, TrafficState& state,
                      const std::string& activeDatsSection, const std::string& todayKey) {
    ReadDayTotals(store, state.Modem, SectionsOf(activeDatsSection, datafile::kModemWord),
                  todayKey);
    ReadDayTotals(store, state.Lan, SectionsOf(activeDatsSection, datafile::kLanWord), todayKey);
    state.DayKey = todayKey;
}
