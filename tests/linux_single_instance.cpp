// The one-copy-per-data-file guard of the Linux platform layer and its
// show-window channel: that every start on the same data file finds the same
// lock whatever its session, what refuses it, and that another user can
// neither take it, block it nor drive the running copy.
#include "platform/linux/linux_platform.h"
#include "platform/linux/show_requests.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/sys_files.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace fs = std::filesystem;

namespace {

// The data file the copies of a test guard.
std::string gDataFile;

const char* Name(InstanceResult r) {
    switch (r) {
    case InstanceResult::First:
        return "First";
    case InstanceResult::AlreadyRunning:
        return "AlreadyRunning";
    case InstanceResult::Failed:
        return "Failed";
    }
    return "?";
}

std::string AcquireInChild() {
    return InChild([] { return Name(LinuxPlatform().AcquireSingleInstance(gDataFile)); });
}

// Waits (bounded, for a hung peer only) for one byte on fd.
std::optional<char> ReadByte(int fd, int timeoutMs = 30000) {
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    if (poll(&wait, 1, timeoutMs) == 1 && read(fd, &c, 1) == 1)
        return c;
    return std::nullopt;
}

// A running copy in a child process: it takes the guard, optionally watches
// for show requests (each one writes 'S' to Requests), says whether it got
// the guard, and runs its event loop until it is killed.
struct RunningCopy {
    pid_t pid = -1;
    int requests[2] = {-1, -1};
    std::string guard;

    explicit RunningCopy(bool watch) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(requests) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            int argc = 1;
            char name[] = "running-copy";
            char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            LinuxPlatform platform;
            InstanceResult r = platform.AcquireSingleInstance(gDataFile);
            if (watch && r == InstanceResult::First)
                platform.WatchShowRequests([this] { (void)!write(requests[1], "S", 1); });
            char ok = r == InstanceResult::First ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            QCoreApplication::exec();
            _exit(0);
        }
        close(ready[1]);
        auto ok = ReadByte(ready[0]);
        close(ready[0]);
        guard = ok == 'y' ? "First" : "not first";
    }
    ~RunningCopy() { Kill(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    void Kill() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    /// Whether the copy's handler ran for one more request (waiting for it).
    bool SawRequest() { return ReadByte(requests[0]) == 'S'; }
};

// A home of the test's own, taken as the account's, with the data file in
// it; children forked later inherit both.
struct Home {
    TempFolder folder;
    std::string lockFolder;
    explicit Home(const std::string& dataName = "taviro.ini") {
        platform_linux::SetAccountHomeDirForTests(folder.path);
        gDataFile = folder / dataName;
        lockFolder = folder / (".cache/taviro/" + platform_linux::InstanceFolderName(gDataFile));
    }
    ~Home() { platform_linux::SetAccountHomeDirForTests({}); }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
};

std::string ConnectRaw(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::string why = errno == EACCES ? "refused by the folder" : std::strerror(errno);
        close(fd);
        return why;
    }
    auto answer = ReadByte(fd);
    close(fd);
    return answer ? std::string("answered ") + *answer : "no answer";
}

} // namespace

TEST(LinuxSingleInstance, SecondCopyIsRefusedUntilTheHolderEnds) {
    Home home;
    {
        RunningCopy holder(false);
        ASSERT_EQ(holder.guard, "First");
        EXPECT_TRUE(fs::is_regular_file(home.lockFolder + "/ddd"));
        EXPECT_EQ(fs::symlink_status(home.lockFolder).permissions() & fs::perms::all,
                  fs::perms::owner_all);
        EXPECT_EQ(AcquireInChild(), "AlreadyRunning");
        // Killed: the kernel drops the lock of a crashed holder.
    }
    EXPECT_EQ(AcquireInChild(), "First");

    // One process holds it once: asking again keeps it, another copy of the
    // platform in the same process counts as a second program.
    LinuxPlatform first;
    EXPECT_EQ(first.AcquireSingleInstance(gDataFile), InstanceResult::First);
    EXPECT_EQ(first.AcquireSingleInstance(gDataFile), InstanceResult::First);
    EXPECT_EQ(LinuxPlatform().AcquireSingleInstance(gDataFile), InstanceResult::AlreadyRunning);
    EXPECT_EQ(AcquireInChild(), "AlreadyRunning");
}

// A start from the desktop and one from a terminal, cron, su or ssh differ in
// their session's variables; on the same data file, however named, they
// find the same lock. Another data file has a lock of its own.
TEST(LinuxSingleInstance, EveryStartOnTheSameDataFileFindsOneLock) {
    Home home;
    WriteFile(gDataFile, "");
    fs::create_directory(home.folder / "run");
    fs::permissions(home.folder / "run", fs::perms::owner_all);
    const std::string desktopRuntime = home.folder / "run";
    const std::string desktopCache = home.folder / "desktop-cache";
    fs::create_symlink(gDataFile, home.folder / "link.ini");

    // The desktop's copy: a runtime folder and a cache folder of its own.
    ScopedEnv runtime("XDG_RUNTIME_DIR", desktopRuntime.c_str());
    ScopedEnv cache("XDG_CACHE_HOME", desktopCache.c_str());
    RunningCopy holder(false);
    ASSERT_EQ(holder.guard, "First");

    const struct {
        const char* name;
        const char* runtime;
        const char* cache;
        std::string dataFile;
        const char* expected;
    } starts[] = {
        {"same session", desktopRuntime.c_str(), desktopCache.c_str(), gDataFile, "AlreadyRunning"},
        {"cron or ssh: no runtime folder", nullptr, nullptr, gDataFile, "AlreadyRunning"},
        {"another runtime and cache folder", "/nonexistent", "/nonexistent", gDataFile,
         "AlreadyRunning"},
        {"the data file through a link", nullptr, nullptr, home.folder / "link.ini",
         "AlreadyRunning"},
        {"the data file by a relative path", nullptr, nullptr, "./taviro.ini", "AlreadyRunning"},
        {"another data file", nullptr, nullptr, home.folder / "other.ini", "First"},
    };
    for (const auto& start : starts) {
        const std::string got = InChild([&] {
            if (chdir(home.folder.path.c_str()) != 0)
                return std::string("chdir");
            ScopedEnv r("XDG_RUNTIME_DIR", start.runtime);
            ScopedEnv c("XDG_CACHE_HOME", start.cache);
            return std::string(Name(LinuxPlatform().AcquireSingleInstance(start.dataFile)));
        });
        EXPECT_EQ(got, start.expected) << start.name;
    }
    EXPECT_FALSE(fs::exists(desktopRuntime + "/ddd")) << "the session's folder is not used";
}

// Anything but our own private folders and a regular lock file of ours is
// refused with words that name the place, and nothing is created through a
// link or blocked on.
TEST(LinuxSingleInstance, UnsafeFolderOrLockFileFailsWithAReason) {
    const struct {
        const char* name;
        std::function<void(const std::string& top, const std::string& lock)> plant;
        bool namesLockFile; ///< the reason names ddd, else the data file's folder
    } cases[] = {
        {"folder open to others",
         [](const std::string&, const std::string& lock) {
             fs::create_directories(lock);
             fs::permissions(lock, fs::perms::all);
         },
         false},
        {"folder is a link",
         [](const std::string& top, const std::string& lock) {
             fs::create_directory(top + "/elsewhere");
             fs::permissions(top + "/elsewhere", fs::perms::owner_all);
             fs::create_directory_symlink(top + "/elsewhere", lock);
         },
         false},
        {"lock is a link",
         [](const std::string& top, const std::string& lock) {
             fs::create_directories(lock);
             fs::permissions(lock, fs::perms::owner_all);
             fs::create_symlink(top + "/target", lock + "/ddd");
         },
         true},
        {"lock is a FIFO",
         [](const std::string&, const std::string& lock) {
             fs::create_directories(lock);
             fs::permissions(lock, fs::perms::owner_all);
             ASSERT_EQ(mkfifo((lock + "/ddd").c_str(), 0600), 0);
         },
         true},
        {"lock is a folder",
         [](const std::string&, const std::string& lock) {
             fs::create_directories(lock + "/ddd");
             fs::permissions(lock, fs::perms::owner_all);
         },
         true},
    };
    for (const auto& c : cases) {
        Home home;
        fs::create_directories(home.folder / ".cache/taviro");
        fs::permissions(home.folder / ".cache/taviro", fs::perms::owner_all);
        c.plant(home.folder.path, home.lockFolder);
        std::string got = InChild([] {
            LinuxPlatform platform;
            InstanceResult r = platform.AcquireSingleInstance(gDataFile);
            return std::string(Name(r)) + " | " + platform.SingleInstanceFailure();
        });
        EXPECT_TRUE(got.starts_with("Failed | ")) << c.name << ": " << got;
        const std::string named = c.namesLockFile ? home.lockFolder + "/ddd" : home.lockFolder;
        EXPECT_NE(got.find(named), std::string::npos) << c.name << ": " << got;
        EXPECT_FALSE(fs::exists(home.folder / "target")) << c.name;
    }
}

// A second start asks the holder to show its window; a holder that crashed
// left its socket behind, which neither answers nor stops the next holder.
TEST(LinuxSingleInstance, ShowRequestReachesTheHolder) {
    Home runtime;
    {
        RunningCopy holder(true);
        ASSERT_EQ(holder.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(gDataFile), InstanceResult::AlreadyRunning);
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
    }
    EXPECT_EQ(fs::status(runtime.lockFolder + "/" + platform_linux::kShowSocketName).type(),
              fs::file_type::socket);
    {
        RunningCopy deaf(false);
        ASSERT_EQ(deaf.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(gDataFile), InstanceResult::AlreadyRunning);
        EXPECT_FALSE(second.AskRunningCopyToShow());
    }
    {
        RunningCopy holder(true);
        ASSERT_EQ(holder.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(gDataFile), InstanceResult::AlreadyRunning);
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
    }
    // The holder of the guard does not ask itself.
    LinuxPlatform only;
    ASSERT_EQ(only.AcquireSingleInstance(gDataFile), InstanceResult::First);
    EXPECT_FALSE(only.AskRunningCopyToShow());
}

// Another user of the computer plants what he can where the lock used to
// live (a shared runtime folder), or holds a lock there: the program still
// takes its own guard. Where he got into the user's home first (a home all
// may write), the program says so instead of leaving silently.
TEST(LinuxSingleInstance, AnotherUserCannotTakeOrBlockTheGuard) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    Home home;
    fs::permissions(home.folder.path, fs::perms::owner_all | fs::perms::others_exec);
    const std::string shared = home.folder / "shared-run";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    ScopedEnv runtime("XDG_RUNTIME_DIR", shared.c_str());

    // A ddd of his own in a shared runtime folder, locked by him for as long
    // as he likes, and a link of his beside it.
    ASSERT_EQ(AsNobody([&] {
                  return std::to_string(
                      symlink((home.folder / "victim").c_str(), (shared + "/taviro-show").c_str()));
              }),
              "0");
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    pid_t stranger = fork();
    if (stranger == 0) {
        int fd = -1;
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
            fd = open((shared + "/ddd").c_str(), O_RDWR | O_CREAT, 0644);
        char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(locked[1], &ok, 1);
        pause();
        _exit(0);
    }
    ASSERT_EQ(ReadByte(locked[0]), 'y');
    EXPECT_EQ(AcquireInChild(), "First");
    kill(stranger, SIGKILL);
    waitpid(stranger, nullptr, 0);
    EXPECT_FALSE(fs::exists(home.folder / "victim"));

    // A home all may write: the cache folder he made there, or his link in
    // its place, is refused by name.
    fs::permissions(home.folder.path, fs::perms::all | fs::perms::sticky_bit);
    for (const char* planted : {"folder", "link"}) {
        fs::remove_all(home.folder / ".cache");
        ASSERT_EQ(AsNobody([&] {
                      const std::string path = home.folder / ".cache";
                      int rc = std::string(planted) == "folder"
                                   ? mkdir(path.c_str(), 0777)
                                   : symlink((home.folder / "victim").c_str(), path.c_str());
                      return std::to_string(rc);
                  }),
                  "0");
        std::string got = InChild([] {
            LinuxPlatform platform;
            std::string r = Name(platform.AcquireSingleInstance(gDataFile));
            return r + " | " + platform.SingleInstanceFailure();
        });
        EXPECT_TRUE(got.starts_with("Failed | ")) << planted << ": " << got;
        EXPECT_NE(got.find(home.folder / ".cache"), std::string::npos) << got;
        EXPECT_FALSE(fs::exists(home.folder / "victim"));
    }
    fs::remove_all(home.folder / ".cache");
}

// The show channel answers no one but the user: his private folder keeps
// others from reaching it, and should it be opened up by hand, the holder
// still ignores a stranger's call.
TEST(LinuxSingleInstance, AnotherUserCannotDriveTheShowChannel) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    Home runtime;
    RunningCopy holder(true);
    ASSERT_EQ(holder.guard, "First");
    const std::string socketPath = runtime.lockFolder + "/" + platform_linux::kShowSocketName;
    // Every folder on the way the stranger may pass; only the last one decides.
    const std::string cache = runtime.folder / ".cache";
    for (const std::string& way : {runtime.folder.path.string(), cache, cache + "/taviro"})
        fs::permissions(way, fs::perms::owner_all | fs::perms::others_exec);

    EXPECT_EQ(AsNobody([&] { return ConnectRaw(socketPath); }), "refused by the folder");
    fs::permissions(runtime.lockFolder, fs::perms::all);
    fs::permissions(socketPath, fs::perms::all);
    EXPECT_EQ(AsNobody([&] { return ConnectRaw(socketPath); }), "no answer");
    fs::permissions(runtime.lockFolder, fs::perms::owner_all);

    // The first request the holder saw is ours.
    EXPECT_EQ(ConnectRaw(socketPath), "answered y");
    EXPECT_TRUE(holder.SawRequest());
    pollfd more{holder.requests[0], POLLIN, 0};
    EXPECT_EQ(poll(&more, 1, 0), 0) << "a stranger's call was taken for a request";
}
