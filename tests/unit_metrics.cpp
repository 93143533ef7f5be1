// The figures for Prometheus: the text format's escaping and layout, the
// gauges read from a data file, and the write into the collector's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "metrics/prometheus_text.h"
#include "metrics/textfile_folder.h"
#include "metrics/usage_metrics.h"
#include "store/data_file.h"
#include "support/data_file_test.h"
#include "support/temp_folder.h"

namespace {

// Each layer is tested apart. EscapeLabelValue and FormatGauges get literal input and are compared
// with exact text; UsageMetricsText reads sections that the fixture has written to a data file,
// and its lines are looked up one series at a time. WriteMetricsTextfile gets short made-up texts
// and a temporary folder, and the tests then look at what lies in that folder. The tests hand
// nothing on to one another, so they can run in any order.
TEST(PrometheusText, LabelValuesEscapeBackslashQuoteAndLineFeed) {
    // Tab and carriage return come out unchanged, and so does text outside ASCII. The mixed row
    // has all three escaped characters side by side, so an escape that is itself escaped a second
    // time would show.
    const struct {
        const char* Raw;
        const char* Escaped;
    } cases[] = {
        {"гость", "гость"},
        {R"(C:\Users\kid)", R"(C:\\Users\\kid)"},
        {R"(say "hi")", R"(say \"hi\")"},
        {"two\nlines", R"(two\nlines)"},
        {"\\\"\n", R"(\\\"\n)"},
        {"tab\tand\rreturn", "tab\tand\rreturn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLabelValue(c.Raw), c.Escaped) << c.Raw;
}

// Help text and label values follow different rules: both escape the backslash and the line feed,
// but the quote is escaped here in the label value.
TEST(PrometheusText, GaugesWithHelpTypeAndOneSamplePerLabelSet) {
    // Each sample is a list of label pairs followed by its value. The third sample repeats the
    // labels of the first, so 60 stays and 999 is dropped. A gauge without samples gives no line
    // at all, not even its help.
    const std::vector<Gauge> gauges = {
        {"taviro_a_seconds",
         "help with \\ and\nbreak",
         {{{{"user", "x\"y"}}, 60}, {{{"user", "z"}}, 0}, {{{"user", "x\"y"}}, 999}}},
        {"taviro_empty_seconds", "never shown", {}},
        {"taviro_b_bytes", "plain", {{{}, -5}}},
    };
    // The comparison is of the whole text, so order, blanks and the closing line feed count too. A
    // sample without labels is written without braces, as in "taviro_b_bytes -5".
    EXPECT_EQ(FormatGauges(gauges), "# HELP taviro_a_seconds help with \\\\ and\\nbreak\n"
                                    "# TYPE taviro_a_seconds gauge\n"
                                    "taviro_a_seconds{user=\"x\\\"y\"} 60\n"
                                    "taviro_a_seconds{user=\"z\"} 0\n"
                                    "# HELP taviro_b_bytes plain\n"
                                    "# TYPE taviro_b_bytes gauge\n"
                                    "taviro_b_bytes -5\n");
}

class UsageMetricsTest : public DataFileTest {
protected:
    // 15 March 2024; the month holds the 1st, the 15th and days of other months.
    LocalDateTime today{2024, 3, 15, 12, 0, 0};

    // Returns the value of one series, or "<absent>". The line feed before the name and the blank
    // after it keep a longer name from matching; a series on the very first line would not be
    // found, but the text opens with a comment line.
    std::string Line(const std::string& text, const std::string& series) {
        const std::size_t at = text.find('\n' + series + ' ');
        if (at == std::string::npos)
            return "<absent>";
        // Steps over the line feed, the series and the blank, so the value runs from here to the
        // end of the line.
        const std::size_t start = at + 1 + series.size() + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
};

// The file holds minutes and kilobytes, the gauges seconds and bytes: 30 minutes become 1800, 3 KB
// become 3072.
TEST_F(UsageMetricsTest, FiguresOfTodayAndTheMonthInBaseUnits) {
    Write("Users", datafile::kAllUsers, "0");
    Write("Users", "Иван \"Г\"", "1");
    Write("Users", "мама", "0");
    // The all-users entry has a section of its own, and its gauge comes from there: 50 minutes
    // give 3000, not the sum over the users.
    Write("Dats все пользователи", "15.03.2024", "50");
    // Counts for the month but not for today: 7 + 30 minutes are 37, or 2220 seconds.
    Write("Dats Иван \"Г\"", "01.03.2024", "7");
    Write("Dats Иван \"Г\"", "15.03.2024", "30");
    Write("Dats Иван \"Г\"", "15.3.2024", "500");   // the same day again: the first key counts
    Write("Dats Иван \"Г\"", "15.02.2024", "1000"); // another month
    Write("Dats Иван \"Г\"", "xx.03.2024", "9");    // no date
    Write("Dats Иван \"Г\" internet", "15.03.2024", "4");
    // A program takes two sections: this one lists its name, the next one, named after user and
    // program, holds its days. 12 minutes there give 720.
    Write("Иван \"Г\" process", "a\\b", "1");
    Write("Иван \"Г\" a\\b", "15.03.2024", "12");
    Write("Иван \"Г\" process", "unticked", "0"); // no days: no gauge
    // Yesterday's 2 KB enter the month only: 2 + 3 KB give 5120 bytes, while today stays at 3072.
    Write("Dats Иван \"Г\" lan trafficIN", "14.03.2024", "2");
    Write("Dats Иван \"Г\" lan trafficIN", "15.03.2024", "3");
    Write("Dats Иван \"Г\" modem trafficOUT", "15.03.2024", "1");

    // Collects the day keys that could not be read as dates, in the order they are reported.
    std::vector<std::string> badKeys;
    const std::string text = UsageMetricsText(
        store, today, 1700000000, [&](const std::string& key) { badKeys.push_back(key); });

    // The series are spelled as they stand in the output, with the label escapes already applied;
    // the C++ literal escapes them once more. A user without sections still gets gauges of 0,
    // while a program without days gets none.
    const struct {
        const char* Series;
        const char* Value;
    } expected[] = {
        {"taviro_user_today_seconds{user=\"Иван \\\"Г\\\"\"}", "1800"},
        {"taviro_user_month_seconds{user=\"Иван \\\"Г\\\"\"}", "2220"},
        {"taviro_user_today_seconds{user=\"мама\"}", "0"},
        {"taviro_all_users_today_seconds", "3000"},
        {"taviro_all_users_month_seconds", "3000"},
        {"taviro_online_today_seconds{user=\"Иван \\\"Г\\\"\"}", "240"},
        {"taviro_all_users_online_today_seconds", "0"},
        {"taviro_program_today_seconds{user=\"Иван \\\"Г\\\"\",program=\"a\\\\b\"}", "720"},
        {"taviro_program_today_seconds{user=\"Иван \\\"Г\\\"\",program=\"unticked\"}", "<absent>"},
        {"taviro_received_today_bytes{user=\"Иван \\\"Г\\\"\",link=\"lan\"}", "3072"},
        {"taviro_received_month_bytes{user=\"Иван \\\"Г\\\"\",link=\"lan\"}", "5120"},
        {"taviro_sent_today_bytes{user=\"Иван \\\"Г\\\"\",link=\"modem\"}", "1024"},
        {"taviro_received_today_bytes{user=\"мама\",link=\"modem\"}", "0"},
        {"taviro_data_file_modified_timestamp_seconds", "1700000000"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Line(text, e.Series), e.Value) << e.Series << "\n" << text;
    // The all-users entry is no user: summing the user label counts nobody twice.
    EXPECT_EQ(text.find("user=\"все пользователи\""), std::string::npos);
    // Exactly one report: the unreadable key is told once, and neither the repeated day nor the
    // day of another month is taken for a bad key.
    EXPECT_EQ(badKeys, std::vector<std::string>{"xx.03.2024"});
}

// Without a modification time that gauge is left out altogether instead of showing 0. The
// all-users gauge does show 0, so its series exists from the start.
TEST_F(UsageMetricsTest, AnEmptyFileGivesTheAllUsersFiguresOnly) {
    const std::string text = UsageMetricsText(store, today, std::nullopt);
    EXPECT_EQ(Line(text, "taviro_all_users_today_seconds"), "0");
    EXPECT_EQ(text.find("user="), std::string::npos);
    EXPECT_EQ(text.find("taviro_data_file_modified"), std::string::npos);
}

// Read in binary mode, so that line ends are compared as they were written. A file that cannot be
// opened reads as an empty string.
std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MetricsTextfile, ReplacesTheFileWholeAndLeavesNothingElse) {
    TempFolder folder;
    const std::filesystem::path file = folder.path / kMetricsFileName;
    ASSERT_TRUE(WriteMetricsTextfile(folder.path.string(), "first 1\n").Written);
    EXPECT_EQ(Content(file), "first 1\n");
    // A trailing separator names the same folder.
    ASSERT_TRUE(WriteMetricsTextfile(folder.path.string() + "/", "second 2\n").Written);
    EXPECT_EQ(Content(file), "second 2\n");
    // Counts whatever the two writes left in the folder; only the metrics file itself may be
    // there.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left";
#ifndef _WIN32
    // The collector runs under an account of its own.
    const auto perms = std::filesystem::status(file).permissions();
    // Tests the read bit for others, since an account that is neither the owner nor in the group
    // has only that one.
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
#endif
}

// The failure comes back in the outcome, and its text must hold the folder's path. An empty folder
// name is refused as well.
TEST(MetricsTextfile, AMissingFolderIsToldAndNotMade) {
    TempFolder folder;
    const std::string missing = (folder.path / "нет").string();
    const TextfileOutcome outcome = WriteMetricsTextfile(missing, "x 1\n");
    EXPECT_FALSE(outcome.Written);
    EXPECT_NE(outcome.Problem.find(missing), std::string::npos) << outcome.Problem;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "нет"));
    EXPECT_FALSE(WriteMetricsTextfile("", "x 1\n").Written);
}

TEST(MetricsTextfile, AFolderInThePlaceOfTheFileFailsAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // A directory under the file's own name makes putting the new file in place fail, which is the
    // late kind of failure, when a temporary file could already exist.
    std::filesystem::create_directory(folder.path / kMetricsFileName);
    EXPECT_FALSE(WriteMetricsTextfile(folder.path.string(), "x 1\n").Written);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path))
        ++entries;
    // The one entry is the directory made above.
    EXPECT_EQ(entries, 1);
}

} // namespace
