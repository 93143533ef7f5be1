// The running-program list and the kill command.
#include "accounting/process_list.h"

#include <algorithm>

#include <unordered_set>

#include "accounting/process_name.h"
#include "store/data_file.h"
#include "store/profile_store.h"
#include "store/store_section.h"

std::vector<std::string> MergeProcessNames(const std::vector<ProcessEntry>& snapshot) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& entry : snapshot) {
        std::string name = ReduceProcessName(entry.ExeName);
        // The fold key decides what is a repeat, while the first spelling is what gets listed:
        // "C:\Apps\Foo.exe" followed by "foo.exe" gives just "Foo". The key is taken before the
        // name is moved away.
        if (seen.insert(NameFoldKey(name)).second)
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<bool> ReadWatchedMarks(ProfileStore& store, const std::string& user,
                                   const std::vector<std::string>& names) {
    std::vector<bool> marks;
    marks.reserve(names.size());
    // A missing key reads as 0 and so is unmarked, as is any number other than 1. The marks keep
    // the order of the names.
    StoreSection watched = store.In(datafile::WatchedSection(user));
    for (const auto& name : names)
        marks.push_back(watched.ReadInt(name, 0) == 1);
    return marks;
}

std::vector<std::string> WatchedNotRunning(ProfileStore& store, const std::string& user,
                                           const std::vector<std::string>& names) {
    StoreSection watched = store.In(datafile::WatchedSection(user));
    std::vector<std::string> keys;
    watched.ReadSectionKeys(keys);
    std::vector<std::string> stopped;
    for (const std::string& key : keys) {
        if (watched.ReadInt(key, 0) != 1)
            continue;
        const auto same = [&key](const std::string& n) { return SameNameIgnoringCase(n, key); };
        if (std::none_of(names.begin(), names.end(), same) &&
            std::none_of(stopped.begin(), stopped.end(), same))
            stopped.push_back(key);
    }
    return stopped;
}

int KeptSelection(const std::vector<std::string>& names, const std::string& rememberedName,
                  int remembered) {
    // Signed on purpose: compared with an unsigned size, a remembered -1 would turn into a huge
    // number and select row 0.
    const int count = static_cast<int>(names.size());
    if (remembered >= 0 && !rememberedName.empty()) {
        for (int i = 0; i < count; ++i)
            if (SameNameIgnoringCase(names[static_cast<std::size_t>(i)], rememberedName))
                return i;
    }
    // With three names and the old program gone, remembered row 1 stays 1 and row 4 becomes 0.
    if (remembered >= count)
        return count > 0 ? 0 : -1;
    return remembered;
}

std::string KilledText(const std::string& name) {
    return "Процесс " + name + " убит";
}

std::string KillFailedText(const std::string& name) {
    return "Процесс " + name + " убить неудалось";
}

// True means only that a snapshot was taken, even if nothing matched. Unlike the merging above,
// the comparison heeds letter case.
bool KillProcessByName(Platform& platform, const std::string& name, std::string& status) {
    std::vector<ProcessEntry> snapshot;
    if (!platform.ProcessSnapshot(snapshot))
        return false;
    for (const auto& entry : snapshot) {
        if (ReduceProcessName(entry.ExeName) != name)
            continue;
        status = platform.Terminate(entry.Pid) ? KilledText(name) : KillFailedText(name);
    }
    return true;
}
