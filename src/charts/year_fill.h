// A year at a glance: the twelve month totals of a per-day section, each
// summed from the day keys exactly as the month chart reads them, as bars
// of a chart and as rows of an export.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/month_fill.h"
#include "charts/month_series.h"

class ProfileStore;

/// The month totals of one year of a section.
struct YearTotals {
    std::array<std::int64_t, 12> Sum{}; ///< [0] January
    std::array<bool, 12> HasDays{};     ///< a month with at least one day on record
    MonthStats Stats;                   ///< over the days of the whole year
    std::int64_t Total() const;
};

/// Lists `section` into `keys` (left holding the listing) and sums its days
/// of `year` by month. A day counts as the month chart counts it: a run of
/// keys naming one day counts once, by its first key; a value that is no
/// whole number counts 0. Keys that are no dates go to `onBadKey`.
YearTotals ReadYearTotals(ProfileStore& store, std::vector<std::string>& keys,
                          const std::string& section, int year, const BadKeySink& onBadKey = {});

/// Replaces the bars of `series` with twelve, one per month of `year` (empty
/// months 0), labelled "янв" … "дек"; each bar's Day is its month, 1..12.
/// Returns the year's total; `stats`, when given, gets the days' record and
/// minimum of the year.
std::int64_t FillYearSeries(ProfileStore& store, std::vector<std::string>& keys,
                            MonthSeries& series, const std::string& section, int year,
                            std::uint32_t colour, MonthStats* stats = nullptr,
                            const BadKeySink& onBadKey = {});

/// The short name a year bar is labelled with: 3 gives "мар"; "" outside 1..12.
const char* ShortMonthName(int month);
