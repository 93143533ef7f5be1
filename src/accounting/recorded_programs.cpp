// The programs with recorded minutes of a user.
#include "accounting/recorded_programs.h"

#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

bool HoldsADay(ProfileStore& store, const std::string& section) {
    store.CurrentSection = section;
    return store.AnySectionKey([](const std::string& key) {
        int day = 0, month = 0, year = 0;
        return ParseDayKey(key, day, month, year);
    });
}

// The user's watched set's keys, each a program whose section is checked
// by holds(section).
template <class Holds>
std::vector<std::string> Recorded(ProfileStore& store, const std::string& user, Holds holds) {
    std::vector<std::string> watched;
    store.CurrentSection = datafile::WatchedSection(user);
    store.ReadSectionKeys(watched);
    std::vector<std::string> recorded;
    for (const auto& program : watched)
        if (!program.empty() && holds(datafile::ProcessDaysSection(user, program)))
            recorded.push_back(program);
    return recorded;
}

} // namespace

std::vector<std::string> RecordedPrograms(ProfileStore& store, const std::string& user) {
    return Recorded(store, user,
                    [&store](const std::string& section) { return HoldsADay(store, section); });
}

std::vector<std::string> RecordedProgramList::Of(ProfileStore& store, const std::string& user) {
    const ProfileStore::OneLook together(store);
    return Recorded(store, user, [&](const std::string& section) {
        const std::uint64_t version = store.SectionVersion(section);
        auto found = sections_.find(section);
        if (version != 0 && found != sections_.end() && found->second.Version == version)
            return found->second.HoldsADay;
        const bool holds = HoldsADay(store, section);
        sections_[section] = {version, holds};
        return holds;
    });
}
