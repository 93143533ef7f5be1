// Filling a month chart's bar series from a per-day section.
#include "charts/month_fill.h"

#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

struct Date {
    int Day = 0;
    int Month = 0;
    int Year = 0;
    bool operator==(const Date&) const = default;
};

std::optional<Date> ReadDate(const std::string& key) {
    Date d;
    if (!ParseDayKey(key, d.Day, d.Month, d.Year))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<std::string> NormalizeDayKey(const std::vector<std::string>& keys,
                                           std::size_t position) {
    if (position >= keys.size())
        return std::nullopt;
    const auto d = ReadDate(keys[position]);
    if (!d)
        return std::nullopt;
    LocalDateTime t;
    t.Day = d->Day;
    t.Month = d->Month;
    t.Year = d->Year;
    return DayKey(t);
}

std::int64_t FillMonthSeries(ProfileStore& store, std::vector<std::string>& keys,
                             MonthSeries& series, const std::string& section, int month, int year,
                             std::uint32_t colour, MonthStats* stats, const BadKeySink& onBadKey) {
    series.Clear();
    store.CurrentSection = section;
    store.ReadSectionKeys(keys);

    std::int64_t sum = 0;
    // The date of the key before the current one, plotted or not: a run of
    // keys naming one day is counted once, by its first key.
    std::optional<Date> previous;
    for (const std::string& key : keys) {
        const std::optional<Date> date = ReadDate(key);
        const std::optional<Date> before = previous;
        previous = date;
        if (!date) {
            if (onBadKey)
                onBadKey(key);
            continue;
        }
        if (date->Month != month || date->Year != year)
            continue;
        if (before && *before == *date)
            continue;

        const std::int32_t value = store.ReadInt(key, 0);
        if (stats) {
            if (value > stats->Record)
                stats->Record = value;
            const std::int32_t forMinimum = store.ReadInt(key, MonthStats::kMinimumStart);
            if (forMinimum < stats->Minimum)
                stats->Minimum = forMinimum;
        }
        series.Append(value, std::to_string(date->Day), colour);
        sum += value;
    }
    return sum;
}
