// The month chart model: filling a month's bars from a per-day section, the
// users chart's record and minimum, the chart texts, and the data-file side
// of the date deletion commands.
#include <gtest/gtest.h>

#include <memory>

#include "accounting/users.h"
#include "charts/chart_texts.h"
#include "charts/day_deletion.h"
#include "charts/month_fill.h"
#include "charts/month_names.h"
#include "network/traffic_state.h"
#include "store/data_file.h"
#include "store/profile_store.h"
#include "support/temp_folder.h"

namespace {

// A data file in a fresh temporary folder, removed with the fixture.
class ChartsData : public ::testing::Test {
protected:
    // Latin-only INI text, so it needs no code-page conversion.
    ProfileStore& Load(const std::string& text) {
        // The file is rewritten and a new store opened on it, so one test can load several texts
        // in turn. The reference returned by an earlier call is dead after the next one, because
        // the old store is destroyed.
        WriteFile(path_, text);
        store_ = std::make_unique<ProfileStore>(path_);
        return *store_;
    }
    // Load must have run first, since the store is null until then. The call also moves
    // CurrentSection, so a test that reads values afterwards has to set the section again.
    std::vector<std::string> KeysOf(const std::string& section) {
        std::vector<std::string> keys;
        store_->CurrentSection = section;
        store_->ReadSectionKeys(keys);
        return keys;
    }

    // Declared before the path and the store: the path is built from it, and members are destroyed
    // in reverse order, so the folder outlives the store that uses a file in it.
    TempFolder dir_;
    std::string path_ = dir_ / "taviro.ini";
    std::unique_ptr<ProfileStore> store_;
    // Scratch list handed to the functions under test for the keys they read.
    std::vector<std::string> keys_;
};

// The bars as "label=value" pairs joined by blanks.
std::string BarsText(const MonthSeries& s) {
    std::string out;
    for (const auto& b : s.Bars()) {
        if (!out.empty())
            out += ' ';
        // The cast makes the value print as a whole number, without decimals, whatever numeric
        // type a bar keeps it in.
        out += b.Label + '=' + std::to_string(static_cast<long long>(b.Value));
    }
    return out;
}

// bars: "label=value" pairs in order; badKeys: the keys handed back as no dates.
struct FillCase {
    // This also becomes the end of the test's name, so it may hold letters, digits and underscores
    // only and must be unique in the table.
    const char* name;
    const char* section; // the body of [Dats guest]
    int month, year;
    const char* bars;
    std::int64_t sum;
    std::vector<std::string> badKeys;
};

// clang-format off
const FillCase kFillCases[] = {
    {"months_and_years_mixed",
     "01.03.2023=7\n28.02.2024=5\n1.2.2024=6\n01.03.2024=10\n02.03.2024=20\n01.04.2024=30\n"
     "05.03.2024=40\n",
     3, 2024, "1=10 2=20 5=40", 70, {}},
    {"other_year_same_month", "01.03.2023=7\n01.03.2024=10\n", 3, 2023, "1=7", 7, {}},
    {"same_day_consecutive_counted_once", "01.03.2024=10\n01.03.2024=99\n02.03.2024=1\n",
     3, 2024, "1=10 2=1", 11, {}},
    {"same_day_apart_two_bars", "01.03.2024=10\n02.03.2024=1\n01.03.2024=99\n",
     3, 2024, "1=10 2=1 1=10", 21, {}},
    {"same_day_spelt_two_ways", "5.3.2024=10\n05.03.2024=20\n", 3, 2024, "5=10", 10, {}},
    // The key before decides whether or not it was plotted itself.
    {"same_day_run_of_three", "01.03.2024=10\n01.03.2024=20\n01.03.2024=30\n",
     3, 2024, "1=10", 10, {}},
    {"non_numeric_values_read_as_zero", "01.03.2024=abc\n02.03.2024=\n03.03.2024=12ab\n",
     3, 2024, "1=0 2=0 3=0", 0, {}},
    {"malformed_keys_skipped", "01.03.2024=10\n2024-03-02=20\n32.03.2024=5\n03.03.2024=30\n",
     3, 2024, "1=10 3=30", 40, {"2024-03-02", "32.03.2024"}},
    {"empty_section", "", 3, 2024, "", 0, {}},
    // Traffic kilobytes of a busy month pass the 32-bit range.
    {"sum_beyond_32_bits", "01.03.2024=2000000000\n02.03.2024=2000000000\n",
     3, 2024, "1=2000000000 2=2000000000", 4000000000LL, {}},
};
// clang-format on

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class FillMonthSeriesTable : public ChartsData, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillMonthSeriesTable, PlotsTheMonthsDaysInKeyOrder) {
    const FillCase& c = GetParam();
    // The next section follows the body directly, so a body that is not empty must end in a line
    // break. That section holds a day of March 2024 worth 500, which would show up in the bars and
    // the sum if reading ran past [Dats guest].
    ProfileStore& store =
        Load(std::string("[Dats guest]\n") + c.section + "[Dats other]\n01.03.2024=500\n");
    MonthSeries series;
    // A leftover bar, which the fill has to clear before it adds its own.
    series.Append(1, "stale", 1);
    std::vector<std::string> bad;
    // The sum is kept in 64 bits because two days of 2000000000 already make 4000000000, more than
    // a 32-bit int holds. Keys that are no dates go to the callback; days of other months are
    // skipped without a report.
    const std::int64_t sum =
        FillMonthSeries(store, keys_, series, "Dats guest", c.month, c.year, 0x00FF00, nullptr,
                        [&](const std::string& k) { bad.push_back(k); });
    EXPECT_EQ(BarsText(series), c.bars);
    EXPECT_EQ(sum, c.sum);
    EXPECT_EQ(bad, c.badKeys);
    for (const auto& b : series.Bars()) {
        EXPECT_EQ(b.Colour, 0x00FF00u);
        // The label is the day without a leading zero, so "01.03.2024" gives 1.
        EXPECT_EQ(std::to_string(b.Day), b.Label) << "a bar knows its day";
    }
    // The fill leaves the store pointing at the section it read, and later reads or writes through
    // CurrentSection go there.
    EXPECT_EQ(store.CurrentSection, "Dats guest");
}

INSTANTIATE_TEST_SUITE_P(Sections, FillMonthSeriesTable, ::testing::ValuesIn(kFillCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ChartsData, RecordAndMinimumOverThePlottedDays) {
    struct Row {
        const char* body;
        std::int32_t record, minimum;
    } rows[] = {
        {"01.03.2024=30\n02.03.2024=0\n03.03.2024=90\n", 90, 0},
        {"01.03.2024=30\n02.03.2024=45\n", 45, 30},
        // Non-numeric and 2000 or more never become the minimum; no days: zeros.
        {"01.03.2024=x\n02.03.2024=2500\n", 2500, 0},
        {"01.04.2024=5\n", 0, 0},
    };
    for (const Row& r : rows) {
        ProfileStore& store = Load(std::string("[Dats guest]\n") + r.body);
        // Series and statistics are new for each row, otherwise the record of 90 from the first
        // row would carry over into the second.
        MonthSeries series;
        MonthStats stats;
        FillMonthSeries(store, keys_, series, "Dats guest", 3, 2024, 255, &stats);
        EXPECT_EQ(stats.Record, r.record) << r.body;
        // A real 0 is a valid minimum, as in the first row. When no day qualifies, 0 is shown as
        // well, so the two cases look alike to the caller.
        EXPECT_EQ(stats.ShownMinimum(), r.minimum) << r.body;
    }
}

TEST(NormalizeDayKey, WritesTheDateInTheDayKeyForm) {
    const std::vector<std::string> keys = {"5.3.2006", "nonsense"};
    EXPECT_EQ(NormalizeDayKey(keys, 0), "05.03.2006");
    EXPECT_EQ(NormalizeDayKey(keys, 1), std::nullopt);
    // Position 2 is past the end of the two keys and gives no date, just as an unreadable key
    // does.
    EXPECT_EQ(NormalizeDayKey(keys, 2), std::nullopt);
}

TEST(ChartTexts, SplitAndTotals) {
    EXPECT_EQ(SplitMinutes(125), (HoursMinutes{2, 5}));
    EXPECT_EQ(SplitMinutes(60), (HoursMinutes{1, 0}));
    // The quotient is rounded toward zero, so -5 minutes is 0 hours and -5 minutes, not -1 hour
    // and 55.
    EXPECT_EQ(SplitMinutes(-5), (HoursMinutes{0, -5}));
    EXPECT_EQ(TimeTotalsText(125), "всего 2 ч 5 мин");
    EXPECT_EQ(TimeTotalsText(120), "всего 2 ч 0 мин");
    EXPECT_EQ(TimeTotalsText(0), "всего 0 ч 0 мин");
    EXPECT_EQ(RecordText(90), "Рекорд: 90");
    EXPECT_EQ(MinimumText(0), "Минимум: 0");
}

TEST(ChartTexts, ClickMessages) {
    EXPECT_EQ(UsersClickText(59), "Вы провели за компьютером 0 ч. 59 мин.");
    EXPECT_EQ(UsersClickText(60), "Вы провели за компьютером 1 ч. 0 мин.");
    EXPECT_EQ(ProcessClickText("notepad", 130), "Процесс notepad работал 2 ч. 10 мин.");
    EXPECT_EQ(InternetClickText(45), "Вы находились в интернете 0 ч. 45 мин.");
    // Cyrillic М in the click message.
    EXPECT_EQ(TrafficClickText(2047, 3072), "Вы получили 1 Мб и отослали 3 Мб");
    // Latin M in the totals.
    EXPECT_EQ(TrafficTotalsText(1023, 1024), "всего получено/отправлено 0 Mб / 1 Mб");
    // 4000000000 / 1024 = 3906250: the kilobytes must pass through in 64 bits. A negative total
    // keeps its sign.
    EXPECT_EQ(TrafficTotalsText(-2048, 4000000000LL),
              "всего получено/отправлено -2 Mб / 3906250 Mб");
}

TEST(DeletionMonth, ComparesMonthAndTwoDigitYear) {
    EXPECT_TRUE(InDeletionMonth(3, 2024, 3, 2024));
    EXPECT_FALSE(InDeletionMonth(3, 2023, 3, 2024));
    EXPECT_FALSE(InDeletionMonth(4, 2024, 3, 2024));
    // Years are compared by their last two digits, so 1924 and 2024 both count as 24, whereas 2023
    // and 2024 above differ.
    EXPECT_TRUE(InDeletionMonth(3, 1924, 3, 2024));
}

TEST(DeletionGuard, AllUsersEntryWhateverTheCase) {
    EXPECT_TRUE(IsAllUsers("все пользователи"));
    EXPECT_TRUE(IsAllUsers("Все Пользователи"));
    EXPECT_FALSE(IsAllUsers("guest"));
    // The blank at the end is not trimmed, which makes this another name.
    EXPECT_FALSE(IsAllUsers("все пользователи "));
}

TEST_F(ChartsData, RemoveMonthDaysKeepsOtherMonthsAndBadKeys) {
    // The two days of March 2024 stand apart, with another year and an unreadable key between
    // them, so removing the first must not make the walk lose its place before the second.
    ProfileStore& store =
        Load("[Dats guest]\n01.03.2024=1\n15.03.2023=2\nbad=3\n02.03.2024=4\n01.04.2024=5\n"
             "[Dats x]\n01.03.2024=6\n");
    std::vector<std::string> bad;
    // A key that is no date cannot be placed in a month, so it is reported and kept. The same day
    // under [Dats x] is outside the named section.
    RemoveMonthDays(store, keys_, "Dats guest", 3, 2024,
                    [&](const std::string& k) { bad.push_back(k); });
    EXPECT_EQ(KeysOf("Dats guest"), (std::vector<std::string>{"15.03.2023", "bad", "01.04.2024"}));
    EXPECT_EQ(KeysOf("Dats x"), (std::vector<std::string>{"01.03.2024"}));
    EXPECT_EQ(bad, (std::vector<std::string>{"bad"}));
}

TEST_F(ChartsData, EraseAllProcessDaysKeepsTheProcessList) {
    ProfileStore& store = Load("[guest process]\nnotepad=1\ncalc=0\nprocess=1\n"
                               "[guest notepad]\n01.03.2024=5\n"
                               "[guest calc]\n02.03.2024=6\n"
                               "[guest mc]\n03.03.2024=7\n"
                               "[guest type process]\nmc=0\n");
    // The day keys of a process named "process" share the process list's section.
    store.CurrentSection = "guest process";
    // A date key now stands among the program names, so the erasure cannot simply delete the whole
    // section; it has to tell days from names.
    ASSERT_TRUE(store.WriteInt("04.03.2024", 8));
    // The programs come from the keys of "guest process", whatever their value: "calc" is at 0 and
    // loses its days too. "mc" is not a key there, so its section stays.
    EraseAllProcessDays(store, keys_, "guest");
    EXPECT_TRUE(KeysOf("guest notepad").empty());
    EXPECT_TRUE(KeysOf("guest calc").empty());
    EXPECT_EQ(KeysOf("guest mc"), (std::vector<std::string>{"03.03.2024"}));
    EXPECT_EQ(KeysOf("guest process"), (std::vector<std::string>{"notepad", "calc", "process"}));
    EXPECT_EQ(KeysOf("guest type process"), (std::vector<std::string>{"mc"}));
    // KeysOf moved the current section, so it is set back before the value is read.
    store.CurrentSection = "guest process";
    EXPECT_EQ(store.ReadInt("notepad", -1), 1);
}

TEST(TrafficStateChanges, RestartAndClear) {
    LinkState link;
    link.CurrentKbIn = 500;
    link.CurrentKbOut = 600;
    link.BaselineKbIn = 100;
    link.BaselineKbOut = 200;
    link.DayTotalAtBaselineIn = 7;
    link.DayTotalAtBaselineOut = 8;

    // A copy, so that both functions start from the same figures.
    LinkState cleared = link;
    // Clearing zeroes the day totals and leaves the baselines, so traffic since the baseline, 500
    // - 100 = 400 incoming, still stands.
    ClearDayTotals(cleared);
    EXPECT_EQ(cleared.DayTotalAtBaselineIn, 0);
    EXPECT_EQ(cleared.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(cleared.BaselineKbIn, 100);
    EXPECT_EQ(cleared.BaselineKbOut, 200);

    // Restarting also moves the baselines up to the current counters, 100 to 500 and 200 to 600,
    // so the difference starts again from zero. The current counters are not touched.
    RestartTodayCount(link);
    EXPECT_EQ(link.DayTotalAtBaselineIn, 0);
    EXPECT_EQ(link.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(link.BaselineKbIn, 500);
    EXPECT_EQ(link.BaselineKbOut, 600);
    EXPECT_EQ(link.CurrentKbIn, 500);
}

// The month labels' names: nominative, capitalised, every month; nothing for
// a number that is no month.
TEST(RussianMonthNames, EveryMonthAndNothingElse) {
    const std::pair<int, std::string> rows[] = {
        {1, "Январь"},  {2, "Февраль"},  {3, "Март"},   {4, "Апрель"},   {5, "Май"},
        {6, "Июнь"},    {7, "Июль"},     {8, "Август"}, {9, "Сентябрь"}, {10, "Октябрь"},
        {11, "Ноябрь"}, {12, "Декабрь"}, {0, ""},       {13, ""},        {-1, ""},
    };
    for (const auto& [month, name] : rows)
        EXPECT_EQ(RussianMonthName(month), name) << month;
}

} // namespace
