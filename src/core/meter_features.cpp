// The meter's program history, chart export and traffic quota.
#include "core/meter.h"

#include "accounting/recorded_programs.h"
#include "store/data_file.h"

// Hands the meter's store to the helpers for program history, chart export and link quotas, adding
// only what the meter itself holds: the recordedPrograms_ object, the process chart's shown pair
// and the clock.
std::vector<std::string> Meter::RecordedPrograms(const std::string& user) {
    return recordedPrograms_.Of(Store, user);
}

// The process chart ignores the user argument, and linkWord matters only for traffic. With no
// process shown, the columns stay empty and ExportCsv still runs on them.
std::string Meter::ExportChartCsv(ExportChart chart, const std::string& user, const char* linkWord,
                                  const std::optional<ExportMonth>& month) {
    std::vector<ExportColumn> columns;
    switch (chart) {
    case ExportChart::Users:
        columns = UsersExportColumns(user);
        break;
    case ExportChart::Processes:
        // The pair the chart shows.
        if (!shownProcess_.empty())
            columns = ProcessExportColumns(shownUser_, {shownProcess_});
        break;
    case ExportChart::Internet:
        columns = InternetExportColumns(user);
        break;
    case ExportChart::Traffic:
        columns = TrafficExportColumns(user, {linkWord});
        break;
    }
    return ExportCsv(Store, columns, month);
}

LinkQuota Meter::ReadQuota(const char* linkWord) {
    return ReadLinkQuota(Store, linkWord);
}

bool Meter::WriteQuota(const char* linkWord, const LinkQuota& quota) {
    return WriteLinkQuota(Store, linkWord, quota);
}

QuotaStatus Meter::CheckQuota(const char* linkWord) {
    // Read once, so year, month and day belong to the same moment even around midnight.
    const LocalDateTime now = Clk.Now();
    return CheckLinkQuota(Store, linkWord, {now.Year, now.Month, now.Day});
}
