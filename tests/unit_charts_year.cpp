// A year at a glance: the month totals of a section, counted as the month
// chart counts its days, and the CSV of one row per month.
#include <gtest/gtest.h>

#include "charts/csv_export.h"
#include "charts/month_fill.h"
#include "charts/year_fill.h"
#include "support/data_file_test.h"

namespace {

class YearTest : public DataFileTest {};

// Each month's total is the month chart's total for that month.
TEST_F(YearTest, MonthTotalsEqualTheMonthChartsTotals) {
    const char* const days[][2] = {
        {"01.01.2024", "10"},  {"1.1.2024", "99"},   // one day twice in a row: first counts
        {"05.03.2024", "7"},   {"01.03.2023", "50"}, // another year
        {"05.3.2024", "3"},                          // the same day apart: the chart shows both
        {"31.02.2024", "8"},   {"x", "1"},           // no dates
        {"15.12.2024", "abc"},                       // no number: a day of 0
    };
    for (const auto& day : days)
        Write("Dats гость", day[0], day[1]);
    std::vector<std::string> keys, bad;
    const YearTotals totals = ReadYearTotals(store, keys, "Dats гость", 2024,
                                             [&](const std::string& key) { bad.push_back(key); });
    for (int month = 1; month <= 12; ++month) {
        MonthSeries series;
        std::vector<std::string> monthKeys;
        const std::int64_t chart =
            FillMonthSeries(store, monthKeys, series, "Dats гость", month, 2024, 0);
        EXPECT_EQ(totals.Sum[static_cast<std::size_t>(month - 1)], chart) << month;
        EXPECT_EQ(totals.HasDays[static_cast<std::size_t>(month - 1)], series.Count() > 0) << month;
    }
    EXPECT_EQ(totals.Total(), 20);
    EXPECT_EQ(bad, (std::vector<std::string>{"31.02.2024", "x"}));
}

TEST_F(YearTest, CsvHasTwelveRowsAndEmptyCellsForMonthsWithoutRecords) {
    Write("Dats гость lan trafficIN", "02.02.2024", "2048");
    Write("Dats гость lan trafficIN", "03.02.2024", "1");
    Write("Dats гость lan trafficOUT", "02.11.2024", "0");
    const std::string csv = ExportYearCsv(store, TrafficExportColumns("гость", {" lan"}), 2024);
    EXPECT_EQ(csv, "месяц,сеть: получено (Кб),сеть: отправлено (Кб)\n"
                   "2024-01,,\n2024-02,2049,\n2024-03,,\n2024-04,,\n2024-05,,\n2024-06,,\n"
                   "2024-07,,\n2024-08,,\n2024-09,,\n2024-10,,\n2024-11,,0\n2024-12,,\n");
    EXPECT_EQ(YearExportFileName("traffic", 2024), "taviro-traffic-2024.csv");
}

} // namespace
