// The texts that explain a bar: the day's name, readable minutes and
// kilobytes, the tooltips and the click messages with their day.
#include <gtest/gtest.h>

#include <climits>

#include "charts/bar_texts.h"
#include "charts/chart_texts.h"

namespace {

TEST(ReadableKilobytes, WholeKilobytesThenOneDecimalOfTheLargestFittingUnit) {
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "0 Кб"},
        {1023, "1023 Кб"},
        {1024, "1,0 Мб"},
        {1536, "1,5 Мб"},
        {1075, "1,0 Мб"}, // 1.0498 Мб
        {1076, "1,1 Мб"}, // 1.0508 Мб
        {1048524, "1023,9 Мб"},
        {1048525, "1,0 Гб"}, // 1023.95 Мб would read 1024,0 Мб
        {1048576, "1,0 Гб"},
        {1572864, "1,5 Гб"},
        {INT_MAX, "2048,0 Гб"},
        {-1536, "-1,5 Мб"},
        {-5, "-5 Кб"},
    };
    for (const auto& [kb, text] : rows)
        EXPECT_EQ(ReadableKilobytes(kb), text) << kb;
}

TEST(DayName, DayGenitiveMonthAndYear) {
    EXPECT_EQ(DayName(5, 3, 2024), "5 марта 2024");
    EXPECT_EQ(DayName(1, 1, 2025), "1 января 2025");
    EXPECT_EQ(DayName(31, 12, 2002), "31 декабря 2002");
    EXPECT_EQ(DayName(5, 13, 2024), "05.13.2024");
    EXPECT_EQ(DayName(5, 0, 2024), "05.00.2024");
}

TEST(BarTexts, ToolTipsNameTheDayClickMessagesDoNot) {
    EXPECT_EQ(ReadableMinutes(125), "2 ч 5 мин");
    EXPECT_EQ(ReadableMinutes(59), "0 ч 59 мин");
    EXPECT_EQ(TimeBarToolTip(5, 3, 2024, 60), "5 марта 2024: 1 ч 0 мин");
    EXPECT_EQ(TrafficBarToolTip(29, 2, 2024, 1536, 300),
              "29 февраля 2024: получено 1,5 Мб, отправлено 300 Кб");
    // The click messages are the bar's value alone: the day is in the tooltip.
    EXPECT_EQ(UsersClickText(125), "Вы провели за компьютером 2 ч. 5 мин.");
    EXPECT_EQ(ProcessClickText("notepad", 130), "Процесс notepad работал 2 ч. 10 мин.");
    EXPECT_EQ(TrafficClickText(2047, 3072), "Вы получили 1 Мб и отослали 3 Мб");
}

} // namespace
