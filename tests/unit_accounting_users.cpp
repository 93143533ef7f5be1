// The user list in the data file: restore, store, delete, and the switch
// by typical process.
#include <gtest/gtest.h>

#include "accounting/storable_name.h"
#include "accounting/users.h"
#include "unit_accounting_fixture.h"

namespace {

// This name is both a key in the Users section and part of section names such as "Dats все
// пользователи".
const std::string kAll = "все пользователи";

using UsersStoreTest = AccountingStoreTest;

TEST_F(UsersStoreTest, FirstRunWritesTheAllUsersEntry) {
    // With no users stored, restoring also writes: the entry is created with the value 1 and
    // selected at position 0.
    UserList list = RestoreUsers(store);
    EXPECT_EQ(list.Entries, std::vector<std::string>{kAll});
    EXPECT_EQ(list.Selected, 0);
    EXPECT_EQ(Read("Users", kAll), "1");
}

TEST_F(UsersStoreTest, RestoreKeepsFileOrderAndTheLastActiveWins) {
    // "A" at 1 and "Гость" at 3 both hold "1", and the later one is selected. "2" and "x" do not
    // count as active, though their entries are still listed.
    Seed("Users", {{kAll, "0"}, {"A", "1"}, {"B", "2"}, {"Гость", "1"}, {"C", "x"}});
    UserList list = RestoreUsers(store);
    EXPECT_EQ(list.Entries, (std::vector<std::string>{kAll, "A", "B", "Гость", "C"}));
    EXPECT_EQ(list.Selected, 3);

    Seed("Users", {{"A", "0"}, {"Гость", "0"}});
    // Users exist but none holds 1, so nothing is selected; the fallback to the first entry is for
    // an empty list.
    EXPECT_EQ(RestoreUsers(store).Selected, -1);
}

TEST_F(UsersStoreTest, StoringTheActiveUserLeavesOneKeyAtOne) {
    Seed("Users", {{kAll, "1"}, {"Ivan", "0"}, {"Гость", "1"}});
    // The key is found whatever its case and set to 1, and the other keys are set to 0, so a file
    // with two active users is put right by the next store.
    StoreActiveUser(store, "ГОСТЬ");
    EXPECT_EQ(Read("Users", kAll), "0");
    EXPECT_EQ(Read("Users", "Ivan"), "0");
    EXPECT_EQ(Read("Users", "гость"), "1");
    EXPECT_EQ(Keys("Users").size(), 3u); // the other spelling replaced the value

    // An empty name clears the active mark and must not add a key with no name.
    StoreActiveUser(store, "");
    EXPECT_EQ(Keys("Users"), (std::vector<std::string>{kAll, "Ivan", "Гость"}));
    EXPECT_EQ(Read("Users", "Гость"), "0");
}

TEST(FindEntryIgnoringCase, FirstEqualEntryWins) {
    const std::vector<std::string> entries{kAll, "Ivan", "ivan", "Гость"};
    // "Ivan" at 1 and "ivan" at 2 are equal once case is ignored. The first wins even when the
    // second is the exact spelling, as the next check shows.
    EXPECT_EQ(FindEntryIgnoringCase(entries, "IVAN"), 1);
    EXPECT_EQ(FindEntryIgnoringCase(entries, "ivan"), 1);
    EXPECT_EQ(FindEntryIgnoringCase(entries, "гОСТЬ"), 3);
    EXPECT_EQ(FindEntryIgnoringCase(entries, "ВСЕ ПОЛЬЗОВАТЕЛИ"), 0);
    EXPECT_EQ(FindEntryIgnoringCase(entries, "n/a"), -1);
    EXPECT_EQ(FindEntryIgnoringCase(entries, "Iva"), -1);
}

TEST_F(UsersStoreTest, DeletionSubtractsTheUsersMinutesDayByDay) {
    Seed("Users", {{kAll, "0"}, {"A", "1"}, {"B", "0"}});
    Seed("Dats A", {{"01.03.2024", "10"}, {"02.03.2024", "20"}, {"03.03.2024", "4"}});
    Seed("Dats " + kAll, {{"01.03.2024", "30"}, {"02.03.2024", "25"}, {"04.03.2024", "9"}});
    Seed("Dats A internet", {{"01.03.2024", "3"}});
    Seed("Dats A lan trafficIN", {{"01.03.2024", "100"}});
    Seed("Dats A lan trafficOUT", {{"01.03.2024", "50"}});
    Seed("Dats A modem trafficIN", {{"01.03.2024", "70"}});
    Seed("A process", {{"notepad", "1"}});
    Seed("A notepad", {{"01.03.2024", "5"}});

    // The flag picks the link whose traffic sections are deleted with the user: false for lan,
    // true for modem. The user's minutes are also taken out of the all-users days: 30 - 10 = 20
    // and 25 - 20 = 5. A day missing there counts as 0, so 0 - 4 = -4, and a day the user lacks
    // keeps its 9.
    DeleteUserData(store, "A", false);

    EXPECT_EQ(Read("Dats " + kAll, "01.03.2024"), "20");
    EXPECT_EQ(Read("Dats " + kAll, "02.03.2024"), "5");
    EXPECT_EQ(Read("Dats " + kAll, "03.03.2024"), "-4"); // missing day goes negative
    EXPECT_EQ(Read("Dats " + kAll, "04.03.2024"), "9");
    EXPECT_EQ(Keys("Users"), (std::vector<std::string>{kAll, "B"}));
    for (const char* gone :
         {"Dats A", "Dats A internet", "Dats A lan trafficIN", "Dats A lan trafficOUT"})
        EXPECT_TRUE(Keys(gone).empty()) << gone;
    // The other link, the watched set and the program minutes stay.
    EXPECT_EQ(Read("Dats A modem trafficIN", "01.03.2024"), "70");
    EXPECT_EQ(Read("A process", "notepad"), "1");
    EXPECT_EQ(Read("A notepad", "01.03.2024"), "5");
}

TEST_F(UsersStoreTest, DeletionOfTheModemLinkAndOfAUserWithoutDays) {
    Seed("Users", {{kAll, "0"}, {"B", "1"}});
    Seed("Dats B modem trafficIN", {{"01.03.2024", "70"}});
    Seed("Dats B modem trafficOUT", {{"01.03.2024", "7"}});
    Seed("Dats B lan trafficIN", {{"01.03.2024", "100"}});
    // Subtracting B's -5 from the largest 32-bit value would pass the range, so the result has to
    // stop at 2147483647.
    Seed("Dats " + kAll, {{"01.03.2024", "2147483647"}});
    Seed("Dats B", {{"01.03.2024", "-5"}});

    // The lower-case name must still reach the sections and the key of "B".
    DeleteUserData(store, "b", true);

    EXPECT_TRUE(Keys("Dats B modem trafficIN").empty());
    EXPECT_TRUE(Keys("Dats B modem trafficOUT").empty());
    EXPECT_EQ(Read("Dats B lan trafficIN", "01.03.2024"), "100");
    EXPECT_EQ(Read("Dats " + kAll, "01.03.2024"), "2147483647"); // clamped, not wrapped
    EXPECT_EQ(Keys("Users"), std::vector<std::string>{kAll});

    // A user without a day section has nothing to subtract and must still leave the list.
    Seed("Users", {{"C", "0"}});
    DeleteUserData(store, "C", true);
    EXPECT_EQ(Keys("Users"), std::vector<std::string>{kAll});
}

TEST_F(UsersStoreTest, TypicalProcessSwitchesInListOrder) {
    const std::vector<std::string> entries{kAll, "A", "B"};
    Seed("A type process", {{"notepad", "0"}});
    Seed("B type process", {{"calc", "0"}, {"notepad", "0"}});
    Seed(kAll + " type process", {{"mc", "0"}});

    struct Row {
        const char* name;
        std::vector<std::string> processes;
        std::string active;
        std::vector<std::pair<int, std::string>> switches;
    };
    // Running processes are taken in order, and for each the entries are tried in order; a switch
    // counts as the active user for the next step. With "A" active, "notepad" skips A and switches
    // to B at 2, then "mc" switches to entry 0. Entry already active gives no switch, as "calc"
    // with B shows.
    const Row rows[] = {
        {"two users list it: the later one wins",
         {"bash", "notepad"},
         kAll,
         {{1, "notepad"}, {2, "notepad"}}},
        {"already active", {"calc"}, "B", {}},
        {"later process beats earlier", {"notepad", "mc"}, "A", {{2, "notepad"}, {0, "mc"}}},
        {"letter case must match", {"Notepad", "CALC"}, kAll, {}},
        {"no running process", {}, kAll, {}},
    };
    for (const auto& r : rows) {
        std::vector<std::pair<int, std::string>> got;
        for (const auto& s : TypicalSwitches(store, r.processes, entries, r.active))
            got.emplace_back(s.Entry, s.Process);
        EXPECT_EQ(got, r.switches) << r.name;
    }
}

TEST(StorableName, RefusesWhatTheLayoutCannotHold) {
    // A semicolon or an opening bracket is harmless inside a name; it matters at the start, where
    // an INI line would read as a comment or a section header.
    for (const char* ok : {"гость", "Ivan Petrov", "a;b", "a[b", "№5 — Ёж", kAll.c_str()})
        EXPECT_TRUE(StorableName(ok)) << ok;
    // "=" would end a key early and "]" a section header, a line break would split the line, and
    // blanks at either end could be lost on reading. An empty name is refused as well.
    for (const char* bad : {"", "a=b", "a]b", ";a", "[a", " a", "a ", "a\nb", "a\rb", "日本",
                            "emoji \xF0\x9F\x98\x80"})
        EXPECT_FALSE(StorableName(bad)) << bad;
}

} // namespace
