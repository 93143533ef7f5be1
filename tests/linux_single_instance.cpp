// The one-copy-per-user guard of the Linux platform layer and its
// show-window channel: where the lock may live, what refuses it, and that
// another user can neither take it, block it nor drive the running copy.
#include "platform/linux/linux_platform.h"
#include "platform/linux/show_requests.h"
#include "platform/linux/single_instance.h"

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
    return InChild([] { return Name(LinuxPlatform().AcquireSingleInstance()); });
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
            InstanceResult r = platform.AcquireSingleInstance();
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

// A private folder for the session's runtime files, as logind makes it.
struct RuntimeFolder {
    TempFolder folder;
    ScopedEnv env{"XDG_RUNTIME_DIR", folder.path.c_str()};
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
    RuntimeFolder runtime;
    {
        RunningCopy holder(false);
        ASSERT_EQ(holder.guard, "First");
        EXPECT_TRUE(fs::is_regular_file(runtime.folder / "ddd"));
        EXPECT_EQ(AcquireInChild(), "AlreadyRunning");
        // Killed: the kernel drops the lock of a crashed holder.
    }
    EXPECT_EQ(AcquireInChild(), "First");

    // One process holds it once: asking again keeps it, another copy of the
    // platform in the same process counts as a second program.
    LinuxPlatform first;
    EXPECT_EQ(first.AcquireSingleInstance(), InstanceResult::First);
    EXPECT_EQ(first.AcquireSingleInstance(), InstanceResult::First);
    EXPECT_EQ(LinuxPlatform().AcquireSingleInstance(), InstanceResult::AlreadyRunning);
    EXPECT_EQ(AcquireInChild(), "AlreadyRunning");
}

// The runtime folder is used only when it is a real, private folder of ours;
// otherwise the lock goes to a private folder under the user's own cache.
TEST(LinuxSingleInstance, RuntimeFolderOnlyWhenItIsPrivate) {
    const struct {
        const char* name;
        std::function<std::optional<std::string>(const TempFolder&)> runtime;
        bool usesRuntime;
    } cases[] = {
        {"private", [](const TempFolder& t) { return t / "run"; }, true},
        {"unset", [](const TempFolder&) { return std::nullopt; }, false},
        {"relative", [](const TempFolder&) { return std::string("run"); }, false},
        {"missing", [](const TempFolder& t) { return t / "absent"; }, false},
        {"readable by others",
         [](const TempFolder& t) {
             fs::permissions(t / "run", fs::perms::others_read | fs::perms::others_exec,
                             fs::perm_options::add);
             return t / "run";
         },
         false},
        {"shared like /tmp",
         [](const TempFolder& t) {
             fs::permissions(t / "run", fs::perms::all | fs::perms::sticky_bit);
             return t / "run";
         },
         false},
        {"a link to a private folder",
         [](const TempFolder& t) {
             fs::create_directory_symlink(t / "run", t / "link");
             return t / "link";
         },
         false},
    };
    for (const auto& c : cases) {
        TempFolder top;
        fs::create_directory(top / "run");
        fs::permissions(top / "run", fs::perms::owner_all);
        ScopedEnv cache("XDG_CACHE_HOME", (top / "cache").c_str());
        auto runtimePath = c.runtime(top);
        ScopedEnv runtime("XDG_RUNTIME_DIR", runtimePath ? runtimePath->c_str() : nullptr);

        std::string path, why;
        int fd = platform_linux::OpenInstanceFolder(path, why);
        ASSERT_GE(fd, 0) << c.name << ": " << why;
        close(fd);
        EXPECT_EQ(path, c.usesRuntime ? top / "run" : top / "cache/taviro") << c.name;
        EXPECT_EQ(fs::symlink_status(path).permissions() & fs::perms::all, fs::perms::owner_all)
            << c.name;
        EXPECT_EQ(AcquireInChild(), "First") << c.name;
        EXPECT_TRUE(fs::is_regular_file(path + "/ddd")) << c.name;
    }
}

// Anything but our own private folder and a regular lock file of ours is
// refused with words that name the place, and nothing is created through a
// link or blocked on.
TEST(LinuxSingleInstance, UnsafeFolderOrLockFileFailsWithAReason) {
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> plant;
        const char* reasonNames; ///< the path the reason must name, below the top folder
    } cases[] = {
        {"folder open to others",
         [](const TempFolder& t) {
             fs::create_directories(t / "cache/taviro");
             fs::permissions(t / "cache/taviro", fs::perms::all);
         },
         "cache/taviro"},
        {"folder is a link",
         [](const TempFolder& t) {
             fs::create_directories(t / "cache");
             fs::create_directory(t / "elsewhere");
             fs::permissions(t / "elsewhere", fs::perms::owner_all);
             fs::create_directory_symlink(t / "elsewhere", t / "cache/taviro");
         },
         "cache/taviro"},
        {"lock is a link",
         [](const TempFolder& t) {
             fs::create_directories(t / "cache/taviro");
             fs::permissions(t / "cache/taviro", fs::perms::owner_all);
             fs::create_symlink(t / "target", t / "cache/taviro/ddd");
         },
         "cache/taviro/ddd"},
        {"lock is a FIFO",
         [](const TempFolder& t) {
             fs::create_directories(t / "cache/taviro");
             fs::permissions(t / "cache/taviro", fs::perms::owner_all);
             ASSERT_EQ(mkfifo((t / "cache/taviro/ddd").c_str(), 0600), 0);
         },
         "cache/taviro/ddd"},
        {"lock is a folder",
         [](const TempFolder& t) {
             fs::create_directories(t / "cache/taviro/ddd");
             fs::permissions(t / "cache/taviro", fs::perms::owner_all);
         },
         "cache/taviro/ddd"},
    };
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    for (const auto& c : cases) {
        TempFolder top;
        ScopedEnv cache("XDG_CACHE_HOME", (top / "cache").c_str());
        c.plant(top);
        std::string got = InChild([] {
            LinuxPlatform platform;
            InstanceResult r = platform.AcquireSingleInstance();
            return std::string(Name(r)) + " | " + platform.SingleInstanceFailure();
        });
        EXPECT_TRUE(got.starts_with("Failed | ")) << c.name << ": " << got;
        EXPECT_NE(got.find(top / c.reasonNames), std::string::npos) << c.name << ": " << got;
        EXPECT_FALSE(fs::exists(top / "target")) << c.name;
    }
}

// A second start asks the holder to show its window; a holder that crashed
// left its socket behind, which neither answers nor stops the next holder.
TEST(LinuxSingleInstance, ShowRequestReachesTheHolder) {
    RuntimeFolder runtime;
    {
        RunningCopy holder(true);
        ASSERT_EQ(holder.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(), InstanceResult::AlreadyRunning);
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
    }
    EXPECT_EQ(fs::status(runtime.folder / platform_linux::kShowSocketName).type(),
              fs::file_type::socket);
    {
        RunningCopy deaf(false);
        ASSERT_EQ(deaf.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(), InstanceResult::AlreadyRunning);
        EXPECT_FALSE(second.AskRunningCopyToShow());
    }
    {
        RunningCopy holder(true);
        ASSERT_EQ(holder.guard, "First");
        LinuxPlatform second;
        ASSERT_EQ(second.AcquireSingleInstance(), InstanceResult::AlreadyRunning);
        EXPECT_TRUE(second.AskRunningCopyToShow());
        EXPECT_TRUE(holder.SawRequest());
    }
    // The holder of the guard does not ask itself.
    LinuxPlatform only;
    ASSERT_EQ(only.AcquireSingleInstance(), InstanceResult::First);
    EXPECT_FALSE(only.AskRunningCopyToShow());
}

// Another user of the computer plants what he can where the lock used to
// live, or holds a lock there: the program still takes its own guard. Where
// he got to the guard's folder first, the program says so instead of
// leaving silently.
TEST(LinuxSingleInstance, AnotherUserCannotTakeOrBlockTheGuard) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    TempFolder top;
    fs::permissions(top.path, fs::perms::owner_all | fs::perms::others_exec);
    // Shared folders, writable by all with the sticky bit, as /tmp is.
    for (const char* shared : {"shared-run", "shared-cache"}) {
        fs::create_directory(top / shared);
        fs::permissions(top / shared, fs::perms::all | fs::perms::sticky_bit);
    }
    ScopedEnv cache("XDG_CACHE_HOME", (top / "cache").c_str());
    ScopedEnv runtime("XDG_RUNTIME_DIR", (top / "shared-run").c_str());

    // A link named ddd in a shared runtime folder.
    ASSERT_EQ(AsNobody([&] {
                  return std::to_string(
                      symlink((top / "victim").c_str(), (top / "shared-run/ddd").c_str()));
              }),
              "0");
    EXPECT_EQ(AcquireInChild(), "First");
    EXPECT_FALSE(fs::exists(top / "victim"));
    fs::remove(top / "shared-run/ddd");

    // A ddd of his own there, locked by him for as long as he likes.
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    pid_t stranger = fork();
    if (stranger == 0) {
        int fd = -1;
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
            fd = open((top / "shared-run/ddd").c_str(), O_RDWR | O_CREAT, 0644);
        char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(locked[1], &ok, 1);
        pause();
        _exit(0);
    }
    ASSERT_EQ(ReadByte(locked[0]), 'y');
    EXPECT_EQ(AcquireInChild(), "First");
    kill(stranger, SIGKILL);
    waitpid(stranger, nullptr, 0);

    // With no runtime folder, where he made the guard's folder, or a link
    // in its place, first (only possible where the cache folder is shared).
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv sharedCache("XDG_CACHE_HOME", (top / "shared-cache").c_str());
    for (const char* planted : {"folder", "link"}) {
        fs::remove_all(top / "shared-cache/taviro");
        ASSERT_EQ(AsNobody([&] {
                      const std::string path = top / "shared-cache/taviro";
                      int rc = std::string(planted) == "folder"
                                   ? mkdir(path.c_str(), 0700)
                                   : symlink((top / "victim").c_str(), path.c_str());
                      return std::to_string(rc);
                  }),
                  "0");
        std::string got = InChild([] {
            LinuxPlatform platform;
            std::string r = Name(platform.AcquireSingleInstance());
            return r + " | " + platform.SingleInstanceFailure();
        });
        EXPECT_TRUE(got.starts_with("Failed | ")) << planted << ": " << got;
        EXPECT_NE(got.find(top / "shared-cache/taviro"), std::string::npos) << got;
        EXPECT_FALSE(fs::exists(top / "victim"));
    }
}

// The show channel answers no one but the user: his private folder keeps
// others from reaching it, and should it be opened up by hand, the holder
// still ignores a stranger's call.
TEST(LinuxSingleInstance, AnotherUserCannotDriveTheShowChannel) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    RuntimeFolder runtime;
    RunningCopy holder(true);
    ASSERT_EQ(holder.guard, "First");
    const std::string socketPath = runtime.folder / platform_linux::kShowSocketName;

    EXPECT_EQ(AsNobody([&] { return ConnectRaw(socketPath); }), "refused by the folder");
    fs::permissions(runtime.folder.path, fs::perms::all);
    fs::permissions(socketPath, fs::perms::all);
    EXPECT_EQ(AsNobody([&] { return ConnectRaw(socketPath); }), "no answer");
    fs::permissions(runtime.folder.path, fs::perms::owner_all);

    // The first request the holder saw is ours.
    EXPECT_EQ(ConnectRaw(socketPath), "answered y");
    EXPECT_TRUE(holder.SawRequest());
    pollfd more{holder.requests[0], POLLIN, 0};
    EXPECT_EQ(poll(&more, 1, 0), 0) << "a stranger's call was taken for a request";
}
