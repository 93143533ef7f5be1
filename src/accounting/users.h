// The user list in the data file: restoring and storing the active user,
// deleting a user's minutes, and the rules of the automatic user switches.
#pragma once

#include <string>
#include <vector>

class ProfileStore;

/// The user selector's entries and the selected one (-1: none).
struct UserList {
    std::vector<std::string> Entries;
    int Selected = -1;
};

/// Reads "Users" in file order; the last key holding exactly 1 is selected.
/// On a first run (no key at all) writes the all-users entry = 1 and selects it.
UserList RestoreUsers(ProfileStore& store);

/// "Users": 0 under every key, then 1 under `active` (nothing when it is empty).
void StoreActiveUser(ProfileStore& store, const std::string& active);

/// The all-users entry in any letter case. The data file matches its names
/// ignoring case, so "ВСЕ ПОЛЬЗОВАТЕЛИ" names the all-users key and sections:
/// such an entry must pause like the all-users entry and never be deleted.
bool IsAllUsers(const std::string& name);

/// Position of the first entry equal to `name` ignoring letter case, or -1.
int FindEntryIgnoringCase(const std::vector<std::string>& entries, const std::string& name);

/// Removes what deleting user `name` removes from the data file: the traffic
/// sections of one link, the internet section, the user's minutes subtracted
/// day by day from the all-users minutes, the "Users" key and "Dats " + name.
void DeleteUserData(ProfileStore& store, const std::string& name, bool modemLink);

/// One change of the active user made by a running typical process.
struct TypicalSwitch {
    int Entry = -1;      ///< position in the user selector
    std::string Process; ///< the typical process that matched
};

/// The switches a refresh makes, in order: running process by process, user
/// by user, each exact match with a user who is not already active at that
/// point. The last one decides; an empty result changes nothing.
std::vector<TypicalSwitch> TypicalSwitches(ProfileStore& store,
                                           const std::vector<std::string>& processes,
                                           const std::vector<std::string>& entries,
                                           const std::string& activeUser);
