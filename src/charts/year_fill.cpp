// The twelve month totals of a per-day section.
#include "charts/year_fill.h"

#include "store/day_key.h"
#include "store/profile_store.h"
#include "store/store_section.h"

namespace {

// Indexed by month - 1, so the twelve entries must stay in calendar order.
const char* const kShortMonths[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                    "июл", "авг", "сен", "окт", "ноя", "дек"};

} // namespace

std::int64_t YearTotals::Total() const {
    std::int64_t total = 0;
    for (std::int64_t sum : Sum)
        total += sum;
    return total;
}

const char* ShortMonthName(int month) {
    return month >= 1 && month <= 12 ? kShortMonths[month - 1] : "";
}

YearTotals ReadYearTotals(ProfileStore& store, std::vector<std::string>& keys,
                          const std::string& section, int year, const BadKeySink& onBadKey) {
    YearTotals totals;
    StoreSection days = store.In(section);
    days.ReadSectionKeys(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        int day = 0, month = 0, keyYear = 0;
        // This comes before the year test because a key that does not parse has no year to
        // compare: it is reported whichever year is asked for.
        if (!ParseDayKey(keys[i], day, month, keyYear)) {
            if (onBadKey)
                onBadKey(keys[i]);
            continue;
        }
        if (keyYear != year)
            continue;
        // The month chart's rule: the key before decides, plotted or not.
        if (i > 0 && NormalizeDayKey(keys, i - 1) == NormalizeDayKey(keys, i))
            continue;
        const std::int32_t value = days.ReadInt(keys[i], 0);
        if (value > totals.Stats.Record)
            totals.Stats.Record = value;
        // Read again with another default: an entry that yields no number adds 0 to the sum but
        // gives 2000 here, which is not below the starting minimum and so cannot pass for a day of
        // 0. Stored days of 90 and 30 leave Record 90 and Minimum 30.
        const std::int32_t forMinimum = days.ReadInt(keys[i], MonthStats::kMinimumStart);
        if (forMinimum < totals.Stats.Minimum)
            totals.Stats.Minimum = forMinimum;
        totals.Sum[static_cast<std::size_t>(month - 1)] += value;
        // Set even when the value is 0, so a month with only zero days stays distinct from one
        // without keys.
        totals.HasDays[static_cast<std::size_t>(month - 1)] = true;
    }
    return totals;
}

std::int64_t FillYearSeries(ProfileStore& store, std::vector<std::string>& keys,
                            MonthSeries& series, const std::string& section, int year,
                            std::uint32_t colour, MonthStats* stats, const BadKeySink& onBadKey) {
    const YearTotals totals = ReadYearTotals(store, keys, section, year, onBadKey);
    series.Clear();
    for (int month = 1; month <= 12; ++month)
        series.Append(static_cast<double>(totals.Sum[static_cast<std::size_t>(month - 1)]),
                      ShortMonthName(month), colour, month);
    // Overwrites the caller's figures whole; nothing is merged with an earlier fill.
    if (stats)
        *stats = totals.Stats;
    return totals.Total();
}
