// The scripted platform used by the tests.
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <utility>

// Failed calls are counted too, and they also empty `out`, so a test sees no stale entries.
bool FakePlatform::ProcessSnapshot(std::vector<ProcessEntry>& out) {
    ++SnapshotCalls;
    out.clear();
    if (SnapshotFails)
        return false;
    out = Processes;
    return true;
}

bool FakePlatform::Terminate(std::uint32_t pid) {
    // Recorded before any refusal, so a test can tell a refused attempt from one never made.
    TerminateAttempts.push_back(pid);
    if (RefuseTerminate.contains(pid))
        return false;
    auto it = std::find_if(Processes.begin(), Processes.end(),
                           [pid](const ProcessEntry& p) { return p.Pid == pid; });
    if (it == Processes.end())
        return false;
    // Later snapshots no longer contain the process, as after a real termination.
    Processes.erase(it);
    Terminated.push_back(pid);
    return true;
}

IfTableResult FakePlatform::LoadInterfaceTable(std::vector<InterfaceRow>& rows) {
    // The count lets tests check how often a refresh reads the table.
    ++TableCalls;
    rows.clear();
    if (TableResult == IfTableResult::Success)
        rows = Interfaces;
    return TableResult;
}

std::vector<std::string> FakePlatform::LocalAddresses() {
    ++AddressCalls;
    return Addresses;
}

bool FakePlatform::SetAutorun(bool enabled) {
    ++SetAutorunCalls;
    // A failure keeps the earlier Autorun value.
    if (AutorunFails)
        return false;
    Autorun = enabled;
    return true;
}

std::string FakePlatform::DataFilePath() {
    if (!DataPath.empty())
        return DataPath;
    // "/opt/x/y" gives "/opt/x/taviro.ini"; a path without a slash gives "./taviro.ini".
    auto slash = ExePath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : ExePath.substr(0, slash);
    return folder + "/taviro.ini";
}

std::string FakePlatform::UserDataFilePath() {
    if (!UserDataPath.empty())
        return UserDataPath;
    auto slash = ExePath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : ExePath.substr(0, slash);
    return folder + "/own/taviro.ini";
}

InstanceResult FakePlatform::AcquireSingleInstance(const std::string& dataFile) {
    ++InstanceCalls;
    InstanceDataFile = dataFile;
    return Instance;
}

bool FakePlatform::AskRunningCopyToShow() {
    ++AskToShowCalls;
    return RunningCopyAnswers;
}

void FakePlatform::WatchShowRequests(std::function<void()> onRequest) {
    ++WatchShowRequestsCalls;
    // A later call replaces the earlier handler.
    ShowRequestHandler = std::move(onRequest);
}

bool FakePlatform::SendShowRequest() {
    if (!ShowRequestHandler)
        return false;
    ShowRequestHandler();
    return true;
}

ActivitySource FakePlatform::StartActivityWatch(std::function<void()> onActive) {
    ++ActivityWatchStarts;
    // With no source any earlier handler is dropped as well, so FireUserActive then returns false.
    ActivityHandler = Activity == ActivitySource::None ? nullptr : std::move(onActive);
    return Activity;
}

bool FakePlatform::FireUserActive() {
    if (!ActivityHandler)
        return false;
    // Runs the handler synchronously, so its effects are visible when the call returns.
    ActivityHandler();
    return true;
}
