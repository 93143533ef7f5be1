// The figures written into the textfile collector's folder.
#include "metrics/textfile_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "metrics/shared_file.h"
#include "metrics/usage_metrics.h"
#include "store/file_ops.h"

namespace {

constexpr const char* kNoFolder = "нет папки для файла Prometheus: ";
constexpr const char* kCannotWrite = "не удалось записать файл Prometheus: ";
constexpr int kNameAttempts = 16;

bool IsFolder(const std::string& utf8) {
    std::error_code error;
    return std::filesystem::is_directory(
               std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), error) &&
           !error;
}

std::string InFolder(const std::string& folder, const std::string& name) {
    if (folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + '/' + name;
}

std::string UniqueSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t bits = generator();
    std::string suffix;
    for (int i = 0; i < 12; ++i, bits >>= 4)
        suffix += kHex[bits & 0xF];
    return suffix;
}

} // namespace

TextfileOutcome WriteMetricsTextfile(const std::string& folder, const std::string& text) {
    if (folder.empty() || !IsFolder(folder))
        return {false, kNoFolder + folder};
    const std::string target = InFolder(folder, kMetricsFileName);
    std::string temp;
    fileops::OpenFile file;
    fileops::Status created = fileops::Status::Exists;
    for (int attempt = 0; attempt < kNameAttempts && created == fileops::Status::Exists;
         ++attempt) {
        temp =
            InFolder(folder, std::string(".") + kMetricsFileName + '.' + UniqueSuffix() + ".tmp");
        created = metricsfile::CreateShared(temp, file);
    }
    if (created != fileops::Status::Ok) {
        if (file.IsOpen()) {
            file.Close();
            fileops::Remove(temp);
        }
        return {false, kCannotWrite + target};
    }
    const bool written = file.Append(text) == fileops::Status::Ok;
    file.Close();
    if (!written || fileops::Replace(temp, target) != fileops::Status::Ok) {
        fileops::Remove(temp);
        return {false, kCannotWrite + target};
    }
    return {true, {}};
}
