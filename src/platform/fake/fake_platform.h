// A platform that does what its public fields say, for tests. Tests set the
// fields directly and read back what the program asked for.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FakePlatform : public Platform {
public:
    // Processes: the snapshot returns Processes unless SnapshotFails.
    // Terminate refuses pids in RefuseTerminate and pids not in Processes;
    // on success it removes the pid from Processes and records it.
    std::vector<ProcessEntry> Processes;
    bool SnapshotFails = false;
    std::set<std::uint32_t> RefuseTerminate;
    std::vector<std::uint32_t> Terminated;        ///< successful terminations, in order
    std::vector<std::uint32_t> TerminateAttempts; ///< every Terminate call, in order
    int SnapshotCalls = 0;

    // Network: the table is Interfaces when TableResult is Success, empty otherwise.
    IfTableResult TableResult = IfTableResult::Success;
    std::vector<InterfaceRow> Interfaces;
    std::vector<std::string> Addresses{"127.0.0.1"};
    int TableCalls = 0;
    int AddressCalls = 0;

    std::string User = "n/a";
    MemoryStatus Mem;

    // User activity: StartActivityWatch keeps its callback (none when
    // Activity is None) and answers Activity; FireUserActive runs it.
    ActivitySource Activity = ActivitySource::Cursor;
    std::function<void()> ActivityHandler;
    int ActivityWatchStarts = 0;
    bool ActivityWatched() const { return static_cast<bool>(ActivityHandler); }
    /// Acts as the user becoming active. False when nothing watches.
    bool FireUserActive();

    std::vector<std::string> SoundsPlayed; ///< every PlaySoundFile path, in order
    /// When set, every PlaySoundFile reports this problem.
    std::optional<SoundProblem> SoundFails;
    std::function<void(SoundProblem, const std::string&)> SoundProblemReport;

    // Autostart: SetAutorun stores the wish in Autorun unless AutorunFails.
    bool Autorun = false;
    bool AutorunFails = false;
    int SetAutorunCalls = 0;

    std::vector<std::string> UrlsOpened;

    std::string ExePath = "/opt/taviro/taviro";
    /// The data file path; when empty, taviro.ini beside ExePath.
    std::string DataPath;

    InstanceResult Instance = InstanceResult::First;
    int InstanceCalls = 0;
    /// The data file the last AcquireSingleInstance() guarded.
    std::string InstanceDataFile;
    /// What UserDataFilePath() returns; empty: "own/taviro.ini" beside the executable.
    std::string UserDataPath;
    /// What SingleInstanceFailure() says.
    std::string InstanceFailure = "the lock folder is open to other users";

    // Show requests: AskRunningCopyToShow answers RunningCopyAnswers;
    // WatchShowRequests keeps its handler, which SendShowRequest runs.
    bool RunningCopyAnswers = true;
    int AskToShowCalls = 0;
    int WatchShowRequestsCalls = 0;
    std::function<void()> ShowRequestHandler;
    /// Acts as another start asking this copy to show its window.
    /// False when nothing watches for requests.
    bool SendShowRequest();

    bool ProcessSnapshot(std::vector<ProcessEntry>& out) override;
    bool Terminate(std::uint32_t pid) override;
    IfTableResult LoadInterfaceTable(std::vector<InterfaceRow>& rows) override;
    std::vector<std::string> LocalAddresses() override;
    std::string UserName() override { return User; }
    MemoryStatus Memory() override { return Mem; }
    ActivitySource StartActivityWatch(std::function<void()> onActive) override;
    void StopActivityWatch() override { ActivityHandler = nullptr; }
    void PlaySoundFile(const std::string& path) override {
        SoundsPlayed.push_back(path);
        if (SoundFails && SoundProblemReport)
            SoundProblemReport(*SoundFails, path);
    }
    void
    SetSoundProblemReport(std::function<void(SoundProblem, const std::string&)> report) override {
        SoundProblemReport = std::move(report);
    }
    bool SetAutorun(bool enabled) override;
    bool AutorunRegistered() override { return Autorun; }
    void OpenUrl(const std::string& url) override { UrlsOpened.push_back(url); }
    std::string ExecutablePath() override { return ExePath; }
    std::string DataFilePath() override;
    std::string UserDataFilePath() override;
    InstanceResult AcquireSingleInstance(const std::string& dataFile) override;
    std::string SingleInstanceFailure() override { return InstanceFailure; }
    bool AskRunningCopyToShow() override;
    void WatchShowRequests(std::function<void()> onRequest) override;
};
