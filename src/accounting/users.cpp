// The user list in the data file and the rules of the automatic switches.
#include "accounting/users.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "accounting/process_name.h"
#include "store/data_file.h"
#include "store/erase_every_copy.h"
#include "store/profile_store.h"
#include "store/store_section.h"

// Keeps the selection in the data file, 1 under the active user's key and 0 under the others, and
// turns it back into selector entries. The entry names also lead to the per-user sections:
// deletion takes a user's days out of the all-users totals before dropping them, and the automatic
// switches look for running processes in each entry's typical section. Nothing is cached between
// calls; the lasting state is in the store passed in.
UserList RestoreUsers(ProfileStore& store) {
    UserList list;
    std::vector<std::string> keys;
    StoreSection users = store.In(datafile::kUsers);
    users.ReadSectionKeys(keys);
    if (keys.empty()) {
        users.WriteInt(datafile::kAllUsers, 1);
        list.Entries.push_back(datafile::kAllUsers);
        list.Selected = 0;
        return list;
    }
    for (const auto& key : keys) {
        list.Entries.push_back(key);
        // Each 1 replaces the choice before it: with A=1, B=0, C=1 Selected ends at 2. If no key
        // holds 1 it stays -1.
        if (users.ReadInt(key, 0) == 1)
            list.Selected = static_cast<int>(list.Entries.size()) - 1;
    }
    return list;
}

void StoreActiveUser(ProfileStore& store, const std::string& active) {
    std::vector<std::string> keys;
    StoreSection users = store.In(datafile::kUsers);
    users.ReadSectionKeys(keys);
    // The zeros must come before the 1, because the active user's own key is normally among these
    // keys and a later pass would wipe the selection.
    for (const auto& key : keys)
        users.WriteInt(key, 0);
    // No selection stores no user: an empty key would not read back as one.
    if (!active.empty())
        users.WriteInt(active, 1);
}

bool IsAllUsers(const std::string& name) {
    return SameNameIgnoringCase(name, datafile::kAllUsers);
}

int FindEntryIgnoringCase(const std::vector<std::string>& entries, const std::string& name) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SameNameIgnoringCase(entries[i], name))
            return static_cast<int>(i);
    return -1;
}

void DeleteUserData(ProfileStore& store, const std::string& name, bool modemLink) {
    const char* link = modemLink ? datafile::kModemWord : datafile::kLanWord;
    EraseEveryCopy(store, datafile::TrafficSection(name, link, true));
    EraseEveryCopy(store, datafile::TrafficSection(name, link, false));
    EraseEveryCopy(store, datafile::InternetSection(name));

    const std::string userDays = datafile::DatsSection(name);
    const std::string allDays = datafile::DatsSection(datafile::kAllUsers);
    std::vector<std::string> days;
    store.In(userDays).ReadSectionKeys(days);
    for (const auto& day : days) {
        std::int64_t mine = store.In(userDays).ReadInt(day, 0);
        StoreSection allUsers = store.In(allDays);
        std::int64_t all = allUsers.ReadInt(day, 0);
        // Hand-edited extremes must not wrap the stored 32-bit value.
        std::int64_t left = std::clamp<std::int64_t>(all - mine, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max());
        allUsers.WriteInt(day, static_cast<int>(left));
    }
    store.DeleteKey(datafile::kUsers, name);
    EraseEveryCopy(store, userDays);
}

std::vector<TypicalSwitch> TypicalSwitches(ProfileStore& store,
                                           const std::vector<std::string>& processes,
                                           const std::vector<std::string>& entries,
                                           const std::string& activeUser) {
    std::vector<TypicalSwitch> out;
    if (processes.empty())
        return out;
    // Each user's typical list is read once; nothing writes it during the walk.
    std::vector<std::vector<std::string>> typical(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        store.In(datafile::TypicalSection(entries[e])).ReadSectionKeys(typical[e]);
    }
    std::string active = activeUser;
    for (const auto& p : processes) {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const auto& keys = typical[e];
            if (std::find(keys.begin(), keys.end(), p) == keys.end())
                continue;
            // The comparison is with the user as switched so far, not with activeUser. Starting
            // from A, a process typical for both A and B skips A and switches to B; a later
            // process typical for A then switches back, giving two results.
            if (active != entries[e]) {
                active = entries[e];
                out.push_back({static_cast<int>(e), p});
            }
        }
    }
    return out;
}
