// The data-file side of the date deletion commands.
#include "charts/day_deletion.h"

#include "accounting/process_name.h"
#include "network/traffic_state.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/erase_every_copy.h"
#include "store/profile_store.h"
#include "store/store_section.h"

namespace {

// Removes the keys of `section` that read as dates, keeping every other key.
void RemoveDayKeys(ProfileStore& store, std::vector<std::string>& keys,
                   const std::string& section) {
    // Refills the caller's list, so whatever it held before is gone after this call.
    store.In(section).ReadSectionKeys(keys);
    // The loop walks a copy taken before the first removal, so neither the deletions nor a later
    // refill of `keys` can disturb it.
    const std::vector<std::string> listing = keys;
    for (const std::string& key : listing) {
        int d = 0, m = 0, y = 0;
        if (ParseDayKey(key, d, m, y))
            store.DeleteKey(section, key);
    }
}

} // namespace

bool InDeletionMonth(int keyMonth, int keyYear, int month, int year) {
    // Both years are cut to their last two digits, so a key year of 24 matches a picker year of
    // 2024: 24 on either side.
    return keyMonth == month && keyYear % 100 == year % 100;
}

void RemoveMonthDays(ProfileStore& store, std::vector<std::string>& keys,
                     const std::string& section, int month, int year, const BadKeySink& onBadKey) {
    store.In(section).ReadSectionKeys(keys);
    // Walks the caller's list itself, not a copy, so `onBadKey` must not refill or change `keys`
    // while this runs.
    for (const std::string& key : keys) {
        int d = 0, m = 0, y = 0;
        if (!ParseDayKey(key, d, m, y)) {
            if (onBadKey)
                onBadKey(key);
            continue;
        }
        if (InDeletionMonth(m, y, month, year))
            store.DeleteKey(section, key);
    }
}

void EraseAllProcessDays(ProfileStore& store, std::vector<std::string>& keys,
                         const std::string& user) {
    const std::string watched = datafile::WatchedSection(user);
    const std::string typical = datafile::TypicalSection(user);
    store.In(watched).ReadSectionKeys(keys);
    // RemoveDayKeys lists another section into `keys` during the loop. Without this copy the loop
    // would be walking a vector that is being refilled.
    const std::vector<std::string> processes = keys;
    for (const std::string& process : processes) {
        const std::string days = datafile::ProcessDaysSection(user, process);
        // Here the days share a section with one of the two lists, so erasing the section whole
        // would take the list's own entries too.
        if (SameNameIgnoringCase(days, watched) || SameNameIgnoringCase(days, typical))
            RemoveDayKeys(store, keys, days);
        else
            EraseEveryCopy(store, days);
    }
}

void RestartTodayCount(LinkState& link) {
    link.DayTotalAtBaselineIn = 0;
    link.DayTotalAtBaselineOut = 0;
    // Moving the baseline up to the current reading makes the distance between them 0: with
    // CurrentKbIn at 500, BaselineKbIn becomes 500.
    link.BaselineKbIn = link.CurrentKbIn;
    link.BaselineKbOut = link.CurrentKbOut;
}

void ClearDayTotals(LinkState& link) {
    // Unlike in RestartTodayCount, the distance between baseline and current reading is left as it
    // was.
    link.DayTotalAtBaselineIn = 0;
    link.DayTotalAtBaselineOut = 0;
}
