// Saving what the month charts show as CSV: one row per recorded day, the
// date in ISO form, the figures in the units the charts show (minutes;
// kilobytes received and sent), UTF-8 text with a header row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "charts/month_fill.h"

class ProfileStore;

/// One figure column: its header and the per-day section it reads.
struct ExportColumn {
    std::string Header;
    std::string Section;
};

/// The month an export covers; none for every day on record.
struct ExportMonth {
    int Month = 1; ///< 1..12
    int Year = 2000;
};

/// The users chart's minutes at the computer.
std::vector<ExportColumn> UsersExportColumns(const std::string& user);
/// The internet chart's online minutes.
std::vector<ExportColumn> InternetExportColumns(const std::string& user);
/// One column of minutes per program, headed by the program's name.
std::vector<ExportColumn> ProcessExportColumns(const std::string& user,
                                               const std::vector<std::string>& programs);
/// Received and sent kilobytes of each link word (" lan", " modem") given.
std::vector<ExportColumn> TrafficExportColumns(const std::string& user,
                                               const std::vector<const char*>& linkWords);

/// The CSV text: the header "дата" and the column headers, then one row per
/// day that any column has on record (in the month, or all of them), in
/// calendar order: "2024-03-05,125". A column without that day has an empty
/// cell: a day without a record is not a zero. Where a section names one
/// day twice ("05.03.2024" and "5.3.2024"), its first key counts. Values
/// that are no whole number read as 0, as the charts read them. Keys that
/// are no dates are left out and handed to `onBadKey`. Lines end in "\n".
std::string ExportCsv(ProfileStore& store, const std::vector<ExportColumn>& columns,
                      const std::optional<ExportMonth>& month, const BadKeySink& onBadKey = {});

/// A file name to offer: "taviro-users-2024-03.csv", or "taviro-users.csv"
/// for every month.
std::string ExportFileName(const std::string& chartName, const std::optional<ExportMonth>& month);

/// The CSV of a year at a glance: the header "месяц" and the column headers,
/// then twelve rows, "2024-01" … "2024-12", each cell the month's total as
/// the month chart sums it; a cell is empty when its column has no day of
/// that month on record.
std::string ExportYearCsv(ProfileStore& store, const std::vector<ExportColumn>& columns, int year,
                          const BadKeySink& onBadKey = {});

/// The file name to offer for a year: "taviro-users-2024.csv".
std::string YearExportFileName(const std::string& chartName, int year);
