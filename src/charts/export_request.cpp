// The export of a chart from the command line.
#include "charts/export_request.h"

#include <charconv>

#include "accounting/recorded_programs.h"
#include "accounting/users.h"
#include "charts/chart_texts.h"
#include "store/data_file.h"
#include "store/profile_store.h"

namespace {

constexpr const char* kUnknownUser = "в данных нет пользователя: ";

struct ChartName {
    ExportChart Chart;
    const char* Name;
};
// Read in both directions, by ExportChartNamed and ExportChartName, so a new chart needs one row
// here. Without it the first gives nothing and the second an empty string.
constexpr ChartName kChartNames[] = {
    {ExportChart::Users, "users"},
    {ExportChart::Processes, "processes"},
    {ExportChart::Internet, "internet"},
    {ExportChart::Traffic, "traffic"},
};

bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12x" stops at the x and fails, and a number too large for
    // int comes back as an error. from_chars would accept a minus, so signs are refused
    // separately. `value` may have been changed even when the result is false.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
           text.front() != '-' && text.front() != '+';
}

// The user the window would start with: the last "Users" key holding 1.
std::string StoredActiveUser(ProfileStore& store, const std::vector<std::string>& users) {
    // The answer when no user holds 1. The loop has no early exit, so with several marked users
    // the last one in list order wins.
    std::string active = datafile::kAllUsers;
    for (const auto& user : users) {
        store.CurrentSection = datafile::kUsers;
        if (store.ReadInt(user, 0) == 1)
            active = user;
    }
    return active;
}

} // namespace

std::optional<ExportChart> ExportChartNamed(const std::string& name) {
    for (const auto& entry : kChartNames)
        if (name == entry.Name)
            return entry.Chart;
    return std::nullopt;
}

const char* ExportChartName(ExportChart chart) {
    for (const auto& entry : kChartNames)
        if (entry.Chart == chart)
            return entry.Name;
    return "";
}

bool ParseExportMonth(const std::string& text, std::optional<ExportMonth>& month) {
    if (text == "all") {
        month.reset();
        return true;
    }
    const std::size_t dot = text.find('.');
    // One or two characters before the dot and exactly four after it. "3.2024" has its dot at 1
    // and 6 - 1 - 1 = 4, so it passes; "03.24" leaves only 2 and fails. The test for a missing dot
    // comes first, as the sums below it need a real position.
    if (dot == std::string::npos || dot == 0 || dot > 2 || text.size() - dot - 1 != 4)
        return false;
    // Filled apart from `month`, which is assigned only after every test has passed.
    ExportMonth read;
    const std::string_view view(text);
    if (!ReadNumber(view.substr(0, dot), read.Month) ||
        !ReadNumber(view.substr(dot + 1), read.Year))
        return false;
    if (read.Month < 1 || read.Month > 12 || read.Year < 1)
        return false;
    month = read;
    return true;
}

std::vector<ExportColumn> ExportColumnsWithoutWindow(ProfileStore& store, ExportChart chart,
                                                     const std::string& user) {
    switch (chart) {
    case ExportChart::Users:
        return UsersExportColumns(user);
    case ExportChart::Processes:
        // Of the four charts only this one reads the store to find its columns; the others follow
        // from the user name alone.
        return ProcessExportColumns(user, RecordedPrograms(store, user));
    case ExportChart::Internet:
        return InternetExportColumns(user);
    case ExportChart::Traffic:
        return TrafficExportColumns(user, {datafile::kLanWord, datafile::kModemWord});
    }
    return {};
}

std::vector<ExportColumn> ShownExportColumns(ExportChart chart, const std::string& user,
                                             const std::string& shownProgram,
                                             const char* linkWord) {
    switch (chart) {
    case ExportChart::Users:
        return UsersExportColumns(user);
    case ExportChart::Processes:
        // Without this test an empty name would become a column with an empty header.
        if (shownProgram.empty())
            return {};
        return ProcessExportColumns(user, {shownProgram});
    case ExportChart::Internet:
        return InternetExportColumns(user);
    case ExportChart::Traffic:
        return TrafficExportColumns(user, {linkWord});
    }
    return {};
}

bool ResolveExportUser(ProfileStore& store, const std::string& requested, std::string& user,
                       std::string& error) {
    std::vector<std::string> users;
    // Moves the store's current section to the user list and leaves it there, so a caller has to
    // set its own section before reading further.
    store.CurrentSection = datafile::kUsers;
    store.ReadSectionKeys(users);
    if (requested.empty()) {
        // Needs no check against the list: the name is either one of its keys or the all-users
        // name.
        user = StoredActiveUser(store, users);
        return true;
    }
    // The all-users name is accepted without being looked up. Other names are matched without
    // regard to case.
    if (!IsAllUsers(requested) && FindEntryIgnoringCase(users, requested) < 0) {
        error = kUnknownUser + requested;
        return false;
    }
    // The name is passed on as it was typed, not in the spelling of the list.
    user = requested;
    return true;
}

ExportResult ExportFromCommandLine(ProfileStore& store, const ExportRequest& request) {
    ExportResult result;
    std::string user;
    // The message is written straight into the result, so returning here leaves Csv and Notices
    // empty.
    if (!ResolveExportUser(store, request.User, user, result.Error))
        return result;
    result.Csv = ExportCsv(
        store, ExportColumnsWithoutWindow(store, request.Chart, user), request.Month,
        [&result](const std::string& key) { result.Notices.push_back(BadDayKeyText(key)); });
    return result;
}
