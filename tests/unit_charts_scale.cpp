// The value axis of the month charts: round numbers, and ranges that hold
// every bar with room above the tallest for its value, in whole steps.
#include <gtest/gtest.h>

#include <cmath>

#include "charts/value_scale.h"

namespace {

TEST(ValueScale, NiceNumbersAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double x;
        bool ceiling;
        double nice;
    } rows[] = {
        {1, true, 1},        {1.2, true, 2},   {4.9, true, 5},    {5.1, true, 10},
        {0.033, true, 0.05}, {443, true, 500}, {1.4, false, 1},   {2.9, false, 2},
        {6.9, false, 5},     {7, false, 10},   {125, false, 100}, {125000, false, 100000},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(NiceNumber(row.x, row.ceiling), row.nice) << row.x << " " << row.ceiling;
}

TEST(ValueScale, KnownMonthsGetTheirRanges) {
    const struct {
        double low, high, headroom;
        double min, max;
        int ticks;
    } rows[] = {
        {0, 443, 0.106, 0, 500, 6},     // a month of minutes
        {0, 0, 0.15, 0, 15, 4},         // an empty month or all zeros
        {0, 1, 0.15, 0, 2, 3},          // tiny values tick by one
        {0, 265489, 0.5, 0, 400000, 5}, // kilobytes, upright values
        {-20, 100, 0.1, -50, 150, 5},   // a negative value (file edited by hand)
    };
    for (const auto& row : rows) {
        const ValueScale s = FitValueScale(row.low, row.high, row.headroom, 5);
        EXPECT_DOUBLE_EQ(s.Min, row.min) << row.high;
        EXPECT_DOUBLE_EQ(s.Max, row.max) << row.high;
        EXPECT_EQ(s.Ticks, row.ticks) << row.high;
    }
}

// Whatever the values: the range holds them all with the asked headroom,
// the ticks run from end to end in whole steps of at least one.
TEST(ValueScale, EveryRangeHoldsItsBarsInWholeSteps) {
    const double highs[] = {0, 1, 2, 7, 59, 60, 99, 1439, 1440, 2000, 1023, 65536, 2147483647.0};
    const double headrooms[] = {0, 0.05, 0.2, 1, 3};
    for (double high : highs)
        for (double headroom : headrooms)
            for (double low : {0.0, -1.0, -high}) {
                const ValueScale s = FitValueScale(low, high, headroom, 5);
                const double span = std::max(high - low, 10.0);
                SCOPED_TRACE(testing::Message() << low << ".." << high << " +" << headroom);
                EXPECT_LE(s.Min, std::min(low, 0.0));
                EXPECT_GE(s.Max, high + (high > low ? (high - low) : span) * headroom - 1e-6);
                ASSERT_GE(s.Ticks, 2);
                EXPECT_LE(s.Ticks, 12);
                EXPECT_GE(s.Step(), 1 - 1e-9);
                EXPECT_NEAR(s.Tick(s.Ticks - 1), s.Max, 1e-6 * std::max(1.0, s.Max));
                EXPECT_DOUBLE_EQ(std::round(s.Step()), s.Step());
            }
}

} // namespace
