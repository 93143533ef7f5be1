// Access to one named section of the data file. Each call makes that section
// the store's CurrentSection right before its own read or write, so a caller
// never depends on what a nested tick or refresh left there; like a direct
// assignment, the section stays current afterwards.
#pragma once

#include <string>
#include <vector>

#include "store/profile_store.h"

class StoreSection {
public:
    StoreSection(ProfileStore& store, std::string section)
        : store_(store), section_(std::move(section)) {}

    const std::string& Name() const { return section_; }

    std::string ReadString(const std::string& key, const std::string& def) {
        return Enter().ReadString(key, def);
    }
    int ReadInt(const std::string& key, int def) { return Enter().ReadInt(key, def); }
    bool ReadBool(const std::string& key, bool def) { return Enter().ReadBool(key, def); }
    void ReadSectionKeys(std::vector<std::string>& list) { Enter().ReadSectionKeys(list); }
    bool WriteString(const std::string& key, const std::string& text) {
        return Enter().WriteString(key, text);
    }
    bool WriteInt(const std::string& key, int value) { return Enter().WriteInt(key, value); }
    bool WriteBool(const std::string& key, bool value) { return Enter().WriteBool(key, value); }
    void IncrementToday() { Enter().IncrementToday(); }

private:
    ProfileStore& Enter() {
        store_.CurrentSection = section_;
        return store_;
    }

    ProfileStore& store_;
    std::string section_;
};

inline StoreSection ProfileStore::In(std::string section) {
    return StoreSection(*this, std::move(section));
}
