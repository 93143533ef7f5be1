// The counting rule of the minute tick.
#include "accounting/minute_count.h"

#include "accounting/users.h"
#include "store/data_file.h"
#include "store/profile_store.h"
#include "store/store_section.h"

std::vector<std::string> MinuteSections(const MinuteInputs& in) {
    std::vector<std::string> out;
    const std::string allUsers = datafile::kAllUsers;
    if (in.User.empty())
        return out;
    if (IsAllUsers(in.User)) {
        // The all-users entry is the pause unless told to keep counting;
        // its own internet section is then the all-users one, grown once.
        // Counted as a named user, a second spelling of it would add two
        // minutes a tick to the one all-users section.
        if (!in.NeZamorozit)
            return out;
        out.push_back(datafile::DatsSection(allUsers));
        if (in.Online)
            out.push_back(in.ActiveDatsSection + datafile::kInternetSuffix);
        return out;
    }
    out.push_back(in.ActiveDatsSection);
    out.push_back(datafile::DatsSection(allUsers));
    if (in.Online) {
        out.push_back(in.ActiveDatsSection + datafile::kInternetSuffix);
        out.push_back(datafile::InternetSection(allUsers));
    }
    for (const auto& p : in.WatchedProcesses)
        out.push_back(datafile::ProcessDaysSection(in.User, p));
    return out;
}

void CountMinute(ProfileStore& store, const MinuteInputs& in) {
    for (const auto& section : MinuteSections(in)) {
        store.In(section).IncrementToday();
    }
}
