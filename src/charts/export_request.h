// The export of a chart without the window, as the command line asks for it:
// `--export users|processes|internet|traffic --month MM.YYYY [--user NAME]`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/csv_export.h"

class ProfileStore;

enum class ExportChart { Users, Processes, Internet, Traffic };

/// The chart of a command-line name ("users", "processes", "internet",
/// "traffic"), or nothing for any other text.
std::optional<ExportChart> ExportChartNamed(const std::string& name);
/// The command-line name of a chart; also the word in the offered file name.
const char* ExportChartName(ExportChart chart);

/// Reads "MM.YYYY" (one digit of month is taken too) into `month`, or "all"
/// into nothing for every month on record. False for anything else; `month`
/// is then unchanged.
bool ParseExportMonth(const std::string& text, std::optional<ExportMonth>& month);

struct ExportRequest {
    ExportChart Chart = ExportChart::Users;
    std::optional<ExportMonth> Month; ///< nothing: every month on record
    /// Empty: the user who was active when the program last stored it.
    std::string User;
};

struct ExportResult {
    std::string Csv;                  ///< empty when Error is set
    std::string Error;                ///< for the user, in words; empty on success
    std::vector<std::string> Notices; ///< keys left out, in words
};

/// The columns a chart exports for a user when no window tells which ones
/// are shown: every program with recorded minutes, both links.
std::vector<ExportColumn> ExportColumnsWithoutWindow(ProfileStore& store, ExportChart chart,
                                                     const std::string& user);

/// The columns of a chart page as it shows: the program whose chart is shown
/// (none when `shownProgram` is empty), the one link of `linkWord`.
std::vector<ExportColumn> ShownExportColumns(ExportChart chart, const std::string& user,
                                             const std::string& shownProgram, const char* linkWord);

/// The user an export is for: `requested`, or when empty the user who was
/// active when the program last stored it. False with `error` in words for
/// a name the user list does not hold.
bool ResolveExportUser(ProfileStore& store, const std::string& requested, std::string& user,
                       std::string& error);

/// Reads the data file and nothing else: an export never writes to it. A
/// user that the user list does not hold is an error, so that a mistyped
/// name does not give an empty file.
ExportResult ExportFromCommandLine(ProfileStore& store, const ExportRequest& request);
