// The monthly traffic quota: billing months across month and year ends and
// short months, the usage of a billing month, and the notices given once per
// billing month.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "network/billing_month.h"
#include "network/traffic_quota.h"
#include "store/data_file.h"
#include "support/data_file_test.h"

namespace {

// Checks the quota from the bottom up: first the plain calendar functions with tables of days,
// then the usage summed from a data file, then the notices and their wording. The notice tests are
// sequences. Each CheckLinkQuota call may record in the file what it has announced, so the result
// of a call depends on the calls before it and the steps cannot be reordered. Usage grows only by
// what Day writes between the checks.
CalendarDay D(int day, int month, int year) {
    // The arguments come as day, month, year, the fields as year, month, day.
    return {year, month, day};
}

// Days are compared as their key text, so a failed check prints readable dates.
std::string Text(const CalendarDay& d) {
    return DayKeyOf(d);
}

TEST(BillingMonthOf, CountedFromTheBillingDayAcrossMonthAndYearEnds) {
    // The billing month that holds today runs from first to last, both days included.
    struct Case {
        CalendarDay today;
        int billingDay;
        CalendarDay first, last;
    };
    // The billing day is cut to the length of each month on its own. With day 31 in 2023,
    // February's billing day is the 28th and March's the 31st, so the month begun on 28 February
    // ends on 30 March. An out-of-range 45 counts as 31: on 10 June the 30th is still ahead, so
    // the month began on 31 May and ends on 29 June.
    const Case cases[] = {
        // A calendar month.
        {D(1, 3, 2024), 1, D(1, 3, 2024), D(31, 3, 2024)},
        {D(31, 12, 2024), 1, D(1, 12, 2024), D(31, 12, 2024)},
        // Before the billing day the month began in the previous one.
        {D(14, 3, 2024), 15, D(15, 2, 2024), D(14, 3, 2024)},
        {D(15, 3, 2024), 15, D(15, 3, 2024), D(14, 4, 2024)},
        // Across the year end, from either side.
        {D(31, 12, 2024), 20, D(20, 12, 2024), D(19, 1, 2025)},
        {D(5, 1, 2025), 20, D(20, 12, 2024), D(19, 1, 2025)},
        {D(19, 1, 2025), 20, D(20, 12, 2024), D(19, 1, 2025)},
        {D(20, 1, 2025), 20, D(20, 1, 2025), D(19, 2, 2025)},
        // Billing day 31: the last day of shorter months.
        {D(27, 2, 2023), 31, D(31, 1, 2023), D(27, 2, 2023)},
        {D(28, 2, 2023), 31, D(28, 2, 2023), D(30, 3, 2023)},
        {D(30, 3, 2023), 31, D(28, 2, 2023), D(30, 3, 2023)},
        {D(31, 3, 2023), 31, D(31, 3, 2023), D(29, 4, 2023)},
        {D(30, 4, 2023), 31, D(30, 4, 2023), D(30, 5, 2023)},
        {D(29, 2, 2024), 31, D(29, 2, 2024), D(30, 3, 2024)},
        {D(29, 2, 2024), 30, D(29, 2, 2024), D(29, 3, 2024)},
        {D(31, 12, 2023), 31, D(31, 12, 2023), D(30, 1, 2024)},
        // Out of range: the nearest billing day.
        {D(10, 6, 2024), 0, D(1, 6, 2024), D(30, 6, 2024)},
        {D(10, 6, 2024), 45, D(31, 5, 2024), D(29, 6, 2024)},
    };
    for (const auto& c : cases) {
        const BillingMonth month = BillingMonthOf(c.today, c.billingDay);
        EXPECT_EQ(Text(month.First), Text(c.first)) << Text(c.today) << " day " << c.billingDay;
        EXPECT_EQ(Text(month.Last), Text(c.last)) << Text(c.today) << " day " << c.billingDay;
    }
}

TEST(NextDay, AcrossMonthsYearsAndLeapDays) {
    // 1900 and 2000 are the century cases: divisible by 100 is no leap year, divisible by 400 is
    // one.
    const std::pair<CalendarDay, CalendarDay> rows[] = {
        {D(5, 3, 2024), D(6, 3, 2024)},  {D(31, 1, 2024), D(1, 2, 2024)},
        {D(28, 2, 2023), D(1, 3, 2023)}, {D(28, 2, 2024), D(29, 2, 2024)},
        {D(29, 2, 2024), D(1, 3, 2024)}, {D(31, 12, 2024), D(1, 1, 2025)},
        {D(28, 2, 1900), D(1, 3, 1900)}, {D(28, 2, 2000), D(29, 2, 2000)},
    };
    for (const auto& [day, next] : rows)
        EXPECT_EQ(Text(NextDay(day)), Text(next)) << Text(day);
}

// Both limits belong to the higher level: 900 of 1000 is already a warning, 1000 of 1000 is
// reached. In 10240 the 90 % mark is 9216, and 9215 is still below. A quota of 0 means none, so no
// usage gets past Below; negative usage counts as Below too.
TEST(QuotaLevelOf, NinetyAndOneHundredPerCent) {
    const struct {
        std::int64_t used, quota;
        QuotaLevel level;
    } rows[] = {
        {899, 1000, QuotaLevel::Below},    {900, 1000, QuotaLevel::Warning},
        {999, 1000, QuotaLevel::Warning},  {1000, 1000, QuotaLevel::Reached},
        {5000, 1000, QuotaLevel::Reached}, {-5, 1000, QuotaLevel::Below},
        {5000, 0, QuotaLevel::Below},      {9216, 10240, QuotaLevel::Warning},
        {9215, 10240, QuotaLevel::Below},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QuotaLevelOf(r.used, r.quota), r.level) << r.used << " of " << r.quota;
}

class QuotaTest : public DataFileTest {
protected:
    // Stores one day's traffic of a user on a link, in kilobytes, received and sent in sections of
    // their own. A second call for the same day replaces the first figures instead of adding to
    // them.
    void Day(const std::string& user, const char* link, const CalendarDay& day, int in, int out) {
        Write(datafile::TrafficSection(user, link, true), DayKeyOf(day), std::to_string(in));
        Write(datafile::TrafficSection(user, link, false), DayKeyOf(day), std::to_string(out));
    }
    // Puts the names in the user list; usage is summed over this list, so traffic of a name that
    // is not in it does not count.
    void Users(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Write("Users", name, "0");
    }
    // The data file as it lies on disk, to tell whether a check has written to it.
    std::string FileBytes() {
        std::ifstream in(store.DataFilePath, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static constexpr const char* kLan = datafile::kLanWord;
    static constexpr const char* kModem = datafile::kModemWord;
};

// Each day that counts fills a decimal place of its own, so a wrong sum shows which day was missed
// or wrongly taken in.
TEST_F(QuotaTest, UsageOfEveryNamedUserInsideTheBillingMonthAcrossAMonthEnd) {
    Users({"все пользователи", "гость", "мама"});
    Day("гость", kLan, D(14, 3, 2024), 1000, 1000); // the month before
    Day("гость", kLan, D(15, 3, 2024), 1, 2);
    Day("гость", kLan, D(31, 3, 2024), 10, 20);
    Day("мама", kLan, D(1, 4, 2024), 100, 200);
    Day("мама", kLan, D(14, 4, 2024), 1000, 2000);
    Day("мама", kLan, D(15, 4, 2024), 5000, 5000);            // the month after
    Day("мама", kModem, D(1, 4, 2024), 7000, 7000);           // the other link
    Day("все пользователи", kLan, D(1, 4, 2024), 9000, 9000); // not a person
    Day("удалённый", kLan, D(1, 4, 2024), 9000, 9000);        // no longer in the list
    // Gives 15 March to 14 April; the figures on 14 March and 15 April lie just outside.
    const BillingMonth month = BillingMonthOf(D(2, 4, 2024), 15);
    // Received and sent are added together: 1 + 2, 10 + 20, 100 + 200 and 1000 + 2000.
    EXPECT_EQ(BillingMonthUsageKb(store, kLan, month), 3 + 30 + 300 + 3000);
    EXPECT_EQ(BillingMonthUsageKb(store, kModem, month), 14000);
}

// 5 January and 25 December lie in the same billing month, 20 December to 19 January, so both must
// give 1 + 20 + 300 + 4000. The 500 + 500 and the 50000 are on the days just outside.
TEST_F(QuotaTest, UsageAcrossAYearEnd) {
    Users({"гость"});
    Day("гость", kModem, D(19, 12, 2024), 500, 500);
    Day("гость", kModem, D(20, 12, 2024), 1, 0);
    Day("гость", kModem, D(31, 12, 2024), 20, 0);
    Day("гость", kModem, D(1, 1, 2025), 300, 0);
    Day("гость", kModem, D(19, 1, 2025), 4000, 0);
    Day("гость", kModem, D(20, 1, 2025), 50000, 0);
    EXPECT_EQ(BillingMonthUsageKb(store, kModem, BillingMonthOf(D(5, 1, 2025), 20)), 4321);
    EXPECT_EQ(BillingMonthUsageKb(store, kModem, BillingMonthOf(D(25, 12, 2024), 20)), 4321);
}

TEST_F(QuotaTest, OffUntilSetAndThenEachLevelSaidOncePerBillingMonth) {
    Users({"гость"});
    Day("гость", kLan, D(2, 3, 2024), 900, 0);
    // Taken before the first check, to prove that a check without a quota writes nothing.
    const std::string before = FileBytes();
    EXPECT_FALSE(CheckLinkQuota(store, kLan, D(3, 3, 2024)).Enabled);
    EXPECT_EQ(FileBytes(), before) << "a file without a quota stays as it is";

    ASSERT_TRUE(WriteLinkQuota(store, kLan, {1, 1})); // 1 MB from the 1st
    EXPECT_EQ(ReadLinkQuota(store, kLan), (LinkQuota{1, 1}));
    // The quota of one link does not switch on the other.
    EXPECT_FALSE(ReadLinkQuota(store, kModem).Enabled());

    // 900 of 1024 KB is about 88 %, so there is nothing to say yet. Level tells where the usage
    // stands, Announce what is to be said now; Below in Announce means nothing.
    QuotaStatus status = CheckLinkQuota(store, kLan, D(3, 3, 2024));
    EXPECT_TRUE(status.Enabled);
    EXPECT_EQ(status.UsedKb, 900);
    EXPECT_EQ(status.QuotaKb, 1024);
    EXPECT_EQ(status.Level, QuotaLevel::Below);
    EXPECT_EQ(status.Announce, QuotaLevel::Below);

    Day("гость", kLan, D(3, 3, 2024), 30, 0); // 930 KB: over 90 %
    status = CheckLinkQuota(store, kLan, D(3, 3, 2024));
    EXPECT_EQ(status.Level, QuotaLevel::Warning);
    EXPECT_EQ(status.Announce, QuotaLevel::Warning);
    // The same day and usage again: the warning was recorded by the check before, so it is not
    // repeated.
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(3, 3, 2024)).Announce, QuotaLevel::Below);

    // 900 + 30 + 94 KB reach 1024 exactly.
    Day("гость", kLan, D(4, 3, 2024), 94, 0); // 1024 KB: the whole quota
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(4, 3, 2024)).Announce, QuotaLevel::Reached);
    // The last day of the same billing month, so the notice already given still holds.
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(31, 3, 2024)).Announce, QuotaLevel::Below);
    {
        // A restart does not say it again.
        ProfileStore again(store.DataFilePath);
        // A second store opened on the same file has only what is on disk, so the notice must have
        // been saved there. Level is still worked out from the usage; only Announce is silenced.
        EXPECT_EQ(CheckLinkQuota(again, kLan, D(31, 3, 2024)).Level, QuotaLevel::Reached);
        EXPECT_EQ(CheckLinkQuota(again, kLan, D(31, 3, 2024)).Announce, QuotaLevel::Below);
    }

    // The next billing month starts afresh.
    Day("гость", kLan, D(1, 4, 2024), 1000, 0);
    // Only April's 1000 KB count now, about 98 % of the quota, and March's notices no longer hold
    // any back.
    status = CheckLinkQuota(store, kLan, D(1, 4, 2024));
    EXPECT_EQ(Text(status.Month.First), "01.04.2024");
    EXPECT_EQ(status.UsedKb, 1000);
    EXPECT_EQ(status.Announce, QuotaLevel::Warning);

    // A new quota is a new start: its levels are said again.
    ASSERT_TRUE(WriteLinkQuota(store, kLan, {1, 1}));
    // Writing the values that are already set resets nothing, so the April warning stays said.
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(1, 4, 2024)).Announce, QuotaLevel::Below);
    ASSERT_TRUE(WriteLinkQuota(store, kLan, {2, 1}));
    // Against 2 MB the 1000 KB are under half, so there is nothing to announce.
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(1, 4, 2024)).Announce, QuotaLevel::Below);
    ASSERT_TRUE(WriteLinkQuota(store, kLan, {1, 1}));
    // Going back to 1 MB is a change again, so the warning already given in April comes a second
    // time.
    EXPECT_EQ(CheckLinkQuota(store, kLan, D(1, 4, 2024)).Announce, QuotaLevel::Warning);
    // The other link has a notice of its own.
    EXPECT_FALSE(CheckLinkQuota(store, kModem, D(1, 4, 2024)).Enabled);
}

TEST_F(QuotaTest, NoticesAcrossAYearEndAndHandEditedSettings) {
    Users({"гость"});
    // 1 MB, counted from the 20th: 31 December and 2 January share a billing month, and 20 January
    // opens the next.
    ASSERT_TRUE(WriteLinkQuota(store, kModem, {1, 20}));
    Day("гость", kModem, D(31, 12, 2024), 2000, 0);
    // Past both levels at once: the 90 % notice is never skipped, the 100 %
    // one follows at the next check.
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(31, 12, 2024)).Announce, QuotaLevel::Warning);
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(31, 12, 2024)).Announce, QuotaLevel::Reached);
    // The new year alone resets nothing; both notices were given within this billing month.
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(2, 1, 2025)).Announce, QuotaLevel::Below);
    Day("гость", kModem, D(20, 1, 2025), 2000, 0);
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(20, 1, 2025)).Announce, QuotaLevel::Warning);
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(20, 1, 2025)).Announce, QuotaLevel::Reached);

    // Values the program never writes read as no quota or the nearest day.
    for (const auto& [quota, day, want] :
         std::vector<std::tuple<const char*, const char*, LinkQuota>>{
             {"-5", "1", {0, 1}}, {"x", "0", {0, 1}}, {"10", "99", {10, 31}}}) {
        // Written past WriteLinkQuota, as an edit by hand would be. A negative or non-numeric
        // quota reads as 0, which is off; day 0 reads as 1 and day 99 as 31.
        Write("options", "quota lan", quota);
        Write("options", "quotaday lan", day);
        EXPECT_EQ(ReadLinkQuota(store, kLan), want) << quota << " / " << day;
    }
    Write("options", "quota modem", "1");
    Write("options", "quotanotice modem", "garbage");
    // A notice record that cannot be read counts as nothing said, so the warning comes again
    // although both levels were announced the day before.
    EXPECT_EQ(CheckLinkQuota(store, kModem, D(21, 1, 2025)).Announce, QuotaLevel::Warning);
}

// The texts are built from the status alone, so no data file is needed. 4718592 of 5242880 KB are
// 4,5 of 5,0 Гб, or 90 %. Past the quota the share goes on above 100: 6000000 KB show as 5,7 Гб
// and 114 %.
TEST(QuotaTexts, UsageAndNotices) {
    QuotaStatus status;
    status.Enabled = true;
    status.Month = {D(5, 3, 2024), D(4, 4, 2024)};
    status.UsedKb = 4718592; // 4,5 Гб
    status.QuotaKb = 5242880;
    EXPECT_EQ(QuotaUsageText(status), "с 5 марта по 4 апреля: 4,5 Гб из 5,0 Гб (90 %)");
    status.UsedKb = 6000000;
    EXPECT_EQ(QuotaUsageText(status), "с 5 марта по 4 апреля: 5,7 Гб из 5,0 Гб (114 %)");
    // A status that is not enabled gives no text, and neither does a notice for Below.
    EXPECT_EQ(QuotaUsageText(QuotaStatus{}), "");
    EXPECT_EQ(QuotaNoticeText(datafile::kLanWord, QuotaLevel::Warning),
              "сеть: израсходовано 90 % месячного лимита трафика");
    EXPECT_EQ(QuotaNoticeText(datafile::kModemWord, QuotaLevel::Reached),
              "интернет: месячный лимит трафика исчерпан");
    EXPECT_EQ(QuotaNoticeText(datafile::kModemWord, QuotaLevel::Below), "");
}

} // namespace
