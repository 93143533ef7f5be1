// The minute's counting rule and its increments in the data file.
#include <gtest/gtest.h>

#include "accounting/minute_count.h"
#include "unit_accounting_fixture.h"

namespace {

// Checks first which sections a minute counts in, as a table of inputs and expected names, then
// that CountMinute raises today's counter in those sections of a real data file.
const std::string kAll = "все пользователи";

struct CountCase {
    const char* name;
    // In the order used below: selected user, that user's section, whether all users keep
    // counting, whether online, watched programs.
    MinuteInputs in;
    std::vector<std::string> expected;
};

TEST(MinuteSections, FollowTheActiveUserAndTheSettings) {
    const std::vector<std::string> procs{"notepad", "process"};
    // The vectors are compared whole, so the order of sections matters too. A named user also
    // counts towards all users, and programs count offline as well. For all users in another
    // letter case, the total keeps the spelling of kAll while the internet section follows the
    // selected one.
    const CountCase cases[] = {
        {"named user offline",
         {"гость", "Dats гость", false, false, {}},
         {"Dats гость", "Dats " + kAll}},
        {"named user online with watched programs",
         {"гость", "Dats гость", false, true, procs},
         {"Dats гость", "Dats " + kAll, "Dats гость internet", "Dats " + kAll + " internet",
          "гость notepad", "гость process"}},
        {"named user ignores the no-pause setting",
         {"гость", "Dats гость", true, false, procs},
         {"Dats гость", "Dats " + kAll, "гость notepad", "гость process"}},
        {"all users paused", {kAll, "Dats " + kAll, false, true, procs}, {}},
        {"all users kept counting, offline",
         {kAll, "Dats " + kAll, true, false, procs},
         {"Dats " + kAll}},
        {"all users kept counting, online: internet once, no programs",
         {kAll, "Dats " + kAll, true, true, procs},
         {"Dats " + kAll, "Dats " + kAll + " internet"}},
        {"all users in another letter case paused",
         {"ВСЕ ПОЛЬЗОВАТЕЛИ", "Dats ВСЕ ПОЛЬЗОВАТЕЛИ", false, true, procs},
         {}},
        {"all users in another letter case kept counting, once",
         {"Все Пользователи", "Dats Все Пользователи", true, true, procs},
         {"Dats " + kAll, "Dats Все Пользователи internet"}},
        {"no user selected", {"", "Dats ", true, true, procs}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinuteSections(c.in), c.expected) << c.name;
}

using CountMinuteTest = AccountingStoreTest;

TEST_F(CountMinuteTest, ReadsAndWritesEveryCounterUnderToday) {
    Seed("Dats гость", {{"01.01.2025", "41"}, {"31.12.2024", "7"}});
    Seed("Dats " + kAll, {{"01.01.2025", "abc"}});
    // Names the key to be raised, so the test does not depend on the real date.
    store.TodayKey = "01.01.2025";
    MinuteInputs in{"гость", "Dats гость", false, true, {"notepad"}};
    CountMinute(store, in);
    EXPECT_EQ(Read("Dats гость", "01.01.2025"), "42");
    EXPECT_EQ(Read("Dats гость", "31.12.2024"), "7");
    EXPECT_EQ(Read("Dats " + kAll, "01.01.2025"), "1"); // a non-number restarts at 1
    // This counter and the two after it had no key before, so they start from nothing and reach 1.
    EXPECT_EQ(Read("Dats гость internet", "01.01.2025"), "1");
    EXPECT_EQ(Read("Dats " + kAll + " internet", "01.01.2025"), "1");
    EXPECT_EQ(Read("гость notepad", "01.01.2025"), "1");

    // An edit of the file between two minutes is honoured by the next one.
    Seed("Dats гость", {{"01.01.2025", "100"}});
    // Gives 101 and not 43, which shows that no count is carried over from the first call.
    CountMinute(store, in);
    EXPECT_EQ(Read("Dats гость", "01.01.2025"), "101");
}

} // namespace
