// The figures of a data file as Prometheus gauges.
#include "metrics/usage_metrics.h"

#include <string_view>

#include "accounting/recorded_programs.h"
#include "accounting/users.h"
#include "charts/month_series.h"
#include "store/data_file.h"
#include "store/file_ops.h"
#include "store/profile_store.h"

namespace {

// The store counts minutes and kilobytes; Prometheus' base units are
// seconds and bytes, which its tools check names against.
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kBytesPerKilobyte = 1024;

struct DayAndMonth {
    std::int64_t Today = 0;
    std::int64_t Month = 0;
};

// Today's value is the first bar of today, as the chart's bar shows it; the
// month is the chart's total.
DayAndMonth ReadSection(ProfileStore& store, const std::string& section, const LocalDateTime& now,
                        const BadKeySink& onBadKey) {
    std::vector<std::string> keys;
    MonthSeries series;
    DayAndMonth figures;
    figures.Month =
        FillMonthSeries(store, keys, series, section, now.Month, now.Year, 0, nullptr, onBadKey);
    for (const MonthBar& bar : series.Bars())
        if (bar.Day == now.Day) {
            figures.Today = static_cast<std::int64_t>(bar.Value);
            break;
        }
    return figures;
}

// A pair of gauges, today's and the month's, filled together.
struct GaugePair {
    Gauge Today;
    Gauge Month;
    GaugePair(const std::string& base, const char* unit, const std::string& help) {
        Today.Name = base + "_today_" + unit;
        Today.Help = help + " за сегодня";
        Month.Name = base + "_month_" + unit;
        Month.Help = help + " за текущий месяц";
    }
    void Add(const GaugeSample& labels, const DayAndMonth& figures, std::int64_t scale) {
        GaugeSample sample = labels;
        sample.Value = figures.Today * scale;
        Today.Samples.push_back(sample);
        sample.Value = figures.Month * scale;
        Month.Samples.push_back(sample);
    }
    void MoveTo(std::vector<Gauge>& gauges) {
        gauges.push_back(std::move(Today));
        gauges.push_back(std::move(Month));
    }
};

const char* LinkLabel(const char* linkWord) {
    return std::string_view(linkWord) == datafile::kModemWord ? "modem" : "lan";
}

} // namespace

std::vector<Gauge> UsageGauges(ProfileStore& store, const LocalDateTime& today,
                               const BadKeySink& onBadKey) {
    std::vector<std::string> users;
    store.CurrentSection = datafile::kUsers;
    store.ReadSectionKeys(users);

    GaugePair user("taviro_user", "seconds", "Время за компьютером пользователя, секунды");
    GaugePair all("taviro_all_users", "seconds",
                  "Время за компьютером всех пользователей, секунды");
    GaugePair program("taviro_program", "seconds",
                      "Время работы отмеченной программы у пользователя, секунды");
    GaugePair online("taviro_online", "seconds", "Время в интернете пользователя, секунды");
    GaugePair allOnline("taviro_all_users_online", "seconds",
                        "Время в интернете всех пользователей, секунды");
    GaugePair received("taviro_received", "bytes", "Получено по каналу при пользователе, байты");
    GaugePair sent("taviro_sent", "bytes", "Отправлено по каналу при пользователе, байты");

    all.Add({}, ReadSection(store, datafile::DatsSection(datafile::kAllUsers), today, onBadKey),
            kSecondsPerMinute);
    allOnline.Add(
        {}, ReadSection(store, datafile::InternetSection(datafile::kAllUsers), today, onBadKey),
        kSecondsPerMinute);
    for (const std::string& name : users) {
        // The all-users entry has gauges of its own: a sum over the user
        // label must not count everyone twice.
        if (IsAllUsers(name))
            continue;
        const GaugeSample who{{{"user", name}}, 0};
        user.Add(who, ReadSection(store, datafile::DatsSection(name), today, onBadKey),
                 kSecondsPerMinute);
        online.Add(who, ReadSection(store, datafile::InternetSection(name), today, onBadKey),
                   kSecondsPerMinute);
        for (const std::string& process : RecordedPrograms(store, name))
            program.Add(
                {{{"user", name}, {"program", process}}, 0},
                ReadSection(store, datafile::ProcessDaysSection(name, process), today, onBadKey),
                kSecondsPerMinute);
        for (const char* word : {datafile::kLanWord, datafile::kModemWord}) {
            const GaugeSample link{{{"user", name}, {"link", LinkLabel(word)}}, 0};
            received.Add(
                link,
                ReadSection(store, datafile::TrafficSection(name, word, true), today, onBadKey),
                kBytesPerKilobyte);
            sent.Add(
                link,
                ReadSection(store, datafile::TrafficSection(name, word, false), today, onBadKey),
                kBytesPerKilobyte);
        }
    }
    std::vector<Gauge> gauges;
    for (GaugePair* pair : {&user, &all, &program, &online, &allOnline, &received, &sent})
        pair->MoveTo(gauges);
    return gauges;
}

std::optional<std::int64_t> DataFileChangeTime(const std::string& path) {
    fileops::FileIdentity id;
    if (fileops::Probe(path, id) != fileops::Status::Ok || !id.Regular)
        return std::nullopt;
    return id.WriteTimeNs / 1'000'000'000;
}

std::string UsageMetricsText(ProfileStore& store, const LocalDateTime& today,
                             std::optional<std::int64_t> fileChanged, const BadKeySink& onBadKey) {
    std::vector<Gauge> gauges = UsageGauges(store, today, onBadKey);
    if (fileChanged) {
        Gauge changed{"taviro_data_file_modified_timestamp_seconds",
                      "Время последнего изменения файла данных (секунды с 1970 года, UTC)",
                      {{{}, *fileChanged}}};
        gauges.push_back(std::move(changed));
    }
    return FormatGauges(gauges);
}
