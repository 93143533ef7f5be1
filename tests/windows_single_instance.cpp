// The single-instance guard "ddd" and the show request between two copies,
// each copy a real process. These tests use the program's own object names,
// so ctest runs them one at a time.
#include "platform/windows/paths.h"
#include "platform/windows/windows_platform.h"
#include "windows/child_process.h"

#include <windows.h>

#include <gtest/gtest.h>

using windows_test::ChildProcess;
using windows_test::NamedEvent;

namespace {

// The data file the guards of these tests stand for; it need not exist.
const std::string kDataFile = "C:\\taviro-guard-test\\taviro.ini";

enum ChildResult : unsigned long {
    kFirst = 10,
    kAlreadyRunning = 11,
    kFailed = 12,
    kAnswered = 20,
    kNotAnswered = 21,
};

unsigned long ResultCode(InstanceResult result) {
    switch (result) {
    case InstanceResult::First:
        return kFirst;
    case InstanceResult::AlreadyRunning:
        return kAlreadyRunning;
    case InstanceResult::Failed:
        break;
    }
    return kFailed;
}

/// Takes the guard, tells the parent (args[0]) and stays until ended.
TAVIRO_CHILD_MODE(hold) {
    WindowsPlatform platform;
    if (platform.AcquireSingleInstance(kDataFile) != InstanceResult::First)
        return kAlreadyRunning;
    windows_test::SignalEvent(args.at(0));
    Sleep(INFINITE);
    return 0;
}

/// A second start: reports what the guard said.
TAVIRO_CHILD_MODE(acquire) {
    WindowsPlatform platform;
    return static_cast<int>(ResultCode(platform.AcquireSingleInstance(kDataFile)));
}

/// A second start that asks the first copy to show its window.
TAVIRO_CHILD_MODE(ask) {
    WindowsPlatform platform;
    if (platform.AcquireSingleInstance(kDataFile) != InstanceResult::AlreadyRunning)
        return kFirst;
    return platform.AskRunningCopyToShow() ? kAnswered : kNotAnswered;
}

TEST(WindowsSingleInstance, GuardHeldByAnotherProcessLastsExactlyAsLongAsThatProcess) {
    NamedEvent ready;
    {
        ChildProcess first(L"hold", {ready.Name()});
        ASSERT_TRUE(first.Started());
        ASSERT_TRUE(ready.Wait());

        WindowsPlatform second;
        EXPECT_EQ(second.AcquireSingleInstance(kDataFile), InstanceResult::AlreadyRunning);
        ChildProcess third(L"acquire");
        EXPECT_EQ(third.WaitForExit(), static_cast<unsigned long>(kAlreadyRunning));

        ASSERT_TRUE(second.Terminate(first.Pid()));
        ASSERT_TRUE(first.WaitForExit().has_value());
    }
    // The holder is gone, and with it the guard: the next start is the first.
    WindowsPlatform next;
    EXPECT_EQ(next.AcquireSingleInstance(kDataFile), InstanceResult::First);
    ChildProcess later(L"acquire");
    EXPECT_EQ(later.WaitForExit(), static_cast<unsigned long>(kAlreadyRunning));
}

TEST(WindowsSingleInstance, SecondStartMakesTheFirstShowItsWindowOnItsWindowThread) {
    WindowsPlatform platform;
    ASSERT_EQ(platform.AcquireSingleInstance(kDataFile), InstanceResult::First);
    int requests = 0;
    DWORD requestThread = 0;
    platform.WatchShowRequests([&] {
        ++requests;
        requestThread = GetCurrentThreadId();
    });

    ChildProcess second(L"ask");
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExitPumpingMessages(), static_cast<unsigned long>(kAnswered));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(requestThread, GetCurrentThreadId());

    ChildProcess third(L"ask");
    EXPECT_EQ(third.WaitForExitPumpingMessages(), static_cast<unsigned long>(kAnswered));
    EXPECT_EQ(requests, 2);
}

TEST(WindowsSingleInstance, AskingWithoutARunningCopyGetsNoAnswer) {
    WindowsPlatform platform;
    EXPECT_FALSE(platform.AskRunningCopyToShow());
}

TEST(WindowsSingleInstance, NameTakenByAnotherKindOfObjectFailsWithAReason) {
    // Anyone in the session can take the name first, as an event for instance.
    const std::wstring name = L"ddd" + platform_windows::GuardSuffixFor(kDataFile);
    HANDLE squatter = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(squatter, nullptr);
    WindowsPlatform platform;
    EXPECT_EQ(platform.AcquireSingleInstance(kDataFile), InstanceResult::Failed);
    const std::string reason = platform.SingleInstanceFailure();
    EXPECT_NE(reason.find("\"ddd "), std::string::npos) << reason;
    EXPECT_GT(reason.size(), 40u) << reason;
    CloseHandle(squatter);
}

// One guard per data file, whatever spelling names it; another data file
// has its own.
TEST(WindowsSingleInstance, OneGuardPerDataFile) {
    WindowsPlatform first;
    ASSERT_EQ(first.AcquireSingleInstance("C:\\taviro-guard-test\\one.ini"), InstanceResult::First);
    EXPECT_EQ(WindowsPlatform().AcquireSingleInstance("c:/TAVIRO-guard-test/x/../ONE.ini"),
              InstanceResult::AlreadyRunning);
    EXPECT_EQ(WindowsPlatform().AcquireSingleInstance("C:\\taviro-guard-test\\other.ini"),
              InstanceResult::First);
}

} // namespace
