// Filling a month chart's bar series from a per-day section of the data
// file: one bar per stored day of the chosen month, in key order; and
// showing the last fill again while the section has not changed, so that a
// redraw does not list years of days to find the same month.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "charts/month_series.h"

class ProfileStore;

/// The users chart's statistics over the plotted days of a month.
struct MonthStats {
    /// Largest value read with default 0; stays 0 for an empty month.
    std::int32_t Record = 0;
    /// Smallest value below the starting minimum, read with default 2000.
    std::int32_t Minimum = kMinimumStart;

    static constexpr std::int32_t kMinimumStart = 2000;
    /// The minimum as the label shows it: 0 while no day went below the start.
    std::int32_t ShownMinimum() const { return Minimum < kMinimumStart ? Minimum : 0; }
};

/// Called with a listed key that does not read as a date; the key is skipped.
using BadKeySink = std::function<void(const std::string& key)>;

/// The key at `position` of `keys` read as a date and written "dd.mm.yyyy";
/// nothing when the key does not read as a date or the position is outside.
std::optional<std::string> NormalizeDayKey(const std::vector<std::string>& keys,
                                           std::size_t position);

/// Replaces the bars of `series` with the days of month/year stored in
/// `section`, lists the section into `keys` (left holding the listing) and
/// returns the sum of the plotted values. Consecutive keys naming the same day
/// count once. A key that is no date is skipped and handed to `onBadKey`
/// (a key of digits in the "dd.mm.yyyy" form that names no real day, such as
/// 31.02.2024, only when its own month is filled).
/// With `stats`, the record and minimum of the plotted days are gathered.
/// The sum is 64-bit: a month of traffic kilobytes can pass the 32-bit range.
std::int64_t FillMonthSeries(ProfileStore& store, std::vector<std::string>& keys,
                             MonthSeries& series, const std::string& section, int month, int year,
                             std::uint32_t colour, MonthStats* stats = nullptr,
                             const BadKeySink& onBadKey = {});

/// The last fill of one bar series, with what it was made from.
struct MonthFillMemo {
    std::string Section;
    int Month = 0;
    int Year = 0;
    std::uint32_t Colour = 0;
    std::uint64_t Version = 0; ///< the section's version in the store; 0: none kept
    MonthSeries Series;
    std::int64_t Sum = 0;
    MonthStats Stats;
    std::vector<std::string> BadKeys;
};

/// FillMonthSeries that shows the memo's fill again, without listing the
/// section, while the section's version in the store, the month and the
/// colour are those the memo was made from; otherwise fills and keeps the
/// result in the memo. Either way `series`, the sum, `stats` (when given)
/// and the keys handed to `onBadKey` are what a fill gives now; `keys` is
/// left empty on a reuse.
std::int64_t FillMonthSeriesCached(MonthFillMemo& memo, ProfileStore& store,
                                   std::vector<std::string>& keys, MonthSeries& series,
                                   const std::string& section, int month, int year,
                                   std::uint32_t colour, MonthStats* stats = nullptr,
                                   const BadKeySink& onBadKey = {});
