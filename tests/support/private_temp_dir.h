// A new folder under a temporary folder that only its owner may enter, for
// the tests that run without Qt on every platform.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

/// Makes base/<prefix><random>; create_directory fails on an existing name,
/// so the folder is always a new one.
inline std::filesystem::path MakePrivateTempDir(const std::filesystem::path& base,
                                                const std::string& prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[24];
        std::snprintf(name, sizeof name, "%08x%08x", random(), random());
        const std::filesystem::path path = base / (prefix + name);
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
            return path;
        }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.string());
}
