// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes, and a way to put files in it; for the tests
// that run without Qt.
#pragma once

#include "support/private_temp_dir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

struct TempFolder {
    std::filesystem::path path;

    TempFolder()
        : path(MakePrivateTempDir(std::filesystem::temp_directory_path(), "taviro-test-")) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

/// Writes `text` as the whole file, making the folders on its way.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
