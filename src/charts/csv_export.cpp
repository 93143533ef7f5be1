// The CSV export of the month charts.
#include "charts/csv_export.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "charts/year_fill.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

constexpr const char* kDateHeader = "дата";
constexpr const char* kMonthHeader = "месяц";
constexpr const char* kUsersHeader = "за компьютером (мин)";
constexpr const char* kInternetHeader = "в интернете (мин)";
constexpr const char* kProgramUnit = " (мин)";
// Stands for every link word other than datafile::kModemWord.
constexpr const char* kLanName = "сеть";
constexpr const char* kModemName = "интернет";
constexpr const char* kReceivedHeader = ": получено (Кб)";
constexpr const char* kSentHeader = ": отправлено (Кб)";

struct Day {
    // Unpacked() fills these by position, so their order must stay year, month, day.
    int Year, Month, DayOfMonth;
};

void AppendIsoDate(std::string& out, const Day& d) {
    if (d.Year < 1 || d.Year > 9999) { // never for a day key, which has four digits
        out += std::to_string(d.Year);
    } else {
        // Digits are taken out one by one, with leading zeros: 2024 / 100 % 10 is 0, and year 987
        // would give "0987".
        const char year[4] = {
            static_cast<char>('0' + d.Year / 1000), static_cast<char>('0' + d.Year / 100 % 10),
            static_cast<char>('0' + d.Year / 10 % 10), static_cast<char>('0' + d.Year % 10)};
        out.append(year, 4);
    }
    const char rest[6] = {'-',
                          static_cast<char>('0' + d.Month / 10),
                          static_cast<char>('0' + d.Month % 10),
                          '-',
                          static_cast<char>('0' + d.DayOfMonth / 10),
                          static_cast<char>('0' + d.DayOfMonth % 10)};
    // The length is passed because the array has no terminating zero. Month and day must each stay
    // below 100 to fit two digits.
    out.append(rest, 6);
}

// A header is text a spreadsheet must not take for a formula or split: a
// program's name can be anything its file was called.
std::string TextCell(const std::string& text) {
    std::string cell = text;
    // The apostrophe goes in before the quoting below, so it ends up inside the quotes: =a,b
    // becomes "'=a,b". The empty test comes first because front() needs a character.
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string::npos)
        cell.insert(cell.begin(), '\'');
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        // A quote inside a quoted cell is doubled, the CSV way of telling it from the closing one.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A day as one number that sorts as the days do.
int Packed(const Day& d) {
    // Month takes 4 bits and day 5, enough for 12 and 31, so comparing two numbers compares year,
    // then month, then day. 5 March 2024 is (2024 * 16 + 3) * 32 + 5 = 1036389.
    return (d.Year * 16 + d.Month) * 32 + d.DayOfMonth;
}
Day Unpacked(int packed) {
    // Undoes Packed(): 1036389 / 512 = 2024, 1036389 / 32 % 16 = 3, 1036389 % 32 = 5.
    return {packed / 512, packed / 32 % 16, packed % 32};
}

// A column's values by day, sorted by day: the first key naming each day
// counts. Sorted vectors, since a ten-year export holds some 3650 days in
// each of dozens of columns.
using DayValues = std::vector<std::pair<int, int>>;

DayValues ReadColumn(ProfileStore& store, const std::string& section,
                     const std::optional<ExportMonth>& month, const BadKeySink& onBadKey) {
    DayValues values;
    // The store is left on this section afterwards; a caller that needs another one must set it
    // again.
    store.CurrentSection = section;
    store.ForEachSectionInt(0, [&](std::string_view key, int value) {
        Day d{};
        if (!ParseDayKey(key, d.DayOfMonth, d.Month, d.Year)) {
            // The sink may be empty. Bad keys are reported before the month filter, so a one-month
            // export also names those found elsewhere in the section.
            if (onBadKey)
                onBadKey(std::string(key));
            return;
        }
        if (month && (d.Month != month->Month || d.Year != month->Year))
            return;
        values.emplace_back(Packed(d), value);
    });
    // The file keeps its days in order as the program writes them.
    const auto byDay = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Stable, so that entries of the same day keep the file's order and the erase below leaves the
    // first of them. A day stored as 10 and then as 7 is exported as 10.
    if (!std::is_sorted(values.begin(), values.end(), byDay))
        std::stable_sort(values.begin(), values.end(), byDay);
    values.erase(std::unique(values.begin(), values.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 values.end());
    return values;
}

} // namespace

std::vector<ExportColumn> UsersExportColumns(const std::string& user) {
    return {{kUsersHeader, datafile::DatsSection(user)}};
}

std::vector<ExportColumn> InternetExportColumns(const std::string& user) {
    return {{kInternetHeader, datafile::InternetSection(user)}};
}

std::vector<ExportColumn> ProcessExportColumns(const std::string& user,
                                               const std::vector<std::string>& programs) {
    std::vector<ExportColumn> columns;
    // Columns follow the order of `programs`; an empty list gives no columns.
    for (const auto& program : programs)
        columns.push_back({program + kProgramUnit, datafile::ProcessDaysSection(user, program)});
    return columns;
}

std::vector<ExportColumn> TrafficExportColumns(const std::string& user,
                                               const std::vector<const char*>& linkWords) {
    std::vector<ExportColumn> columns;
    for (const char* word : linkWords) {
        // Compared as string_view, so the text decides and not the pointer.
        const std::string name =
            std::string_view(word) == datafile::kModemWord ? kModemName : kLanName;
        // The last argument picks the section: true for received, false for sent. The headers must
        // keep the same pairing.
        columns.push_back({name + kReceivedHeader, datafile::TrafficSection(user, word, true)});
        columns.push_back({name + kSentHeader, datafile::TrafficSection(user, word, false)});
    }
    return columns;
}

std::string ExportCsv(ProfileStore& store, const std::vector<ExportColumn>& columns,
                      const std::optional<ExportMonth>& month, const BadKeySink& onBadKey) {
    std::vector<DayValues> values;
    // Stays sorted and without duplicates after each column; the row loop below depends on both.
    std::vector<int> days;
    for (const auto& column : columns) {
        values.push_back(ReadColumn(store, column.Section, month, onBadKey));
        // The union of the sorted days so far and the column's.
        std::vector<int> merged;
        merged.reserve(days.size() + values.back().size());
        auto in = values.back().begin();
        const auto end = values.back().end();
        // Merges two sorted lists in one pass: days {1, 3} and a column with {2, 3} give {1, 2,
        // 3}. A day found in both is stepped over in the column and added once.
        for (const int day : days) {
            for (; in != end && in->first < day; ++in)
                merged.push_back(in->first);
            if (in != end && in->first == day)
                ++in;
            merged.push_back(day);
        }
        for (; in != end; ++in)
            merged.push_back(in->first);
        days = std::move(merged);
    }
    std::string csv = kDateHeader;
    for (const auto& column : columns)
        csv += ',' + TextCell(column.Header);
    csv += '\n';
    // One read position per column. Every day of a column is also in `days`, in the same order, so
    // a position only moves forward and no value is skipped.
    std::vector<std::size_t> next(values.size(), 0);
    // 11 is the ten characters of a date and the line end; 4 per cell is an estimate, and the
    // string still grows if the values are longer.
    csv.reserve(csv.size() + days.size() * (11 + values.size() * 4));
    for (const int day : days) {
        AppendIsoDate(csv, Unpacked(day));
        for (std::size_t c = 0; c < values.size(); ++c) {
            // The comma is written even when the column lacks the day, which keeps later columns
            // in place. The cell then stays empty, so "no record" differs from a stored 0.
            csv += ',';
            const DayValues& column = values[c];
            if (next[c] < column.size() && column[next[c]].first == day)
                csv += std::to_string(column[next[c]++].second);
        }
        csv += '\n';
    }
    return csv;
}

std::string ExportFileName(const std::string& chartName, const std::optional<ExportMonth>& month) {
    std::string name = "taviro-" + chartName;
    // For March 2024 the name ends in "-2024-03.csv"; without a month nothing stands between the
    // chart's name and ".csv".
    if (month) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "-%04d-%02d", month->Year, month->Month);
        name += stamp;
    }
    return name + ".csv";
}

std::string ExportYearCsv(ProfileStore& store, const std::vector<ExportColumn>& columns, int year,
                          const BadKeySink& onBadKey) {
    std::vector<YearTotals> totals;
    std::vector<std::string> keys;
    // One totals entry per column, in column order, so the cells of each row line up with the
    // headers.
    for (const auto& column : columns)
        totals.push_back(ReadYearTotals(store, keys, column.Section, year, onBadKey));
    std::string csv = kMonthHeader;
    for (const auto& column : columns)
        csv += ',' + TextCell(column.Header);
    csv += '\n';
    // All twelve months get a row, with or without data, unlike ExportCsv(), which writes only
    // days some column has. The index starts at 0, hence the + 1 in the stamp.
    for (std::size_t month = 0; month < 12; ++month) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d", year, static_cast<int>(month + 1));
        csv += stamp;
        for (const YearTotals& column : totals) {
            csv += ',';
            // Tells a month without days, left empty, from one whose days add up to 0.
            if (column.HasDays[month])
                csv += std::to_string(column.Sum[month]);
        }
        csv += '\n';
    }
    return csv;
}

std::string YearExportFileName(const std::string& chartName, int year) {
    // The bare year keeps this name apart from a month's export of the same chart: "-2024.csv"
    // against "-2024-03.csv".
    return "taviro-" + chartName + '-' + std::to_string(year) + ".csv";
}
