// A temporary folder with one data file for the store's tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/private_temp_dir.h"

class TempDataFile {
public:
    TempDataFile() {
        dir_ = MakePrivateTempDir(testing::TempDir(), "taviro_store_").string();
        path_ = dir_ + "/taviro.ini";
    }
    ~TempDataFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    TempDataFile(const TempDataFile&) = delete;
    TempDataFile& operator=(const TempDataFile&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Dir() const { return dir_; }

    void Put(const std::string& bytes) const {
        // Binary mode keeps CR LF and lone LF exactly as the test wrote them.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Get() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists() const {
        std::error_code ec;
        return std::filesystem::exists(path_, ec);
    }

private:
    std::string dir_;
    std::string path_;
};

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

// While it lives the process can open no more files, not even as root: the
// store's temporary file cannot be created, so every replacing write fails.
// Nothing that opens a file may run meanwhile (reads of the data file too).
class NoNewFiles {
public:
    NoNewFiles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int next = dup(0);
        close(next);
        rlimit none = saved_;
        none.rlim_cur = static_cast<rlim_t>(next);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;

private:
    rlimit saved_{};
};
#endif // _WIN32
