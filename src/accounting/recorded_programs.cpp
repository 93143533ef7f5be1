// The programs with recorded minutes of a user.
#include "accounting/recorded_programs.h"

#include <algorithm>

#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

// Narrows a user's watched set to the programs whose day section has at least one key that parses
// as a day. The watched keys are copied out before the checks begin, because each check moves the
// store's CurrentSection to that program's section and does not put it back.
bool HoldsADay(ProfileStore& store, const std::string& section) {
    std::vector<std::string> keys;
    store.CurrentSection = section;
    store.ReadSectionKeys(keys);
    return std::any_of(keys.begin(), keys.end(), [](const std::string& key) {
        int day = 0, month = 0, year = 0;
        return ParseDayKey(key, day, month, year);
    });
}

} // namespace

std::vector<std::string> RecordedPrograms(ProfileStore& store, const std::string& user) {
    std::vector<std::string> watched;
    store.CurrentSection = datafile::WatchedSection(user);
    store.ReadSectionKeys(watched);
    std::vector<std::string> recorded;
    for (const auto& program : watched)
        if (!program.empty() && HoldsADay(store, datafile::ProcessDaysSection(user, program)))
            recorded.push_back(program);
    return recorded;
}
