// The running-program list: reduced names, merging a snapshot, watched
// marks, the kept selection, and the kill command against the fake platform.
#include <gtest/gtest.h>

#include "accounting/process_list.h"
#include "accounting/process_name.h"
#include "accounting/recorded_programs.h"
#include "platform/fake/fake_platform.h"
#include "unit_accounting_fixture.h"

namespace {

// The cut falls after the last backslash, slash or colon, so the drive-relative "C:notepad.exe"
// loses its "C:" too. Then the last dot goes with what follows it, whether or not that is a real
// extension: "my.tool.exe" keeps "my.tool", "python3.11" becomes "python3" and ".exe" becomes an
// empty name.
TEST(ReduceProcessName, CutsFolderAndLastExtension) {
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
    // Whole names are compared, so a name that merely begins with the other is a different one.
    EXPECT_FALSE(SameNameIgnoringCase("svchost", "svchost2"));
    // Folding changes letter case and nothing else; е and ё stay two letters.
    EXPECT_FALSE(SameNameIgnoringCase("е", "ё"));
    EXPECT_FALSE(SameNameIgnoringCase("c", "с")); // Latin c against Cyrillic с
}

TEST(MergeProcessNames, OneItemPerProgramAsFirstMet) {
    // Ids 4, 12 and 16 reduce to the same name once case is ignored, and the spelling met first,
    // "svchost", is the one listed. ".exe" reduces to an empty name and still gets an item of its
    // own.
    std::vector<ProcessEntry> snapshot{{4, "svchost.exe"},  {8, "explorer.exe"},
                                       {12, "SVCHOST.EXE"}, {16, "C:\\WINDOWS\\svchost.exe"},
                                       {20, "Блокнот.exe"}, {24, "БЛОКНОТ.EXE"},
                                       {28, ".exe"}};
    EXPECT_EQ(MergeProcessNames(snapshot),
              (std::vector<std::string>{"svchost", "explorer", "Блокнот", ""}));
    EXPECT_TRUE(MergeProcessNames({}).empty());
}

// The selection follows its program when the list is reordered; only a
// program that is gone leaves it to the position rule.
TEST(KeptSelection, FollowsTheProgramElsePositionElseTheFirst) {
    // Valid positions in this list run from 0 to 9 and in the one below from 0 to 6, which is what
    // makes a remembered 7 or 9 out of range there.
    const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const std::vector<std::string> seven(ten.begin(), ten.begin() + 7);
    const std::vector<std::string> reordered{"code", "bash", "firefox"};
    struct Row {
        const std::vector<std::string>* names;
        const char* name;
        int remembered, selected;
    };
    const std::vector<std::string> none;
    // The name is looked up first, ignoring case: "firefox" is found at 2 although 0 was
    // remembered. If it is not found, the remembered position holds while it is inside the list,
    // as "gone" at 1 shows, and otherwise the first item is taken: 7 of seven names gives 0. A
    // remembered -1 means nothing was selected and stays -1 even when the name is present, as with
    // "bash". An empty list gives -1 too.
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
    // The section is the user's name followed by " process". A value other than the text "1"
    // leaves the program unwatched, so "2" and "yes" count as no mark.
    Seed("A process", {{"notepad", "1"}, {"calc", "0"}, {"mc", "2"}, {"bash", "yes"}});
    Seed("B process", {{"calc", "1"}});
    // The marks come back in the order of these names, one for each. "xterm" has no key and reads
    // as unwatched, while "NOTEPAD" finds the key "notepad".
    const std::vector<std::string> names{"notepad", "calc", "mc", "bash", "xterm", "NOTEPAD"};
    EXPECT_EQ(ReadWatchedMarks(store, "A", names),
              (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(ReadWatchedMarks(store, "B", names),
              (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_TRUE(ReadWatchedMarks(store, "A", {}).empty());
}

// The status starts with a text that no kill would write, so a test can tell an untouched status
// from a rewritten one.
struct KillTest : ::testing::Test {
    FakePlatform platform;
    std::string status = "before";
};

TEST_F(KillTest, EveryExactInstanceIsTriedAndTheLastTextStays) {
    platform.Processes = {{10, "notepad.exe"},
                          {11, "C:\\WINDOWS\\NOTEPAD.EXE"},
                          {12, "calc.exe"},
                          {13, "C:\\WINDOWS\\notepad.exe"}};
    // Folder and extension are cut from the running names, but letter case must match here, unlike
    // in the merged list: id 11 reduces to "NOTEPAD" and is passed over.
    EXPECT_TRUE(KillProcessByName(platform, "notepad", status));
    EXPECT_EQ(platform.TerminateAttempts, (std::vector<std::uint32_t>{10, 13}));
    EXPECT_EQ(status, "Процесс notepad убит");
}

TEST_F(KillTest, TheLastInstanceTriedDecidesTheText) {
    platform.Processes = {{10, "notepad.exe"}, {11, "notepad.exe"}};
    platform.RefuseTerminate = {11};
    // The result is true even though id 11 refused to end. It tells that the process snapshot was
    // taken, not that the kill succeeded; the outcome is in the status text.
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
    // Nothing named "calc" is running, yet the snapshot worked, so the result is true and the text
    // stays.
    EXPECT_TRUE(KillProcessByName(platform, "calc", status));
    EXPECT_EQ(status, "before");
    // Without a snapshot there is nothing to search, and false is the caller's sign of that.
    platform.SnapshotFails = true;
    EXPECT_FALSE(KillProcessByName(platform, "notepad", status));
    EXPECT_EQ(status, "before");
    EXPECT_TRUE(platform.TerminateAttempts.empty());
}

} // namespace

namespace {

class RecordedProgramsTest : public AccountingStoreTest {};

TEST_F(RecordedProgramsTest, WatchedProgramsWithDaysRunningOrNotTickedOrNot) {
    // The tick does not decide: "notepad" is ticked and "mail" is not, and both are listed because
    // they have days. "game" is ticked but has no valid day, and "тетрис" has no section of its
    // own, so both drop out.
    Seed("Иван process", {{"notepad", "1"}, {"mail", "0"}, {"game", "1"}, {"тетрис", "0"}});
    Seed("Иван notepad", {{"01.03.2024", "30"}});
    Seed("Иван mail", {{"5.3.2023", "2"}});           // unticked since, still on record
    Seed("Иван game", {{"not a day", "5"}});          // no day key: nothing to chart
    Seed("Иван type process", {{"12.03.2024", "0"}}); // never a program
    // Another user whose name begins with "Иван ": none of its sections count.
    Seed("Иван Петров process", {{"chess", "1"}});
    Seed("Иван Петров chess", {{"02.03.2024", "40"}});
    Seed("Иван Петров", {{"03.03.2024", "50"}});
    EXPECT_EQ(RecordedPrograms(store, "Иван"), (std::vector<std::string>{"notepad", "mail"}));
    EXPECT_EQ(RecordedPrograms(store, "Иван Петров"), (std::vector<std::string>{"chess"}));
    // Section names match without regard to case, as the data file does.
    EXPECT_EQ(RecordedPrograms(store, "иван"), (std::vector<std::string>{"notepad", "mail"}));
    EXPECT_TRUE(RecordedPrograms(store, "мама").empty());
}

TEST_F(RecordedProgramsTest, AProgramNamedProcessHasItsDaysInTheWatchedSet) {
    // Its day section is "<user> process" itself, beside the program names.
    Seed("гость process", {{"process", "1"}, {"notepad", "1"}, {"07.03.2024", "12"}});
    // The day key 07.03.2024 in the shared section makes "process" a recorded program. It is not
    // taken for a program name itself, and "notepad" is left out for want of days.
    EXPECT_EQ(RecordedPrograms(store, "гость"), std::vector<std::string>{"process"});
}

} // namespace
