// The data file's neighbours: temporary files no one can plant, leftovers of
// killed runs, the redo file of a rewrite in place, another user's files in
// a folder all may write, and content that is not INI text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "store/data_file_trust.h"
#include "store/file_ops.h"
#include "store/profile_store.h"
#include "store/redo_file.h"
#include "store/start_repair.h"
#include "store/text_check.h"
#include "support/run_as_nobody.h"
#include "support/temp_folder.h"
#include "unit_store_support.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool Told(ProfileStore& store, StoreProblemCause cause) {
    bool told = false;
    for (const StoreProblem& p : store.TakeProblems())
        told |= p.Cause == cause;
    return told;
}

} // namespace

// A file or a folder bearing the name a temporary file once had blocks no
// save and is never touched.
TEST(StoreFiles, PlantedTemporaryNamesNeitherBlockNorAreTouched) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    WriteFile(file.Path() + ".tmp", "someone's file\n");
    fs::create_directory(file.Path() + ".0000000000000000.tmp");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    EXPECT_TRUE(store.WriteInt("x", 100));
    EXPECT_TRUE(store.WriteString("y", "a longer value"));
    EXPECT_EQ(file.Get(), "[a]\r\nx=100\r\ny=a longer value\r\n");
    EXPECT_EQ(NamesIn(file.Dir()), (std::set<std::string>{"taviro.ini", "taviro.ini.tmp",
                                                          "taviro.ini.0000000000000000.tmp"}));
    std::ifstream planted(file.Path() + ".tmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), {}), "someone's file\n");
}

// A start removes the temporary files of the store's own that killed runs
// left (the fixed name of earlier versions too), and nothing else.
TEST(StoreFiles, StartRemovesOwnLeftoverTemporaryFilesOnly) {
    TempDataFile file;
    file.Put("[a]\r\n");
    const std::string dir = file.Dir();
    for (const char* name :
         {"taviro.ini.0123456789abcdef.tmp", "taviro.ini.tmp", "other.ini.0123456789abcdef.tmp",
          "taviro.ini.0123.tmp", "taviro.ini.0123456789abcdef.part"})
        WriteFile(dir + "/" + name, "x");
    fs::create_directory(dir + "/taviro.ini.1111111111111111.tmp");
    std::set<std::string> kept = {"taviro.ini", "other.ini.0123456789abcdef.tmp",
                                  "taviro.ini.0123.tmp", "taviro.ini.0123456789abcdef.part",
                                  "taviro.ini.1111111111111111.tmp"};
    if (CanActAsSecondUser()) {
        const std::string strangers = dir + "/taviro.ini.fedcba9876543210.tmp";
        WriteFile(strangers, "his");
        ASSERT_EQ(chown(strangers.c_str(), kNobodyId, kNobodyId), 0);
        kept.insert("taviro.ini.fedcba9876543210.tmp");
    }
    const StartRepair repair = RepairDataFileAtStart(file.Path());
    EXPECT_EQ(repair.RemovedTemps.size(), 2u);
    EXPECT_EQ(NamesIn(dir), kept);
    EXPECT_EQ(file.Get(), "[a]\r\n");
}

// A redo file is applied when it is whole and for this data file; one that
// is torn, or whose content the file already holds, is only removed.
TEST(StoreFiles, RedoFileCompletesAnInterruptedRewrite) {
    TempDataFile file;
    TempFolder state;
    const std::string before = "[a]\r\nx=1\r\ny=2\r\n";
    const std::string after = "[a]\r\nx=1\r\n";
    const struct {
        const char* name;
        std::string fileHolds;
        std::size_t cutRedo; ///< bytes cut off the redo file's end
        redo::Outcome outcome;
        std::string expected;
    } cases[] = {
        {"killed before the rewrite", before, 0, redo::Outcome::Applied, after},
        {"killed halfway: a torn file", "[a]\r\nx=1\r\ny=2", 0, redo::Outcome::Applied, after},
        {"killed before removing the redo", after, 0, redo::Outcome::None, after},
        {"a torn redo file", before, 3, redo::Outcome::Broken, before},
    };
    for (const auto& c : cases) {
        file.Put(c.fileHolds);
        ASSERT_TRUE(redo::Write(state.path, file.Path(), after)) << c.name;
        const std::string redoPath = redo::PathFor(state.path, file.Path());
        if (c.cutRedo)
            fs::resize_file(redoPath, fs::file_size(redoPath) - c.cutRedo);
        EXPECT_EQ(redo::ApplyPending(state.path, file.Path()), c.outcome) << c.name;
        EXPECT_EQ(file.Get(), c.expected) << c.name;
        EXPECT_FALSE(fs::exists(redoPath)) << c.name;
    }
    // Another path to the same file finds the same redo file; another data
    // file's redo is not this one's.
    file.Put(before);
    ASSERT_TRUE(redo::Write(state.path, file.Path(), after));
    EXPECT_EQ(redo::ApplyPending(state.path, file.Dir() + "/./taviro.ini"), redo::Outcome::Applied);
    EXPECT_EQ(file.Get(), after);
    EXPECT_EQ(redo::ApplyPending(state.path, file.Dir() + "/other.ini"), redo::Outcome::None);
}

// Where even the state folder cannot be written (an account without a home
// of its own), the user is told at every unsafe write, not only once.
TEST(StoreFiles, WithoutAStateFolderEveryUnsafeRewriteIsTold) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot << " (root may create files in any folder)";
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ASSERT_EQ(chown(file.Path().c_str(), kNobodyId, kNobodyId), 0);
    ASSERT_EQ(chmod(file.Dir().c_str(), 0755), 0);
    const int result = RunAsNobody([&] {
        setenv("HOME", "/nonexistent", 1);
        ProfileStore store(file.Path());
        store.CurrentSection = "a";
        int told = 0;
        for (int i = 0; i < 3; ++i) {
            if (!store.WriteString("k" + std::to_string(i), "grows the file"))
                return 50;
            told += Told(store, StoreProblemCause::NoSafeSaving);
        }
        return told;
    });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\nk0=grows the file\r\nk1=grows the file\r\n"
                          "k2=grows the file\r\n");
}

TEST(StoreFiles, ContentThatIsMostlyNotIniText) {
    const struct {
        std::string bytes;
        bool foreign;
    } cases[] = {
        {"[a]\r\nx=1\r\n; note\r\n\r\n", false},
        {"[a]\r\nx=1\r\na stray line\r\n", false},
        {"", false},
        {std::string("\x7f"
                     "ELF\0\0\0\x02\x01",
                     9),
         true},
        {std::string("[a]\r\n\0\0\0\0\r\n\0\0\r\n", 13), true},
        {"{\n  \"a\": 1,\n  \"b\": [2, 3]\n}\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MostlyNotIniText(c.bytes), c.foreign) << c.bytes;
    // A large file is judged by its head: INI text there, whatever follows.
    std::string large;
    while (large.size() <= kIniTextCheckHead)
        large += "[a]\r\nx=1\r\n";
    EXPECT_FALSE(MostlyNotIniText(large + std::string(2 * kIniTextCheckHead, '\0')));
    EXPECT_TRUE(MostlyNotIniText(std::string(kIniTextCheckHead, '\0') + large + large));

    // Kept byte for byte, told once.
    TempDataFile file;
    const std::string garbage("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    file.Put(garbage);
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    EXPECT_EQ(store.ReadInt("x", 7), 7);
    EXPECT_TRUE(Told(store, StoreProblemCause::NotIniLines));
    ASSERT_TRUE(store.WriteInt("x", 1));
    EXPECT_FALSE(Told(store, StoreProblemCause::NotIniLines));
    EXPECT_TRUE(file.Get().starts_with(garbage));
}

// In a folder all may write, a data file or link another user owns is not
// the user's; elsewhere, or his own, it is.
TEST(StoreFiles, AnotherUsersDataFileInASharedFolderIsRefused) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot;
    TempFolder shared, privateFolder;
    for (const mode_t mode : {0777, 01777}) {
        ASSERT_EQ(chmod(shared.path.c_str(), mode), 0);
        const std::string file = shared / "taviro.ini", link = shared / "link.ini",
                          own = shared / "own.ini";
        WriteFile(file, "[Settings]\r\nplayfile=/his/sound.wav\r\n");
        ASSERT_EQ(chown(file.c_str(), kNobodyId, kNobodyId), 0);
        WriteFile(privateFolder / "mine.ini", "[a]\r\n");
        ASSERT_EQ(symlink((privateFolder / "mine.ini").c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), kNobodyId, kNobodyId), 0);
        WriteFile(own, "");
        EXPECT_EQ(TrustOfDataFile(file), DataFileTrust::OthersFile) << mode;
        EXPECT_EQ(TrustOfDataFile(link), DataFileTrust::OthersLink) << mode;
        EXPECT_EQ(TrustOfDataFile(own), DataFileTrust::Own) << mode;
        EXPECT_EQ(TrustOfDataFile(shared / "absent.ini"), DataFileTrust::Own) << mode;
        EXPECT_NE(RefusedDataFileText(file, DataFileTrust::OthersFile).find(file),
                  std::string::npos);
        fs::remove(file);
        fs::remove(link);
        fs::remove(own);
    }
    // His file in a folder only its owner may write is as trusted as the folder.
    WriteFile(privateFolder / "his.ini", "");
    ASSERT_EQ(chown((privateFolder / "his.ini").c_str(), kNobodyId, kNobodyId), 0);
    EXPECT_EQ(TrustOfDataFile(privateFolder / "his.ini"), DataFileTrust::Own);
}
