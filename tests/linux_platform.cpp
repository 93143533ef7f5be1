// The Linux platform layer against the real system: processes, memory,
// addresses, the user, autostart and the data file's place.
#include "platform/linux/linux_platform.h"
#include "platform/linux/autostart.h"
#include "platform/linux/memory.h"
#include "platform/linux/paths.h"
#include "platform/linux/processes.h"

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string OwnExeName() {
    return fs::read_symlink("/proc/self/exe").filename().string();
}

} // namespace

TEST(LinuxProcesses, SnapshotListsUsAndAChildInPidOrderAndTerminateKillsIt) {
    pid_t child = 0;
    char arg0[] = "sleep", arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);

    LinuxPlatform platform;
    std::vector<ProcessEntry> list;
    ASSERT_TRUE(platform.ProcessSnapshot(list));
    std::optional<std::string> self, spawned;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(list[i - 1].Pid, list[i].Pid);
        }
        if (list[i].Pid == static_cast<std::uint32_t>(getpid()))
            self = list[i].ExeName;
        if (list[i].Pid == static_cast<std::uint32_t>(child))
            spawned = list[i].ExeName;
    }
    EXPECT_EQ(self, OwnExeName());
    EXPECT_EQ(spawned, "sleep");

    EXPECT_TRUE(platform.Terminate(static_cast<std::uint32_t>(child)));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_FALSE(platform.Terminate(static_cast<std::uint32_t>(child)));
}

TEST(LinuxProcesses, OnlyOrdinaryPidsMayBeKilled) {
    // 0 is our process group, 1 is init, and anything that becomes -1 or
    // another negative pid_t addresses groups or every process.
    const struct {
        std::uint32_t pid;
        bool killable;
    } cases[] = {{0, false},         {1, false},          {2, true},
                 {0x7fffffff, true}, {0x80000000, false}, {0xffffffff, false}};
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::IsKillablePid(c.pid), c.killable) << c.pid;
}

TEST(LinuxProcesses, OwnProcessIsAskedToEndNotKilled) {
    pid_t child = fork();
    if (child == 0) {
        platform_linux::KillProcess(static_cast<std::uint32_t>(getpid()));
        pause();
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(LinuxProcesses, NameComesFromExeLinkThenArgv0ThenComm) {
    TempFolder proc;
    auto entry = [&](const std::string& pid) {
        fs::create_directory(proc.path / pid);
        return proc / pid;
    };
    fs::create_symlink("/usr/bin/foo (deleted)", entry("12") + "/exe");
    WriteFile(entry("12") + "/comm", "other\n");
    fs::create_symlink("/opt/x/python3.11", entry("5") + "/exe");
    WriteFile(entry("3") + "/cmdline", std::string("/usr/lib/bar\0--x\0", 17));
    WriteFile(entry("3") + "/comm", "bar-comm\n");
    WriteFile(entry("7") + "/cmdline", ""); // a kernel thread: not listed
    WriteFile(entry("7") + "/comm", "kworker/0:1\n");
    WriteFile(entry("7") + "/stat", "7 (kworker/0:1) I 2 0 0 0 -1 69238880 0 0\n");
    WriteFile(entry("10") + "/cmdline", ""); // a zombie: not listed either
    WriteFile(entry("10") + "/stat", "10 (a) (b) Z 1 10 10 0 -1 4227084 0 0\n");
    // Another user's daemon that rewrote its command line into one string.
    WriteFile(entry("11") + "/cmdline",
              std::string("gdm-session-worker [pam/gdm-password]\0\0\0", 40));
    WriteFile(entry("11") + "/comm", "gdm-session-wor\n");
    WriteFile(entry("8") + "/comm", "from-comm\n"); // no command line readable
    WriteFile(entry("4") + "/cmdline", std::string("sshd: user [priv]\0", 18));
    WriteFile(entry("4") + "/comm", "sshd\n");
    WriteFile(entry("6") + "/cmdline", std::string("/opt/My Tools/tool\0-x\0", 22));
    entry("9");     // ended during the walk: nothing readable
    entry("self3"); // not a process
    WriteFile(proc / "uptime", "1 2\n");

    std::vector<ProcessEntry> list;
    ASSERT_TRUE(platform_linux::ReadProcessSnapshot(proc.path.string(), list));
    std::vector<std::pair<std::uint32_t, std::string>> got;
    for (const auto& p : list)
        got.emplace_back(p.Pid, p.ExeName);
    std::vector<std::pair<std::uint32_t, std::string>> want{
        {3, "bar"},  {4, "sshd"},      {5, "python3.11"},
        {6, "tool"}, {8, "from-comm"}, {11, "gdm-session-worker"},
        {12, "foo"}};
    EXPECT_EQ(got, want);

    EXPECT_FALSE(platform_linux::ReadProcessSnapshot(proc / "missing", list));
    EXPECT_TRUE(list.empty());
}

// What another user's process is called when only its command line and
// comm can be read.
TEST(LinuxProcesses, NameFromCommandLine) {
    using namespace std::string_literals;
    const struct {
        std::string cmdline;
        const char* comm;
        const char* name; ///< empty: the caller names it by comm
    } cases[] = {
        {"/usr/lib/bar\0--x\0"s, "", "bar"},
        {"bar\0"s, "", "bar"},
        // Rewritten into one string: the first word names the program.
        {"gdm-session-worker [pam/gdm-password]\0"s, "gdm-session-wor", "gdm-session-worker"},
        {"gdm-session-worker [pam/gdm-password]\0\0\0\0"s, "", "gdm-session-worker"},
        {"/usr/libexec/at-spi2-registryd --use-gnome-session\0"s, "at-spi2-registr",
         "at-spi2-registryd"},
        // A path with a space, as started or alone.
        {"/opt/My Tools/tool\0-x\0"s, "", "tool"},
        {"/opt/My Tools/tool\0"s, "tool", "tool"},
        {"/opt/My Tools/a long program name\0"s, "a long program ", "a long program name"},
        // An interpreter and its script rewritten into one string: comm
        // names the script.
        {"/usr/bin/python3 /usr/bin/networkd-dispatcher\0"s, "networkd-dispat",
         "networkd-dispatcher"},
        // Status lines name no file.
        {"sshd: user [priv]\0"s, "sshd", ""},
        {"postgres: checkpointer \0"s, "postgres", ""},
        {"avahi-daemon: running [host.local]\0"s, "avahi-daemon", ""},
        {"nginx: master process /usr/sbin/nginx -g daemon off;\0"s, "nginx", ""},
        {"\0\0\0"s, "x", ""},
        {"/usr/bin/\0"s, "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::NameFromCommandLine(c.cmdline, c.comm), c.name) << c.cmdline;
}

// Kernel threads are looked at once: a remembered one is not read again
// while its /proc entry stays, and a pid whose entry was made anew (a new
// process under a reused pid) is named afresh.
TEST(LinuxProcesses, KernelThreadsAreRememberedUntilTheirEntryGoes) {
    TempFolder proc;
    auto kernelThread = [&](const std::string& pid) {
        fs::create_directory(proc.path / pid);
        WriteFile(proc / (pid + "/cmdline"), "");
        WriteFile(proc / (pid + "/comm"), "kworker/" + pid + "\n");
        WriteFile(proc / (pid + "/stat"), pid + " (kworker/" + pid + ") I 2 0 0 0 -1 69238880\n");
    };
    kernelThread("2");
    kernelThread("3");
    fs::create_directory(proc.path / "40");
    fs::create_symlink("/usr/bin/editor", proc / "40/exe");

    platform_linux::ProcessSnapshotReader reader(proc.path.string());
    std::vector<ProcessEntry> list;
    auto names = [&] {
        EXPECT_TRUE(reader.Read(list));
        std::string text;
        for (const auto& p : list)
            text += std::to_string(p.Pid) + "=" + p.ExeName + " ";
        return text;
    };
    EXPECT_EQ(names(), "40=editor ");
    EXPECT_EQ(reader.RememberedKernelThreads(), 2u);

    // Were pid 2 read again, its missing command line would name it by comm.
    fs::remove(proc / "2/cmdline");
    // The program at pid 40 runs another one: its new name at once.
    fs::remove(proc / "40/exe");
    fs::create_symlink("/usr/bin/viewer", proc / "40/exe");
    EXPECT_EQ(names(), "40=viewer ");

    // Pid 3 reused by a program (its entry made while the old one still
    // exists, so it cannot get the old inode back); pid 2 gone, forgotten.
    fs::create_directory(proc.path / "new3");
    WriteFile(proc / "new3/cmdline", std::string("/usr/bin/newcomer\0", 18));
    fs::remove_all(proc.path / "3");
    fs::rename(proc.path / "new3", proc.path / "3");
    fs::remove_all(proc.path / "2");
    EXPECT_EQ(names(), "3=newcomer 40=viewer ");
    EXPECT_EQ(reader.RememberedKernelThreads(), 0u);
}

// On the real /proc: a process that runs another program under its pid
// gets the new program's name at the next walk of the same reader, and the
// kernel's own threads are never listed.
TEST(LinuxProcesses, RealProcessThatExecsIsRenamed) {
    int go[2], execed[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
    pid_t child = fork();
    if (child == 0) {
        close(execed[0]);
        char c;
        (void)!read(go[0], &c, 1);
        char arg0[] = "sleep", arg1[] = "30";
        char* argv[] = {arg0, arg1, nullptr};
        execvp("sleep", argv);
        _exit(127);
    }
    close(execed[1]);
    platform_linux::ProcessSnapshotReader reader;
    auto nameOf = [&](pid_t pid) -> std::string {
        std::vector<ProcessEntry> list;
        EXPECT_TRUE(reader.Read(list));
        for (const auto& p : list) {
            EXPECT_NE(p.ExeName, "kthreadd");
            if (p.Pid == static_cast<std::uint32_t>(pid))
                return p.ExeName;
        }
        return "<absent>";
    };
    EXPECT_EQ(nameOf(child), OwnExeName());
    ASSERT_EQ(write(go[1], "x", 1), 1);
    char c;
    EXPECT_EQ(read(execed[0], &c, 1), 0) << "the exec closes the pipe";
    EXPECT_EQ(nameOf(child), "sleep");
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(nameOf(child), "<absent>");
}

TEST(LinuxMemory, MeminfoFigures) {
    constexpr std::uint64_t KiB = 1024;
    const struct {
        const char* text;
        std::uint32_t load;
        std::uint64_t availPhys;
        std::uint64_t availVirtual;
    } cases[] = {
        // Above 4 GB nothing is capped.
        {"MemTotal:       67108864 kB\nMemFree:  1000 kB\nMemAvailable:   16777216 kB\n"
         "SwapTotal: 2097152 kB\nSwapFree:        1048576 kB\n",
         75, 16777216 * KiB, (16777216 + 1048576) * KiB},
        // Kernels without MemAvailable: MemFree stands in.
        {"MemTotal: 1000 kB\nMemFree: 250 kB\n", 75, 250 * KiB, 250 * KiB},
        {"MemTotal: 1000 kB\nMemAvailable: 1000 kB\n", 0, 1000 * KiB, 1000 * KiB},
        {"MemTotal: 1000 kB\nMemAvailable: 0 kB\n", 100, 0, 0},
        // Never above the total, never a load below zero.
        {"MemTotal: 1000 kB\nMemAvailable: 2000 kB\n", 0, 1000 * KiB, 1000 * KiB},
        {"MemFree: 250 kB\n", 0, 0, 0},
        {"MemTotal: 0 kB\nMemAvailable: 0 kB\n", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        MemoryStatus m = platform_linux::ParseMeminfo(c.text);
        EXPECT_EQ(m.MemoryLoad, c.load) << c.text;
        EXPECT_EQ(m.AvailPhys, c.availPhys) << c.text;
        EXPECT_EQ(m.AvailVirtual, c.availVirtual) << c.text;
    }

    MemoryStatus now = LinuxPlatform().Memory();
    EXPECT_LE(now.MemoryLoad, 100u);
    EXPECT_GT(now.AvailPhys, 0u);
    EXPECT_GE(now.AvailVirtual, now.AvailPhys);
}

TEST(LinuxAddresses, NoLoopbackExceptTheSingleFallback) {
    std::vector<std::string> list = LinuxPlatform().LocalAddresses();
    ASSERT_FALSE(list.empty());
    if (list == std::vector<std::string>{"127.0.0.1"})
        return;
    for (const auto& a : list) {
        in_addr addr{};
        EXPECT_EQ(inet_pton(AF_INET, a.c_str(), &addr), 1) << a;
        EXPECT_FALSE(a.starts_with("127.")) << a;
    }
}

TEST(LinuxUser, EffectiveUserName) {
    std::string name = LinuxPlatform().UserName();
    EXPECT_FALSE(name.empty());
    if (geteuid() == 0) {
        EXPECT_EQ(name, "root");
    }
}

TEST(LinuxAutostart, ExecValueQuoting) {
    const struct {
        std::string path;
        std::optional<std::string> exec;
    } cases[] = {
        {"/opt/taviro/taviro", "/opt/taviro/taviro"},
        {"/home/u/my apps/taviro", "\"/home/u/my apps/taviro\""},
        {"/a/\"q\"/t", R"("/a/\\"q\\"/t")"},
        {"/a/$HOME/`x`", R"("/a/\\$HOME/\\`x\\`")"},
        {"/a\\b", R"("/a\\\\b")"},
        {"/a/100%/t", "/a/100%%/t"},
        {"/a b/50%", "\"/a b/50%%\""},
        {"/a/it's", "\"/a/it's\""},
        {"/a/x;y&z", "\"/a/x;y&z\""},
        {"/a\tb", "\"/a\\tb\""},
        {"/a\nb", "\"/a\\nb\""},
        {"/опт/тавиро", "/опт/тавиро"},
        {"/a/\x01", std::nullopt},
        {"/a/\xff\xfe", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::DesktopExecValue(c.path), c.exec) << c.path;
}

TEST(LinuxAutostart, EntryWrittenAndRemoved) {
    TempFolder config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path.c_str());
    ScopedEnv data("XDG_DATA_HOME", (config / "data").c_str());
    std::string entry = config / "autostart/taviro.desktop";
    std::string link = config / "data/taviro/taviro-autostart";
    LinuxPlatform platform;

    EXPECT_FALSE(platform.AutorunRegistered());
    EXPECT_TRUE(platform.SetAutorun(false)) << "removing an absent entry is fine";

    // A path that is not plain is started through the private link.
    std::string exe = config / "my \"apps\"/taviro";
    ASSERT_TRUE(platform_linux::WriteAutostartEntry(exe));
    EXPECT_TRUE(platform.AutorunRegistered());
    std::string text = ReadFile(entry);
    EXPECT_EQ(text, "[Desktop Entry]\nType=Application\nName=Тавиро\nExec=" + link +
                        "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(fs::read_symlink(link), exe);
    EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // The program's own (plain) path replaces the entry whole, leaving no
    // temp file and no link.
    ASSERT_TRUE(platform.SetAutorun(true));
    EXPECT_NE(ReadFile(entry).find("\nExec=" + platform.ExecutablePath() + "\n"),
              std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(config / "autostart"), {}), 1);
    EXPECT_FALSE(fs::is_symlink(link));

    ASSERT_TRUE(platform_linux::WriteAutostartEntry("/bad\x01path"));
    EXPECT_EQ(fs::read_symlink(link), "/bad\x01path");
    EXPECT_TRUE(platform.SetAutorun(false));
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_FALSE(platform.AutorunRegistered());

    EXPECT_FALSE(platform_linux::WriteAutostartEntry("relative/taviro"));
    EXPECT_FALSE(fs::exists(entry));
}

// The entry starts the program whatever its path holds, launched as the
// desktop launches it (gio, as GNOME's session does).
TEST(LinuxAutostart, EntryStartsTheProgramWhenLaunched) {
    const char* folders[] = {
        "plain",     "with space",    "100%",         "a%%b %f %u",  "quote\"d",
        "$HOME",     "back\\slash",   "tick`id`",     "semi;colon&", "it's (1)",
        "tab\there", "звук и тавиро", "~tilde*?#<>|",
    };
    for (const char* folder : folders) {
        TempFolder top;
        ScopedEnv config("XDG_CONFIG_HOME", (top / "config").c_str());
        ScopedEnv data("XDG_DATA_HOME", (top / "data").c_str());
        const std::string marker = top / "started";
        const fs::path program = top.path / folder / "taviro";
        WriteFile(program, "#!/bin/sh\necho started > '" + marker + "'\n");
        fs::permissions(program, fs::perms::owner_all);
        ASSERT_TRUE(platform_linux::WriteAutostartEntry(program.string())) << folder;

        pid_t pid = 0;
        std::string entry = platform_linux::AutostartEntryPath();
        char gio[] = "gio", launch[] = "launch";
        char* argv[] = {gio, launch, entry.data(), nullptr};
        ASSERT_EQ(posix_spawnp(&pid, "gio", nullptr, nullptr, argv, environ), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folder;
        // The launcher starts the program and returns: wait for its mark,
        // bounded only against a program that never runs.
        for (int i = 0; i < 3000 && ReadFile(marker) != "started\n"; ++i)
            usleep(10000);
        EXPECT_EQ(ReadFile(marker), "started\n") << folder;
    }
}

TEST(LinuxDataFile, BesideTheExecutableWithItsExtensionReplaced) {
    TempFolder dir;
    const struct {
        const char* exe;
        const char* ini;
    } cases[] = {{"taviro", "taviro.ini"},
                 {"taviro.bin", "taviro.ini"},
                 {"a.b.c", "a.b.ini"},
                 {".hidden", ".hidden.ini"}};
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::DataFilePathFor(dir / c.exe), dir / c.ini) << c.exe;

    LinuxPlatform platform;
    fs::path exe = platform.ExecutablePath();
    EXPECT_EQ(exe, fs::read_symlink("/proc/self/exe"));
    EXPECT_EQ(platform.DataFilePath(), (exe.parent_path() / (OwnExeName() + ".ini")).string());
}

TEST(LinuxDataFile, UserDataFolderWhenTheProgramFolderIsNotWritable) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    TempFolder dir;
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(dir / "bin");
    fs::create_directory(dir / "data");
    ASSERT_EQ(chown((dir / "data").c_str(), kNobody, kNobody), 0);
    ScopedEnv env("XDG_DATA_HOME", (dir / "data").c_str());

    auto asNobody = [&] {
        return AsNobody([&] { return platform_linux::DataFilePathFor(dir / "bin/taviro"); });
    };
    EXPECT_EQ(asNobody(), dir / "data/taviro/taviro.ini");
    EXPECT_EQ(fs::status(dir / "data/taviro").permissions() & fs::perms::all, fs::perms::owner_all);

    // A data file already beside the program is used where it is.
    WriteFile(dir / "bin/taviro.ini", "");
    EXPECT_EQ(asNobody(), dir / "bin/taviro.ini");
}
