// The platform layer of the program on Windows: each call goes to the file
// of its facility; the small ones are here.
#include "platform/windows/windows_platform.h"

#include "platform/windows/autorun.h"
#include "platform/windows/interfaces.h"
#include "platform/windows/local_addresses.h"
#include "platform/windows/paths.h"
#include "platform/windows/processes.h"
#include "platform/windows/shell.h"
#include "platform/windows/sound.h"
#include "platform/windows/wide_text.h"

#include <windows.h>

namespace {

constexpr const char* kUnknownUser = "n/a";
// A second start waits this long for the first copy to confirm that it
// showed its window; it ends either way.
constexpr unsigned long kShowAnswerWaitMs = 5000;

} // namespace

using namespace platform_windows;

WindowsPlatform::WindowsPlatform() : loopThread_(GetCurrentThreadId()) {
    // A thread has a message queue only once it asks for a message; make
    // sure ours has one, so that a request to end can always be posted to it.
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
}

bool WindowsPlatform::ProcessSnapshot(std::vector<ProcessEntry>& out) {
    return ReadProcessSnapshot(out);
}

bool WindowsPlatform::Terminate(std::uint32_t pid) {
    return TerminateProcessById(pid, loopThread_);
}

IfTableResult WindowsPlatform::LoadInterfaceTable(std::vector<InterfaceRow>& rows) {
    return ReadInterfaceTable(rows);
}

std::vector<std::string> WindowsPlatform::LocalAddresses() {
    return ReadLocalAddresses();
}

std::string WindowsPlatform::UserName() {
    // The longest user name plus its terminating zero.
    wchar_t name[257];
    DWORD size = sizeof name / sizeof name[0];
    if (!GetUserNameW(name, &size) || size <= 1)
        return kUnknownUser;
    return Narrow(std::wstring_view(name, size - 1));
}

MemoryStatus WindowsPlatform::Memory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return {};
    // Free virtual memory is what can still be committed (free RAM and free
    // page file), as on Linux; a 64-bit process's free address space (terabytes)
    // says nothing about the machine.
    return {status.dwMemoryLoad, status.ullAvailPhys, status.ullAvailPageFile};
}

ActivitySource WindowsPlatform::StartActivityWatch(std::function<void()> onActive) {
    return activity_.Start(std::move(onActive));
}

void WindowsPlatform::StopActivityWatch() {
    activity_.Stop();
}

void WindowsPlatform::PlaySoundFile(const std::string& path) {
    const std::optional<SoundProblem> problem = PlaySoundAsync(path);
    if (problem && soundReport_)
        soundReport_(*problem, path);
}

void WindowsPlatform::SetSoundProblemReport(
    std::function<void(SoundProblem, const std::string&)> report) {
    soundReport_ = std::move(report);
}

bool WindowsPlatform::SetAutorun(bool enabled) {
    return enabled ? WriteAutorunValue(ExecutablePath()) : DeleteAutorunValue();
}

bool WindowsPlatform::AutorunRegistered() {
    return AutorunValueExists();
}

void WindowsPlatform::OpenUrl(const std::string& url) {
    OpenAddress(url);
}

std::string WindowsPlatform::ExecutablePath() {
    return ReadExecutablePath();
}

std::string WindowsPlatform::DataFilePath() {
    return DataFilePathFor(ExecutablePath());
}

std::string WindowsPlatform::UserDataFilePath() {
    return platform_windows::UserDataFilePath();
}

InstanceResult WindowsPlatform::AcquireSingleInstance(const std::string& dataFile) {
    return instance_.Acquire(GuardSuffixFor(dataFile));
}

std::string WindowsPlatform::SingleInstanceFailure() {
    return instance_.FailureText();
}

bool WindowsPlatform::AskRunningCopyToShow() {
    return instance_.AskHolderToShow(kShowAnswerWaitMs);
}

void WindowsPlatform::WatchShowRequests(std::function<void()> onRequest) {
    instance_.WatchShowRequests(std::move(onRequest));
}
