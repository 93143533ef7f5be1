// The CSV export of the month charts.
#include "charts/csv_export.h"

#include "charts/year_fill.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

constexpr const char* kDateHeader = "дата";
constexpr const char* kMonthHeader = "месяц";
constexpr const char* kUsersHeader = "за компьютером (мин)";
constexpr const char* kInternetHeader = "в интернете (мин)";
constexpr const char* kProgramUnit = " (мин)";
constexpr const char* kLanName = "сеть";
constexpr const char* kModemName = "интернет";
constexpr const char* kReceivedHeader = ": получено (Кб)";
constexpr const char* kSentHeader = ": отправлено (Кб)";

struct Day {
    int Year, Month, DayOfMonth;
    bool operator<(const Day& o) const {
        return std::tie(Year, Month, DayOfMonth) < std::tie(o.Year, o.Month, o.DayOfMonth);
    }
};

std::string IsoDate(const Day& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year, d.Month, d.DayOfMonth);
    return text;
}

// A header is text a spreadsheet must not take for a formula or split: a
// program's name can be anything its file was called.
std::string TextCell(const std::string& text) {
    std::string cell = text;
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string::npos)
        cell.insert(cell.begin(), '\'');
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The column's values by day: the first key naming each day counts.
std::map<Day, int> ReadColumn(ProfileStore& store, const std::string& section,
                              const std::optional<ExportMonth>& month, const BadKeySink& onBadKey) {
    std::vector<std::string> keys;
    store.CurrentSection = section;
    store.ReadSectionKeys(keys);
    std::map<Day, int> values;
    for (const auto& key : keys) {
        Day d{};
        if (!ParseDayKey(key, d.DayOfMonth, d.Month, d.Year)) {
            if (onBadKey)
                onBadKey(key);
            continue;
        }
        if (month && (d.Month != month->Month || d.Year != month->Year))
            continue;
        if (values.count(d) == 0) {
            store.CurrentSection = section;
            values[d] = store.ReadInt(key, 0);
        }
    }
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
    for (const auto& program : programs)
        columns.push_back({program + kProgramUnit, datafile::ProcessDaysSection(user, program)});
    return columns;
}

std::vector<ExportColumn> TrafficExportColumns(const std::string& user,
                                               const std::vector<const char*>& linkWords) {
    std::vector<ExportColumn> columns;
    for (const char* word : linkWords) {
        const std::string name =
            std::string_view(word) == datafile::kModemWord ? kModemName : kLanName;
        columns.push_back({name + kReceivedHeader, datafile::TrafficSection(user, word, true)});
        columns.push_back({name + kSentHeader, datafile::TrafficSection(user, word, false)});
    }
    return columns;
}

std::string ExportCsv(ProfileStore& store, const std::vector<ExportColumn>& columns,
                      const std::optional<ExportMonth>& month, const BadKeySink& onBadKey) {
    std::vector<std::map<Day, int>> values;
    std::set<Day> days;
    for (const auto& column : columns) {
        values.push_back(ReadColumn(store, column.Section, month, onBadKey));
        for (const auto& [day, value] : values.back())
            days.insert(day);
    }
    std::string csv = kDateHeader;
    for (const auto& column : columns)
        csv += ',' + TextCell(column.Header);
    csv += '\n';
    for (const Day& day : days) {
        csv += IsoDate(day);
        for (const auto& column : values) {
            csv += ',';
            if (auto found = column.find(day); found != column.end())
                csv += std::to_string(found->second);
        }
        csv += '\n';
    }
    return csv;
}

std::string ExportFileName(const std::string& chartName, const std::optional<ExportMonth>& month) {
    std::string name = "taviro-" + chartName;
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
    for (const auto& column : columns)
        totals.push_back(ReadYearTotals(store, keys, column.Section, year, onBadKey));
    std::string csv = kMonthHeader;
    for (const auto& column : columns)
        csv += ',' + TextCell(column.Header);
    csv += '\n';
    for (std::size_t month = 0; month < 12; ++month) {
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d", year, static_cast<int>(month + 1));
        csv += stamp;
        for (const YearTotals& column : totals) {
            csv += ',';
            if (column.HasDays[month])
                csv += std::to_string(column.Sum[month]);
        }
        csv += '\n';
    }
    return csv;
}

std::string YearExportFileName(const std::string& chartName, int year) {
    return "taviro-" + chartName + '-' + std::to_string(year) + ".csv";
}
