// The meter's month charts and date deletion commands.
#include "core/meter.h"

#include "accounting/process_name.h"
#include "charts/chart_texts.h"
#include "charts/day_deletion.h"
#include "store/data_file.h"
#include "store/erase_every_copy.h"

namespace {

// Fills the month charts' series from the store's day sections and deletes such days, either for
// one month or for a whole section. The fills run through one cached helper and, like the month
// removals, pass SharedKeyList along as the common key list and clear it before returning. A fill
// turns the keys that are no dates into a notice, while a month removal hands them back as a raw
// list. Each deletion turns away the all-users entry and tells through Done whether it went ahead.
constexpr const char* kBadKeysSeparator = ", ";

// Keys that are no dates are skipped by fills and removals and named afterwards.
BadKeySink CollectInto(std::vector<std::string>& keys) {
    // The sink holds a reference to the list, so the list must outlive it; a key met twice is
    // added twice.
    return [&keys](const std::string& key) { keys.push_back(key); };
}

// Each series' last fill is shown again while its section is unchanged.
std::int64_t FillSeries(ProfileStore& store, std::vector<std::string>& keys, MonthFillMemo& memo,
                        MonthSeries& series, const std::string& section, const MonthPick& pick,
                        std::vector<std::string>& bad, MonthStats* stats = nullptr) {
    // Memo and series must stay a fixed pair, as the callers keep them: a memo shared by two
    // series would answer for the wrong one. A null stats means that no month figures are wanted.
    return FillMonthSeriesCached(memo, store, keys, series, section, pick.Month, pick.Year,
                                 pick.Colour, stats, CollectInto(bad));
}

} // namespace

// Joins into one text the keys for which BadDayKeys reports a first sighting. If "abc" was seen
// before and "x1" and "x2" were not, the text names "x1, x2".
std::optional<std::string> Meter::NoticeBadDayKeys(const std::vector<std::string>& keys) {
    std::string fresh;
    for (const std::string& key : keys)
        if (BadDayKeys.FirstSighting(key))
            fresh += (fresh.empty() ? "" : kBadKeysSeparator) + key;
    // No value means there is nothing to tell, so the caller gets no notice instead of an empty
    // one.
    if (fresh.empty())
        return std::nullopt;
    return BadDayKeyText(fresh);
}

// The one fill that asks for the month's statistics besides the sum. It reads the section held in
// ActiveDatsSection, so that member decides whose days are drawn.
ChartFill Meter::FillUsersChart(const MonthPick& pick) {
    ChartFill fill;
    std::vector<std::string> bad;
    fill.Sum = FillSeries(Store, SharedKeyList, Series1Fill, Series1, ActiveDatsSection, pick, bad,
                          &fill.Stats);
    SharedKeyList.clear();
    fill.Notice = NoticeBadDayKeys(bad);
    return fill;
}

// ActiveProcessKey is used as the whole section name, with no suffix added here. Stats keeps its
// initial value.
ChartFill Meter::FillProcessChart(const MonthPick& pick) {
    ChartFill fill;
    std::vector<std::string> bad;
    fill.Sum =
        FillSeries(Store, SharedKeyList, BarSeries1Fill, BarSeries1, ActiveProcessKey, pick, bad);
    SharedKeyList.clear();
    fill.Notice = NoticeBadDayKeys(bad);
    return fill;
}

// The section is ActiveDatsSection with the internet suffix, so it follows the same user as the
// users chart.
ChartFill Meter::FillInternetChart(const MonthPick& pick) {
    ChartFill fill;
    std::vector<std::string> bad;
    fill.Sum = FillSeries(Store, SharedKeyList, BarSeries2Fill, BarSeries2,
                          ActiveDatsSection + datafile::kInternetSuffix, pick, bad);
    SharedKeyList.clear();
    fill.Notice = NoticeBadDayKeys(bad);
    return fill;
}

// Both directions of one link are filled in turn, each with its own memo, series and pick, so
// their months and colours may differ. They share one list of bad keys, which gives a single
// notice for the pair.
TrafficChartFill Meter::FillTrafficChart(const char* linkWord, const MonthPick& received,
                                         const MonthPick& sent) {
    TrafficChartFill fill;
    std::vector<std::string> bad;
    fill.Received =
        FillSeries(Store, SharedKeyList, INtrafficFill, INtraffic,
                   ActiveDatsSection + linkWord + datafile::kTrafficInSuffix, received, bad);
    fill.Sent = FillSeries(Store, SharedKeyList, OUTtrafficFill, OUTtraffic,
                           ActiveDatsSection + linkWord + datafile::kTrafficOutSuffix, sent, bad);
    SharedKeyList.clear();
    fill.Notice = NoticeBadDayKeys(bad);
    return fill;
}

// Removes one month from the user's day section. Done says that the removal was carried out, not
// that any day was found; it stays false for the all-users entry.
DeletionResult Meter::RemoveUserMonth(const std::string& user, int month, int year) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    // Must be a named local: it lasts until the return and so spans the whole removal.
    ProfileStore::Batch batch(Store); // one change of the file
    RemoveMonthDays(Store, SharedKeyList, datafile::DatsSection(user), month, year,
                    CollectInto(result.BadKeys));
    SharedKeyList.clear();
    result.Done = true;
    return result;
}

// The whole section goes, with no month to match, so no keys are sorted out and BadKeys stays
// empty.
DeletionResult Meter::EraseUserDays(const std::string& user) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    EraseEveryCopy(Store, datafile::DatsSection(user));
    result.Done = true;
    return result;
}

// Goes ahead only if a process chart was shown and belongs to the given user. With the chart
// showing "Anna", a call for "anna" passes and one for "Boris" returns with Done false.
DeletionResult Meter::RemoveShownProcessMonth(const std::string& user, int month, int year) {
    DeletionResult result;
    // The days removed are those the chart shows: the selection of the
    // process list may have moved to another program since.
    if (IsAllUsers(user) || shownProcess_.empty() || !SameNameIgnoringCase(shownUser_, user))
        return result;
    ProfileStore::Batch batch(Store); // one change of the file
    RemoveMonthDays(Store, SharedKeyList, datafile::ProcessDaysSection(user, shownProcess_), month,
                    year, CollectInto(result.BadKeys));
    SharedKeyList.clear();
    result.Done = true;
    return result;
}

// The leading :: on the inner call is needed: inside this member the plain name would find the
// member itself, which takes other arguments.
DeletionResult Meter::EraseAllProcessDays(const std::string& user) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    ProfileStore::Batch batch(Store); // one change of the file
    ::EraseAllProcessDays(Store, SharedKeyList, user);
    SharedKeyList.clear();
    result.Done = true;
    return result;
}

DeletionResult Meter::RemoveInternetMonth(const std::string& user, int month, int year) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    ProfileStore::Batch batch(Store); // one change of the file
    RemoveMonthDays(Store, SharedKeyList, datafile::InternetSection(user), month, year,
                    CollectInto(result.BadKeys));
    SharedKeyList.clear();
    result.Done = true;
    return result;
}

DeletionResult Meter::EraseInternetDays(const std::string& user) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    EraseEveryCopy(Store, datafile::InternetSection(user));
    result.Done = true;
    return result;
}

// Removes the month from both traffic sections of the link. BadKeys gathers from both, so a key
// that is bad in each appears twice.
DeletionResult Meter::RemoveTrafficMonth(const std::string& user, const char* linkWord, int month,
                                         int year) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    ProfileStore::Batch batch(Store); // one change of the file
    // Today's count restarts only when today's key is among those removed;
    // for another month it keeps the kilobytes already counted today.
    const LocalDateTime today = Clk.Now();
    // On 14 March, removing March of this year restarts the link's count, while removing February
    // leaves it running.
    if (InDeletionMonth(today.Month, today.Year, month, year))
        RestartTodayCount(LinkOf(linkWord));
    RemoveMonthDays(Store, SharedKeyList, datafile::TrafficSection(user, linkWord, true), month,
                    year, CollectInto(result.BadKeys));
    RemoveMonthDays(Store, SharedKeyList, datafile::TrafficSection(user, linkWord, false), month,
                    year, CollectInto(result.BadKeys));
    SharedKeyList.clear();
    result.Done = true;
    return result;
}

// Unlike the month removal, this clears the link's day totals without looking at the date, since
// today's entry goes with all the others.
DeletionResult Meter::EraseTrafficDays(const std::string& user, const char* linkWord) {
    DeletionResult result;
    if (IsAllUsers(user))
        return result;
    ProfileStore::Batch batch(Store); // one change of the file
    ClearDayTotals(LinkOf(linkWord));
    EraseEveryCopy(Store, datafile::TrafficSection(user, linkWord, true));
    EraseEveryCopy(Store, datafile::TrafficSection(user, linkWord, false));
    result.Done = true;
    return result;
}
