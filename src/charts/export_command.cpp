// The command-line export's run.
#include "charts/export_command.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "store/profile_store.h"

namespace {

// Paths come as UTF-8 text; Windows would read a narrow path in its ANSI
// code page.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

constexpr const char* kNoDataFile = "нет файла данных: ";
constexpr const char* kOutputIsDataFile = "файл для экспорта совпадает с файлом данных: ";
constexpr const char* kCannotWrite = "не удалось записать файл: ";
constexpr const char* kSaved = "сохранено в файл: ";

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(PathOf(a), PathOf(b), error) && !error;
}

} // namespace

bool SaveTextFile(const std::string& path, const std::string& text) {
    const std::filesystem::path part = PathOf(path + ".part");
    {
        std::ofstream file(part, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !file.flush()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, PathOf(path), error);
    if (error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

SaveOutcome SaveExport(const std::string& path, const std::string& csv,
                       const std::string& dataFilePath) {
    if (SameFile(path, dataFilePath))
        return {false, kOutputIsDataFile + path};
    if (!SaveTextFile(path, csv))
        return {false, kCannotWrite + path};
    return {true, kSaved + path};
}

int RunCommandLineExport(const ExportRequest& request, const std::string& dataFilePath,
                         const std::string& outputPath, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathOf(dataFilePath), error)) {
        err << kNoDataFile << dataFilePath << '\n';
        return kExportFailed;
    }
    if (!outputPath.empty() && SameFile(outputPath, dataFilePath)) {
        // Before the export is made, so nothing is read in vain.
        err << kOutputIsDataFile << outputPath << '\n';
        return kExportFailed;
    }
    ProfileStore store(dataFilePath);
    store.ReadOnlyRun();
    const ExportResult result = ExportFromCommandLine(store, request);
    if (!result.Error.empty()) {
        err << result.Error << '\n';
        return kExportFailed;
    }
    for (const auto& notice : result.Notices)
        err << notice << '\n';
    if (outputPath.empty()) {
        out << result.Csv << std::flush;
        return out ? 0 : kExportFailed;
    }
    const SaveOutcome saved = SaveExport(outputPath, result.Csv, dataFilePath);
    if (!saved.Saved) {
        err << saved.Text << '\n';
        return kExportFailed;
    }
    return 0;
}
