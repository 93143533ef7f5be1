// The running-program list: reduced names, merging a snapshot, watched
// marks, the kept selection, and the kill command against the fake platform.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "accounting/process_list.h"
#include "accounting/process_name.h"
#include "accounting/recorded_programs.h"
#include "accounting/row_edits.h"
#include "platform/fake/fake_platform.h"
#include "unit_accounting_fixture.h"

namespace {

// The tests follow a program list from snapshot to screen: executable names are reduced, repeats
// are merged, the difference to the rows already shown becomes a series of edits, and the
// selection is found again by name or position. Those functions work on plain values. The tests of
// marks and recorded programs first seed sections of a temporary store, and the kill tests set up
// a fake platform and read back its log of attempts. Recorded programs are also read through an
// object kept across changes, which must agree with a fresh reading.
TEST(ReduceProcessName, CutsFolderAndLastExtension) {
    // Only the last dot counts, so "my.tool.exe" keeps "my.tool" while "/usr/bin/python3.11" loses
    // ".11". A drive colon ends the folder part even without a backslash, and ".exe" leaves an
    // empty name.
    const std::pair<const char*, const char*> rows[] = {
        {"notepad.exe", "notepad"},
        {"C:\\WINDOWS\\system32\\svchost.exe", "svchost"},
        {"\\??\\C:\\WINDOWS\\system32\\smss.exe", "smss"},
        {"C:notepad.exe", "notepad"},
        {"my.tool.exe", "my.tool"},
        {"bash", "bash"},
        {".exe", ""},
        {"/usr/lib/firefox/firefox-bin", "firefox-bin"},
        {"/usr/bin/python3.11", "python3"},
        {"Блокнот.exe", "Блокнот"},
        {"", ""},
    };
    for (const auto& [exe, reduced] : rows)
        EXPECT_EQ(ReduceProcessName(exe), reduced) << exe;
}

TEST(SameNameIgnoringCase, FoldsLatinAndCyrillicOnly) {
    EXPECT_TRUE(SameNameIgnoringCase("SVCHOST", "svchost"));
    EXPECT_TRUE(SameNameIgnoringCase("ЁЛКА Їжак", "ёлка їжак"));
    EXPECT_TRUE(SameNameIgnoringCase("", ""));
    EXPECT_FALSE(SameNameIgnoringCase("svchost", "svchost2"));
    // Folding joins upper and lower case of one letter, not similar letters: "е" and "ё" stay
    // different.
    EXPECT_FALSE(SameNameIgnoringCase("е", "ё"));
    EXPECT_FALSE(SameNameIgnoringCase("c", "с")); // Latin c against Cyrillic с
}

TEST(MergeProcessNames, OneItemPerProgramAsFirstMet) {
    std::vector<ProcessEntry> snapshot{{4, "svchost.exe"},  {8, "explorer.exe"},
                                       {12, "SVCHOST.EXE"}, {16, "C:\\WINDOWS\\svchost.exe"},
                                       {20, "Блокнот.exe"}, {24, "БЛОКНОТ.EXE"},
                                       {28, ".exe"}};
    // Processes 4, 12 and 16 all reduce to svchost apart from case, so they give one item, spelled
    // as process 4 had it. The empty name from ".exe" is kept as an item of its own.
    EXPECT_EQ(MergeProcessNames(snapshot),
              (std::vector<std::string>{"svchost", "explorer", "Блокнот", ""}));
    EXPECT_TRUE(MergeProcessNames({}).empty());
}

// The selection follows its program when the list is reordered; only a
// program that is gone leaves it to the position rule.
// The edits applied to the shown rows, as the list applies them.
std::vector<std::string> Applied(std::vector<std::string> rows,
                                 const std::vector<std::string>& wanted,
                                 const std::vector<RowEdit>& edits) {
    // Edits run strictly in order, and their row numbers refer to the list as the earlier edits
    // left it, not to the list at the start.
    for (const RowEdit& e : edits) {
        switch (e.What) {
        case RowEdit::Kind::Remove:
            rows.erase(rows.begin() + e.Row);
            break;
        case RowEdit::Kind::Insert:
            // For an insert, From is an index into the wanted list; for a move it is an index into
            // the current rows.
            rows.insert(rows.begin() + e.Row, wanted[static_cast<std::size_t>(e.From)]);
            break;
        case RowEdit::Kind::Move: {
            // The text is copied out before the erase destroys it, and Row then counts in the
            // shortened list. With {a, b, c}, moving From 1 to Row 0 leaves {a, c} and then gives
            // {b, a, c}.
            const std::string moved = rows[static_cast<std::size_t>(e.From)];
            rows.erase(rows.begin() + e.From);
            rows.insert(rows.begin() + e.Row, moved);
            break;
        }
        }
    }
    return rows;
}

TEST(RowEdits, TouchOnlyTheRowsThatChanged) {
    using K = RowEdit::Kind;
    using Names = std::vector<std::string>;
    // The expected edits fix the order as well as the content. When all rows end, row 1 goes
    // before row 0, so the lower number is still valid. When b ends and d starts, d is inserted at
    // row 2 because the removal has already shortened the list to {a, c}.
    struct Case {
        const char* Name;
        Names Shown, Wanted;
        std::vector<RowEdit> Edits;
    } cases[] = {
        {"same rows", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"one ends", {"a", "b", "c"}, {"a", "c"}, {{K::Remove, 1}}},
        {"one starts", {"a", "c"}, {"a", "b", "c"}, {{K::Insert, 1, 1}}},
        {"first list", {}, {"a", "b"}, {{K::Insert, 0, 0}, {K::Insert, 1, 1}}},
        {"all end", {"a", "b"}, {}, {{K::Remove, 1}, {K::Remove, 0}}},
        {"one ends, one starts",
         {"a", "b", "c"},
         {"a", "c", "d"},
         {{K::Remove, 1}, {K::Insert, 2, 2}}},
        {"first met later", {"a", "b", "c"}, {"b", "c", "a"}, {{K::Move, 0, 1}, {K::Move, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<RowEdit> edits = RowEdits(c.Shown, c.Wanted);
        // Comparing the edits themselves catches a needless rebuild, which would still pass the
        // next check on the final rows.
        EXPECT_EQ(edits, c.Edits);
        EXPECT_EQ(Applied(c.Shown, c.Wanted, edits), c.Wanted);
    }
}

TEST(RowEdits, AnyListBecomesTheWantedOneAndKeptRowsAreNeverRemade) {
    // The fixed seed repeats the same lists on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(26);
    for (int run = 0; run < 300; ++run) {
        std::vector<std::string> pool;
        for (int i = 0; i < 12; ++i)
            pool.push_back("p" + std::to_string(i));
        auto pick = [&] {
            std::shuffle(pool.begin(), pool.end(), rng);
            // Takes the first 0 to 11 of the 12 shuffled names, so a list may be empty but never
            // holds a name twice. The counting below depends on that.
            std::vector<std::string> out(pool.begin(), pool.begin() + rng() % 12);
            // Mostly the order of the snapshot: kept rows stay in order.
            if (rng() % 4 != 0)
                std::sort(out.begin(), out.end());
            return out;
        };
        const std::vector<std::string> shown = pick(), wanted = pick();
        const std::vector<RowEdit> edits = RowEdits(shown, wanted);
        ASSERT_EQ(Applied(shown, wanted, edits), wanted);
        std::size_t removed = 0, inserted = 0;
        for (const RowEdit& e : edits) {
            removed += e.What == RowEdit::Kind::Remove;
            inserted += e.What == RowEdit::Kind::Insert;
        }
        // As names are unique, each shown name adds 0 or 1, and the sum is the number of rows
        // kept. Shown {p1, p2, p3} and wanted {p2, p4} have one in common, so exactly two removals
        // and one insert are allowed. A kept row that was removed and inserted again would raise
        // both counts.
        std::size_t common = 0;
        for (const auto& name : shown)
            common += std::count(wanted.begin(), wanted.end(), name);
        EXPECT_EQ(removed, shown.size() - common);
        EXPECT_EQ(inserted, wanted.size() - common);
    }
}

TEST(KeptSelection, FollowsTheProgramElsePositionElseTheFirst) {
    const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const std::vector<std::string> seven(ten.begin(), ten.begin() + 7);
    const std::vector<std::string> reordered{"code", "bash", "firefox"};
    struct Row {
        const std::vector<std::string>* names;
        const char* name;
        int remembered, selected;
    };
    const std::vector<std::string> none;
    // "firefox" is found at 2 although row 0 was remembered, and "gone" falls back to its
    // remembered row 1. Row 7 is past the end of seven names, whose last index is 6, so the first
    // row is taken. A remembered -1 means no selection and stays -1 even when the name is in the
    // list; an empty list also gives -1.
    const Row rows[] = {
        {&reordered, "firefox", 0, 2}, {&reordered, "FireFox", 2, 2},
        {&reordered, "gone", 1, 1},    {&ten, "", 3, 3},
        {&seven, "x", 7, 0},           {&seven, "", 9, 0},
        {&seven, "", -1, -1},          {&reordered, "bash", -1, -1},
        {&none, "a", 0, -1},           {&none, "", -1, -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(KeptSelection(*r.names, r.name, r.remembered), r.selected)
            << r.name << " at " << r.remembered << " of " << r.names->size();
}

using WatchedMarksTest = AccountingStoreTest;

TEST_F(WatchedMarksTest, OnlyExactlyOneIsWatchedForThatUser) {
    // Values other than "1" are here to show that "2" and "yes" do not count as true. The key
    // "notepad" also answers for "NOTEPAD", while "xterm" has no key and is unmarked.
    Seed("A process", {{"notepad", "1"}, {"calc", "0"}, {"mc", "2"}, {"bash", "yes"}});
    Seed("B process", {{"calc", "1"}});
    const std::vector<std::string> names{"notepad", "calc", "mc", "bash", "xterm", "NOTEPAD"};
    EXPECT_EQ(ReadWatchedMarks(store, "A", names),
              (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(ReadWatchedMarks(store, "B", names),
              (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_TRUE(ReadWatchedMarks(store, "A", {}).empty());
}

struct KillTest : ::testing::Test {
    FakePlatform platform;
    // A marker text: if it is still there after a call, the call did not write the status.
    std::string status = "before";
};

TEST_F(KillTest, EveryExactInstanceIsTriedAndTheLastTextStays) {
    platform.Processes = {{10, "notepad.exe"},
                          {11, "C:\\WINDOWS\\NOTEPAD.EXE"},
                          {12, "calc.exe"},
                          {13, "C:\\WINDOWS\\notepad.exe"}};
    EXPECT_TRUE(KillProcessByName(platform, "notepad", status));
    // Process 11 is passed over because the match is case-sensitive here, unlike the merging of
    // names. Process 13 matches once its folder is cut.
    EXPECT_EQ(platform.TerminateAttempts, (std::vector<std::uint32_t>{10, 13}));
    EXPECT_EQ(status, "Процесс notepad убит");
}

TEST_F(KillTest, TheLastInstanceTriedDecidesTheText) {
    platform.Processes = {{10, "notepad.exe"}, {11, "notepad.exe"}};
    platform.RefuseTerminate = {11};
    // The result is true although the last kill was refused: it tells that the snapshot could be
    // read, not that a program ended.
    EXPECT_TRUE(KillProcessByName(platform, "notepad", status));
    EXPECT_EQ(platform.Terminated, std::vector<std::uint32_t>{10});
    EXPECT_EQ(status, "Процесс notepad убить неудалось");

    // A refusal before a success is overwritten by the success.
    platform.Processes = {{10, "notepad.exe"}, {11, "notepad.exe"}};
    platform.RefuseTerminate = {10};
    KillProcessByName(platform, "notepad", status);
    EXPECT_EQ(status, "Процесс notepad убит");
}

TEST_F(KillTest, NoMatchOrNoSnapshotLeavesTheTextAlone) {
    platform.Processes = {{10, "notepad.exe"}};
    // Finding nothing to kill still returns true; only the failed snapshot below returns false.
    EXPECT_TRUE(KillProcessByName(platform, "calc", status));
    EXPECT_EQ(status, "before");
    platform.SnapshotFails = true;
    EXPECT_FALSE(KillProcessByName(platform, "notepad", status));
    EXPECT_EQ(status, "before");
    // Covers both calls above, since the log of attempts is not cleared between them.
    EXPECT_TRUE(platform.TerminateAttempts.empty());
}

} // namespace

namespace {

class RecordedProgramsTest : public AccountingStoreTest {};

TEST_F(RecordedProgramsTest, WatchedProgramsWithDaysRunningOrNotTickedOrNot) {
    // The expected lists follow the order of these keys. "тетрис" is unticked and has no days, so
    // it must be absent, whereas "mail" is unticked but has one.
    Seed("Иван process", {{"notepad", "1"}, {"mail", "0"}, {"game", "1"}, {"тетрис", "0"}});
    Seed("Иван notepad", {{"01.03.2024", "30"}});
    Seed("Иван mail", {{"5.3.2023", "2"}});           // unticked since, still on record
    Seed("Иван game", {{"not a day", "5"}});          // no day key: nothing to chart
    Seed("Иван type process", {{"12.03.2024", "0"}}); // never a program
    // Another user whose name begins with "Иван ": none of its sections count.
    Seed("Иван Петров process", {{"chess", "1"}});
    Seed("Иван Петров chess", {{"02.03.2024", "40"}});
    // Read by its name alone, this section could hold the days of a program "Петров" of the user
    // "Иван". No such program is in that user's process section, and it must not be listed.
    Seed("Иван Петров", {{"03.03.2024", "50"}});
    EXPECT_EQ(RecordedPrograms(store, "Иван"), (std::vector<std::string>{"notepad", "mail"}));
    EXPECT_EQ(RecordedPrograms(store, "Иван Петров"), (std::vector<std::string>{"chess"}));
    // Section names match without regard to case, as the data file does.
    EXPECT_EQ(RecordedPrograms(store, "иван"), (std::vector<std::string>{"notepad", "mail"}));
    EXPECT_TRUE(RecordedPrograms(store, "мама").empty());
}

// The list kept for the refreshes answers as a fresh one does after each
// change of a program's days, the watched set or the file.
TEST_F(RecordedProgramsTest, TheKeptListFollowsEveryChange) {
    // Both programs are watched, but b has no day yet, so the first comparison expects only a.
    Seed("u process", {{"a", "1"}, {"b", "1"}});
    Seed("u a", {{"01.03.2024", "30"}});
    RecordedProgramList kept;
    // Each call also makes the kept list answer from the current state, so the next change meets
    // an answer that has gone stale. Without these calls in between, the list would be filled once
    // at the end and the test would prove little.
    auto same = [&] { EXPECT_EQ(kept.Of(store, "u"), RecordedPrograms(store, "u")); };
    same();
    Seed("u b", {{"02.03.2024", "1"}}); // b's first day
    same();
    store.CurrentSection = "u a";
    ASSERT_TRUE(store.DeleteKey("u a", "01.03.2024")); // a's last day deleted
    same();
    Seed("u process", {{"c", "1"}});
    Seed("u c", {{"03.03.2024", "1"}});
    same();
    // A fixed expectation as well, because the comparisons above would pass if both ways of
    // reading were wrong alike. Here a is still watched but has lost its only day.
    EXPECT_EQ(kept.Of(store, "u"), (std::vector<std::string>{"b", "c"}));
}

TEST_F(RecordedProgramsTest, AProgramNamedProcessHasItsDaysInTheWatchedSet) {
    // Its day section is "<user> process" itself, beside the program names.
    Seed("гость process", {{"process", "1"}, {"notepad", "1"}, {"07.03.2024", "12"}});
    // The date key gives "process" its recorded day and is not itself taken for a program.
    // "notepad" is watched but has no day section, so it is left out.
    EXPECT_EQ(RecordedPrograms(store, "гость"), std::vector<std::string>{"process"});
}

} // namespace
