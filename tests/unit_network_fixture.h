// A data file in a fresh temporary folder and a fake platform for the
// network watch tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "store/profile_store.h"
#include "support/net_rows.h"

class NetworkStoreTest : public ::testing::Test {
protected:
    NetworkStoreTest() : dir_(MakeDir()), store((dir_ / "taviro.ini").string()) {}
    ~NetworkStoreTest() override { std::filesystem::remove_all(dir_); }

    void Write(const std::string& section, const std::string& key, const std::string& value) {
        store.CurrentSection = section;
        ASSERT_TRUE(store.WriteString(key, value)) << section << " / " << key;
    }
    int ReadInt(const std::string& section, const std::string& key, int def = -999) {
        store.CurrentSection = section;
        return store.ReadInt(key, def);
    }
    std::string Read(const std::string& section, const std::string& key) {
        store.CurrentSection = section;
        return store.ReadString(key, "<absent>");
    }

private:
    static std::filesystem::path MakeDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "taviro-net-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        return tmpl;
    }
    std::filesystem::path dir_;

protected:
    ProfileStore store;
    FakePlatform platform;
};
