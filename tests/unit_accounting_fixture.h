// A data file in a fresh temporary folder for the accounting tests, and a
// way to seed it one section at a time through the store itself.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "store/profile_store.h"

class AccountingStoreTest : public ::testing::Test {
protected:
    AccountingStoreTest()
        : dir_(MakeDir()), store(std::filesystem::path(dir_ / "taviro.ini").string()) {}
    ~AccountingStoreTest() override { std::filesystem::remove_all(dir_); }

    void Seed(const std::string& section,
              std::initializer_list<std::pair<std::string, std::string>> keys) {
        store.CurrentSection = section;
        for (const auto& [k, v] : keys)
            ASSERT_TRUE(store.WriteString(k, v)) << section << " / " << k;
    }
    std::string Read(const std::string& section, const std::string& key) {
        store.CurrentSection = section;
        return store.ReadString(key, "<absent>");
    }
    std::vector<std::string> Keys(const std::string& section) {
        std::vector<std::string> keys;
        store.CurrentSection = section;
        store.ReadSectionKeys(keys);
        return keys;
    }

private:
    static std::filesystem::path MakeDir() {
        auto base = std::filesystem::temp_directory_path() / "taviro-accounting-XXXXXX";
        std::string tmpl = base.string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        return tmpl;
    }
    std::filesystem::path dir_;

protected:
    ProfileStore store;
};
