// The process snapshot and the kill command on the real Windows calls: a
// child with a Cyrillic program name is listed under that name and ended.
#include "platform/windows/windows_platform.h"
#include "windows/child_process.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using windows_test::ChildProcess;
using windows_test::NamedEvent;

namespace {

/// Signals the parent's event, then waits to be ended.
TAVIRO_CHILD_MODE(wait) {
    if (args.empty() || !windows_test::SignalEvent(args[0]))
        return 2;
    Sleep(INFINITE);
    return 0;
}

bool Lists(const std::vector<ProcessEntry>& snapshot, std::uint32_t pid, const std::string& name) {
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const ProcessEntry& p) { return p.Pid == pid && p.ExeName == name; });
}

bool ListsPid(const std::vector<ProcessEntry>& snapshot, std::uint32_t pid) {
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const ProcessEntry& p) { return p.Pid == pid; });
}

TEST(WindowsProcesses, ChildIsListedByItsNameAndTerminatedWithExitCodeOne) {
    windows_test::TempFolder folder;
    // A Cyrillic name with a blank: the 8-bit snapshot would show it as "?".
    const std::string exeName = "дочерний процесс.exe";
    const std::filesystem::path copy = folder.Path() / std::filesystem::u8path(exeName);
    std::filesystem::copy_file(windows_test::ThisProgram(), copy);

    NamedEvent ready;
    ChildProcess child(L"wait", {ready.Name()}, copy);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(ready.Wait());

    WindowsPlatform platform;
    std::vector<ProcessEntry> snapshot;
    ASSERT_TRUE(platform.ProcessSnapshot(snapshot));
    EXPECT_TRUE(Lists(snapshot, child.Pid(), exeName));
    EXPECT_TRUE(Lists(snapshot, GetCurrentProcessId(),
                      windows_test::Utf8(windows_test::ThisProgram().filename())));

    EXPECT_TRUE(platform.Terminate(child.Pid()));
    EXPECT_EQ(child.WaitForExit(), 1UL);
    ASSERT_TRUE(platform.ProcessSnapshot(snapshot));
    EXPECT_FALSE(ListsPid(snapshot, child.Pid()));
}

TEST(WindowsProcesses, PidsThatNameNoProcessAreRefused) {
    WindowsPlatform platform;
    for (std::uint32_t pid : {0u, 0xFFFFFFF0u})
        EXPECT_FALSE(platform.Terminate(pid)) << pid;
}

// Ending our own process must run the program's shutdown, so the request
// goes to the message loop of the thread that made the platform.
TEST(WindowsProcesses, OwnProcessIsAskedToQuitThroughItsMessageLoop) {
    WindowsPlatform platform;
    ASSERT_TRUE(platform.Terminate(GetCurrentProcessId()));
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
}

} // namespace
