// Filling a month chart's bar series from a per-day section.
#include "charts/month_fill.h"

#include "store/day_key.h"
#include "store/profile_store.h"
#include "store/store_section.h"

namespace {

struct Date {
    int Day = 0;
    int Month = 0;
    int Year = 0;
};

std::optional<Date> ReadDate(const std::string& key) {
    Date d;
    if (!ParseDayKey(key, d.Day, d.Month, d.Year))
        return std::nullopt;
    return d;
}

// "dd.mm.yyyy" in digits, the form every writer uses: its last seven
// characters are its month stamp.
bool UsualForm(const std::string& key) {
    if (key.size() != 10 || key[2] != '.' || key[5] != '.')
        return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (key[i] < '0' || key[i] > '9')
            return false;
    return true;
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
    StoreSection days = store.In(section);
    days.ReadSectionKeys(keys);

    const std::string stamp = MonthStamp(month, year);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        // Years of days lie outside the month: a key written the usual way
        // is passed over by its month stamp alone, without reading the date.
        if (UsualForm(key) && key.compare(3, 7, stamp) != 0)
            continue;
        const std::optional<Date> date = ReadDate(key);
        if (!date) {
            if (onBadKey)
                onBadKey(key);
            continue;
        }
        if (date->Month != month || date->Year != year)
            continue;
        // A run of keys naming one day counts once, by its first key: the
        // key before decides, whether or not it was plotted itself.
        if (i > 0 && NormalizeDayKey(keys, i - 1) == NormalizeDayKey(keys, i))
            continue;

        const std::int32_t value = days.ReadInt(key, 0);
        if (stats) {
            if (value > stats->Record)
                stats->Record = value;
            const std::int32_t forMinimum = days.ReadInt(key, MonthStats::kMinimumStart);
            if (forMinimum < stats->Minimum)
                stats->Minimum = forMinimum;
        }
        series.Append(value, std::to_string(date->Day), colour, date->Day);
        sum += value;
    }
    return sum;
}

std::int64_t FillMonthSeriesCached(MonthFillMemo& memo, ProfileStore& store,
                                   std::vector<std::string>& keys, MonthSeries& series,
                                   const std::string& section, int month, int year,
                                   std::uint32_t colour, MonthStats* stats,
                                   const BadKeySink& onBadKey) {
    // Taken before the fill: an edit that the fill's reads already see
    // gives the section a newer version, so the memo is not reused for it.
    const std::uint64_t version = store.SectionVersion(section);
    if (version != 0 && version == memo.Version && section == memo.Section && month == memo.Month &&
        year == memo.Year && colour == memo.Colour) {
        // A reuse leaves the current section where a fill leaves it.
        store.CurrentSection = section;
        keys.clear();
        series = memo.Series;
    } else {
        memo.Version = 0;
        memo.BadKeys.clear();
        memo.Stats = MonthStats{};
        memo.Sum =
            FillMonthSeries(store, keys, series, section, month, year, colour, &memo.Stats,
                            [&memo](const std::string& key) { memo.BadKeys.push_back(key); });
        memo.Series = series;
        memo.Section = section;
        memo.Month = month;
        memo.Year = year;
        memo.Colour = colour;
        memo.Version = version;
    }
    if (stats)
        *stats = memo.Stats;
    if (onBadKey)
        for (const std::string& key : memo.BadKeys)
            onBadKey(key);
    return memo.Sum;
}
