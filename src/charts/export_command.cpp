// The command-line export's run.
#include "charts/export_command.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "charts/export_file.h"
#include "store/file_ops.h"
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
constexpr const char* kNotRegularOutput =
    "файл для экспорта — не обычный файл (устройство, канал или папка): ";
constexpr const char* kOthersLinkOutput =
    "файл для экспорта — ссылка другого пользователя в папке, открытой для записи всем: ";
constexpr const char* kDataFileTooLong = "слишком длинный путь к файлу данных: ";
constexpr const char* kSaved = "сохранено в файл: ";

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Compares what the paths lead to on disk, not their spelling, so a relative path or a link to
    // the data file is recognised too. An error counts as "not the same", which lets an output
    // that does not exist yet pass.
    return std::filesystem::equivalent(PathOf(a), PathOf(b), error) && !error;
}

} // namespace

SaveOutcome SaveExport(const std::string& path, const std::string& csv,
                       const std::string& dataFilePath) {
    // Tested here and not only in RunCommandLineExport, because the picture command saves through
    // this function without a test of its own.
    if (SameFile(path, dataFilePath))
        return {false, kOutputIsDataFile + path};
    switch (SaveTextFile(path, csv)) {
    case TextFileSave::Saved:
        return {true, kSaved + path};
    case TextFileSave::NotRegular:
        return {false, kNotRegularOutput + path};
    case TextFileSave::OthersLink:
        return {false, kOthersLinkOutput + path};
    case TextFileSave::Failed:
        // Leaves the switch for the shared message below, which also serves as the answer for a
        // value with no case.
        break;
    }
    return {false, kCannotWrite + path};
}

int RunCommandLineExport(const ExportRequest& request, const std::string& dataFilePath,
                         const std::string& outputPath, std::ostream& out, std::ostream& err) {
    // Asked before the file is looked up, so that an overlong path gets its own message and not
    // the one for a missing data file.
    if (fileops::NameTooLong(dataFilePath)) {
        err << kDataFileTooLong << dataFilePath << '\n';
        return kExportFailed;
    }
    std::error_code error;
    // With an error code passed in, a failed lookup returns false instead of throwing. A folder at
    // this path is refused as well.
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
    // Set before the first read, so that the whole export runs under it.
    store.ReadOnlyRun();
    const ExportResult result = ExportFromCommandLine(store, request);
    if (!result.Error.empty()) {
        err << result.Error << '\n';
        return kExportFailed;
    }
    // Notices go to `err` and do not make the export fail. `out` carries nothing but the CSV, so
    // it can be redirected or piped as it is.
    for (const auto& notice : result.Notices)
        err << notice << '\n';
    if (outputPath.empty()) {
        // The flush pushes the text out before the stream is tested. Without it a full disk or a
        // closed pipe could show only after 0 had been returned.
        out << result.Csv << std::flush;
        return out ? 0 : kExportFailed;
    }
    // The test against the data file is made once more inside, directly before writing, since the
    // export took place in between.
    const SaveOutcome saved = SaveExport(outputPath, result.Csv, dataFilePath);
    if (!saved.Saved) {
        err << saved.Text << '\n';
        return kExportFailed;
    }
    return 0;
}
