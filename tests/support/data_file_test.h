// A test with a data file of its own in a fresh temporary folder, set up and
// read back through the store itself.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/profile_store.h"
#include "support/temp_folder.h"

class DataFileTest : public ::testing::Test {
protected:
    /// Writes one key; a write the store refuses fails the test.
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        store.CurrentSection = section;
        ASSERT_TRUE(store.WriteString(key, value)) << section << " / " << key;
    }
    /// The stored text of a key; "<absent>" when the key is not there.
    std::string Read(const std::string& section, const std::string& key) {
        store.CurrentSection = section;
        return store.ReadString(key, "<absent>");
    }
    int ReadInt(const std::string& section, const std::string& key, int def = -999) {
        store.CurrentSection = section;
        return store.ReadInt(key, def);
    }
    std::vector<std::string> Keys(const std::string& section) {
        std::vector<std::string> keys;
        store.CurrentSection = section;
        store.ReadSectionKeys(keys);
        return keys;
    }

private:
    TempFolder folder_;

protected:
    ProfileStore store{folder_ / "taviro.ini"};
};
