// The command-line export's run: the data file in, the CSV out to a file or
// to standard output, messages for the person at the console.
#pragma once

#include <iosfwd>
#include <string>

#include "charts/export_request.h"

/// Exit status of an export that could not be done.
inline constexpr int kExportFailed = 1;

/// How saving an export went, in words for the status bar or the console.
struct SaveOutcome {
    bool Saved = false;
    std::string Text; ///< "сохранено в файл: …", or what went wrong
};

/// Saves `csv` at `path` with SaveTextFile (charts/export_file.h), refusing the data file itself
/// (`dataFilePath`): an export must never replace the measurements.
SaveOutcome SaveExport(const std::string& path, const std::string& csv,
                       const std::string& dataFilePath);

/// Reads the data file at `dataFilePath` (never writing it) and writes the
/// CSV to `outputPath`, or to `out` when that is empty. Problems and keys
/// left out are told on `err` in words. 0 when the CSV was written. A
/// missing data file, an output that is the data file itself, and an
/// output that cannot be written fail with a message and change nothing.
int RunCommandLineExport(const ExportRequest& request, const std::string& dataFilePath,
                         const std::string& outputPath, std::ostream& out, std::ostream& err);
