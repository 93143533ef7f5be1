// Batches: many edits as one change of the file, with the rules of single
// writes, and the problems the store keeps for the window to show.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/profile_store.h"
#include "support/run_as_nobody.h"
#include "unit_store_support.h"

namespace {

// The inode tells a replace from a write in place: a new file renamed over the old one brings its
// own inode, while bytes written into the existing file keep it. The two times show a write of
// either kind.
struct FileStamp {
    ino_t Ino;
    timespec Mtime, Ctime;
};
FileStamp StampOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return {st.st_ino, st.st_mtim, st.st_ctim};
}
bool Same(const FileStamp& a, const FileStamp& b) {
    return a.Ino == b.Ino && a.Mtime.tv_sec == b.Mtime.tv_sec &&
           a.Mtime.tv_nsec == b.Mtime.tv_nsec && a.Ctime.tv_nsec == b.Ctime.tv_nsec;
}

// A random operation of every kind a batch takes, logged with its result
// and the reads after it; done on two stores, one inside a batch.
std::string RandomStep(ProfileStore& store, std::mt19937& rng) {
    // No draw depends on what the store answers, so two generators with the same seed give both
    // stores the same steps, even where a result differs. A draw added behind a store result would
    // break that pairing.
    const std::string section = "s" + std::to_string(rng() % 4);
    // Four sections and six keys are few enough that later steps often hit names which earlier
    // ones wrote, deleted or erased.
    const std::string key = "k" + std::to_string(rng() % 6);
    store.CurrentSection = section;
    std::string log;
    switch (rng() % 7) {
    case 0:
    case 1:
        // Values run from -500 to 1499, so signs and lengths change as well as digits.
        log = store.WriteInt(key, static_cast<int>(rng() % 2000) - 500) ? "w" : "W";
        break;
    case 2:
        store.TodayKey = key;
        store.IncrementToday();
        log = "i";
        break;
    case 3:
        // Zero to three letters: an empty value is among the cases.
        log = store.WriteString(key, std::string(rng() % 4, 'x')) ? "s" : "S";
        break;
    case 4:
        log = store.DeleteKey(section, key) ? "d" : "D";
        break;
    case 5:
        log = store.EraseSection(section) ? "e" : "E";
        break;
    default:
        log = store.WriteString("bad=key", "1") ? "r" : "R"; // refused either way
    }
    std::vector<std::string> keys;
    // Inside a batch these reads must already show its uncommitted edits, with the keys in the
    // same order as in the file written step by step. A k1=5 written to an empty section logs
    // "wk1=5,;".
    store.ReadSectionKeys(keys);
    for (const auto& k : keys)
        log += k + "=" + store.ReadString(k, "?") + ",";
    return log + ";";
}

TEST(StoreBatch, GivesTheFileAndTheReadsOfTheSameWritesMadeOneByOne) {
    std::mt19937 rng(11);
    for (int run = 0; run < 30; ++run) {
        // Every third run starts from an empty file. The others start with a comment line, an
        // empty value, a negative number and gaps where s0 and s2 would be.
        const std::string initial =
            run % 3 == 0 ? "" : "; head\r\n[s1]\r\nk1=5\r\nk2=\r\n\r\n[s3]\r\nk0=-1\r\n";
        TempDataFile single, batched;
        single.Put(initial);
        batched.Put(initial);
        ProfileStore one(single.Path()), all(batched.Path());
        const unsigned seed = static_cast<unsigned>(rng());
        // Two generators, not one shared: each store must draw the whole sequence from its start.
        std::mt19937 a(seed), b(seed);
        const int steps = 1 + static_cast<int>(rng() % 40);
        std::string logOne, logAll;
        for (int i = 0; i < steps; ++i)
            logOne += RandomStep(one, a);
        {
            ProfileStore::Batch batch(all);
            for (int i = 0; i < steps; ++i)
                logAll += RandomStep(all, b);
            // Get looks at the file itself, past the store, whose own reads already show the
            // edits.
            EXPECT_EQ(batched.Get(), initial) << "nothing reaches the file before the commit";
            EXPECT_TRUE(batch.Commit());
        }
        EXPECT_EQ(logAll, logOne) << "run " << run;
        EXPECT_EQ(batched.Get(), single.Get()) << "run " << run;
    }
}

TEST(StoreBatch, ThatChangesNothingWritesNothing) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\ny=2\r\n");
    // A time long past, so that any write would move the mtime visibly even on a clock with coarse
    // steps.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.Path().c_str(), old, 0), 0);
    // Taken after utimensat, which itself changes the ctime.
    const FileStamp before = StampOf(file.Path());
    ProfileStore store(file.Path());
    {
        // No Commit is called here: the end of the block commits, as the in-place test below
        // relies on.
        ProfileStore::Batch batch(store);
        store.CurrentSection = "a";
        EXPECT_TRUE(store.WriteInt("x", 5));
        EXPECT_TRUE(store.WriteInt("z", 3));
        EXPECT_EQ(store.ReadInt("x", 0), 5);
        // Puts the first value back. With z added and removed again, the batch's outcome equals
        // the file, and that outcome, not the number of edits, decides whether anything is
        // written.
        EXPECT_TRUE(store.WriteInt("x", 1));
        EXPECT_TRUE(store.DeleteKey("a", "z"));
        // Deleting what is not there succeeds and counts as no change.
        EXPECT_TRUE(store.DeleteKey("a", "absent"));
        EXPECT_TRUE(store.EraseSection("absent"));
    }
    EXPECT_TRUE(Same(StampOf(file.Path()), before));
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\ny=2\r\n");
}

TEST(StoreBatch, NestedBatchesJoinTheOuterOne) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    // Stays in scope to the end of the test, so the last write below shows that Commit, not the
    // destructor, ends the batch.
    ProfileStore::Batch outer(store);
    ASSERT_TRUE(store.WriteInt("x", 2));
    {
        ProfileStore::Batch inner(store);
        ASSERT_TRUE(store.WriteInt("y", 3));
        // True here means only that the edits joined the outer batch; the file still holds x=1 and
        // no y.
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\n");
    EXPECT_EQ(store.ReadInt("y", 0), 3);
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(file.Get(), "[a]\r\nx=2\r\ny=3\r\n");
    EXPECT_TRUE(outer.Commit()) << "a second call gives the first answer";
    // After the batch, writes go to the file at once again.
    ASSERT_TRUE(store.WriteInt("x", 4));
    EXPECT_EQ(file.Get(), "[a]\r\nx=4\r\ny=3\r\n");
}

TEST(StoreBatch, SameLengthBatchInOneSectorIsWrittenInPlace) {
    TempDataFile file;
    file.Put("[a]\r\nx=41\r\ny=10\r\n");
    const ino_t first = StampOf(file.Path()).Ino;
    ProfileStore store(file.Path());
    {
        ProfileStore::Batch batch(store);
        store.CurrentSection = "a";
        store.TodayKey = "x";
        // 41 becomes 42 and 10 becomes 11, so no byte after them has to move.
        store.IncrementToday();
        ASSERT_TRUE(store.WriteInt("y", 11));
    }
    EXPECT_EQ(StampOf(file.Path()).Ino, first);
    EXPECT_EQ(file.Get(), "[a]\r\nx=42\r\ny=11\r\n");
}

// Same-length edits far apart are written where they stand; a length
// change anywhere in the batch, or a changed value that crosses a disk
// sector, takes the replace.
TEST(StoreBatch, SameLengthEditsInManySectorsAreWrittenInPlace) {
    // The pad line takes 706 bytes, more than a 512-byte sector. The digits of x, y and z start at
    // offsets 7, 724 and 1441, each in a sector of its own.
    const std::string pad = "pad=" + std::string(700, 'p') + "\r\n";
    const std::string text = "[a]\r\nx=41\r\n" + pad + "[b]\r\ny=10\r\n" + pad + "[c]\r\nz=17\r\n";
    // z's two digits on either side of the sector boundary at 1536.
    std::string crossing = text;
    // The digits of z start at 1441 in text, so 92 semicolons and CR LF, 94 bytes in all, move
    // them to 1535 and 1536.
    crossing.insert(crossing.find("[c]"),
                    std::string(1535 - (text.find("z=17") + 2) - 2, ';') + "\r\n");
    ASSERT_EQ(crossing.find("z=17") + 2, 1535u);
    struct Case {
        const char* Name;
        // A reference: text and crossing must outlive the array.
        const std::string& Initial;
        // 18 changes only the second digit of 17. 20 changes both, so in the crossing text the
        // changed bytes lie in two sectors.
        int Z;
        bool InPlace;
    } cases[] = {
        {"far apart", text, 18, true},
        {"one grows", text, 100, false},
        {"across a sector", crossing, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDataFile file;
        file.Put(c.Initial);
        const ino_t first = StampOf(file.Path()).Ino;
        ProfileStore store(file.Path());
        {
            ProfileStore::Batch batch(store);
            store.CurrentSection = "a";
            store.TodayKey = "x";
            store.IncrementToday();
            store.CurrentSection = "b";
            ASSERT_TRUE(store.WriteInt("y", 11));
            store.CurrentSection = "c";
            ASSERT_TRUE(store.WriteInt("z", c.Z));
            ASSERT_TRUE(batch.Commit());
        }
        std::string expected = c.Initial;
        expected.replace(expected.find("x=41"), 4, "x=42");
        expected.replace(expected.find("y=10"), 4, "y=11");
        expected.replace(expected.find("z=17"), 4, "z=" + std::to_string(c.Z));
        EXPECT_EQ(file.Get(), expected);
        // One edit that cannot go in place sends the whole batch through the replace, though x and
        // y keep their length.
        EXPECT_EQ(StampOf(file.Path()).Ino == first, c.InPlace);
        // An edit made elsewhere after the in-place commit still shows.
        ProfileStore other(file.Path());
        other.CurrentSection = "a";
        // 42 to 43 leaves the file's size as it was, so the size alone cannot tell the first store
        // to load again.
        ASSERT_TRUE(other.WriteInt("x", 43));
        store.CurrentSection = "a";
        EXPECT_EQ(store.ReadInt("x", 0), 43);
    }
}

TEST(StoreBatch, OutsideEditBeforeTheCommitIsKeptAndTheBatchMadeAgainOnIt) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\nn=10\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    store.TodayKey = "n";
    ProfileStore::Batch batch(store);
    // Replayed at the commit as a step, not as the value it gave: the other store sets n to 20, so
    // the result is 21, not the 11 read here.
    store.IncrementToday();
    ASSERT_TRUE(store.WriteInt("x", 2));
    ASSERT_EQ(store.ReadInt("n", 0), 11);
    // Another copy of the program (or an editor) writes meanwhile.
    {
        // A batch belongs to its store object. This second store has none, so its writes reach the
        // file at once.
        ProfileStore other(file.Path());
        other.CurrentSection = "b";
        ASSERT_TRUE(other.WriteInt("k", 7));
        other.CurrentSection = "a";
        ASSERT_TRUE(other.WriteInt("n", 20));
    }
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(file.Get(), "[a]\r\nx=2\r\nn=21\r\n[b]\r\nk=7\r\n");
}

TEST(StoreBatch, FailedCommitLeavesTheFileAndReadsShowIt) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    // Has the store load the file first, so the reads after the failure must drop the batch's 100
    // and return to 1.
    ASSERT_EQ(store.ReadInt("x", 0), 1);
    // No temporary file can be made: the replace fails.
    {
        ProfileStore::Batch batch(store);
        // One digit becomes three: a change of length, which needs the replace and so a new file.
        ASSERT_TRUE(store.WriteInt("x", 100));
        ASSERT_TRUE(store.WriteInt("y", 5));
        // Declared after the batch, so destroyed before it. The batch then ends with new files
        // possible again, and must still not retry the failed commit.
        NoNewFiles noFiles;
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\n");
    EXPECT_EQ(store.ReadInt("x", 0), 1);
    EXPECT_EQ(store.ReadInt("y", 0), 0);
    // Without files to open even the check of a just-written file's content
    // may be what failed; a failed write is never told as another problem.
    for (const StoreProblem& problem : store.TakeProblems())
        EXPECT_EQ(problem.Cause, StoreProblemCause::WriteFailed);
}

TEST(StoreBatch, UnreadableFileFailsEveryOperationAndTheCommit) {
    TempDataFile file;
    // A plain open of a pipe for reading waits for a writer, so a store that opened it like a file
    // would hang here.
    ASSERT_EQ(mkfifo(file.Path().c_str(), 0600), 0);
    ProfileStore store(file.Path());
    ProfileStore::Batch batch(store);
    store.CurrentSection = "a";
    EXPECT_FALSE(store.WriteInt("x", 1));
    EXPECT_FALSE(batch.Commit());
}

// Problems: each cause is handed out once per run, with its text.
TEST(StoreProblems, EachCauseOnceWithItsText) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    EXPECT_TRUE(store.TakeProblems().empty());
    EXPECT_FALSE(store.WriteString("x=1", "v"));
    // A line break in a value would start another line in the file.
    EXPECT_FALSE(store.WriteString("x", "a\nb"));
    EXPECT_FALSE(store.DeleteKey("a]", "x"));
    auto problems = store.TakeProblems();
    // Three refusals, one entry: further ones of the same cause are dropped.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Cause, StoreProblemCause::Refused);
    EXPECT_EQ(problems[0].Text, "имя или значение не помещается в файл данных: не сохранено");
    EXPECT_NE(problems[0].Detail.find(file.Path()), std::string::npos);
    EXPECT_FALSE(store.WriteString("x=2", "v"));
    EXPECT_TRUE(store.TakeProblems().empty()) << "told once per run";

    // A data file replaced by a pipe: the next look at it says so.
    ASSERT_EQ(unlink(file.Path().c_str()), 0);
    ASSERT_EQ(mkfifo(file.Path().c_str(), 0600), 0);
    // The default, not the 1 loaded earlier: content read before does not stand in for a file that
    // can no longer be read.
    EXPECT_EQ(store.ReadInt("x", -1), -1);
    problems = store.TakeProblems();
    // Being told once holds for each cause by itself, so the earlier refusal does not silence this
    // one.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Cause, StoreProblemCause::NotRegularFile);
    EXPECT_EQ(problems[0].Text, "файл данных — не обычный файл: ничего не сохраняется");
}

// What another user's files and folders do to a store run as nobody.
TEST(StoreProblems, PermissionsAsASecondUser) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot;
    struct Row {
        const char* What;
        // 0777 lets nobody create files in the folder, 0755 does not. In the read-only row a
        // replace would therefore be possible, yet the write must be denied by the file's own
        // mode.
        mode_t FileMode, FolderMode;
        bool OwnFile; ///< the data file belongs to nobody
        StoreProblemCause Expected;
        bool WriteSucceeds;
    };
    const Row rows[] = {
        {"unreadable file", 0000, 0755, false, StoreProblemCause::CannotRead, false},
        {"read-only file", 0644, 0777, false, StoreProblemCause::WriteDenied, false},
        {"own file, folder takes no new files", 0600, 0755, true, StoreProblemCause::NoSafeSaving,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.What);
        TempDataFile file;
        file.Put("[a]\r\nx=1\r\n");
        ASSERT_EQ(chmod(file.Path().c_str(), r.FileMode), 0);
        ASSERT_EQ(chmod(file.Dir().c_str(), r.FolderMode), 0);
        if (r.OwnFile) {
            ASSERT_EQ(chown(file.Path().c_str(), kNobodyId, kNobodyId), 0);
        }
        const int code = RunAsNobody([&] {
            ProfileStore store(file.Path());
            store.CurrentSection = "a";
            // A new key makes the file longer. In the last row it is saved without a new file in
            // the folder, and the problem is reported beside the success.
            const bool wrote = store.WriteInt("y", 300);
            const auto problems = store.TakeProblems();
            if (wrote != r.WriteSucceeds)
                return 1;
            // Codes keep the two failures apart: 1 for the write's answer, 2 for the problems.
            if (problems.size() != 1 || problems[0].Cause != r.Expected)
                return 2;
            return 0;
        });
        EXPECT_EQ(code, 0);
        // Read back as root, whom the mode 0000 of the first row does not stop.
        EXPECT_EQ(file.Get(), r.WriteSucceeds ? "[a]\r\nx=1\r\ny=300\r\n" : "[a]\r\nx=1\r\n");
    }
}

} // namespace
