// The platform layer of the program on Windows.
#pragma once

#include "platform/platform.h"
#include "platform/windows/activity_poll.h"
#include "platform/windows/single_instance.h"

#include <cstdint>
#include <functional>
#include <string>

class WindowsPlatform final : public Platform {
public:
    /// Construct on the thread that runs the program's message loop: a
    /// termination of our own process asks that loop to end.
    WindowsPlatform();

    bool ProcessSnapshot(std::vector<ProcessEntry>& out) override;
    bool Terminate(std::uint32_t pid) override;
    IfTableResult LoadInterfaceTable(std::vector<InterfaceRow>& rows) override;
    std::vector<std::string> LocalAddresses() override;
    std::string UserName() override;
    MemoryStatus Memory() override;
    ActivitySource StartActivityWatch(std::function<void()> onActive) override;
    void StopActivityWatch() override;
    void PlaySoundFile(const std::string& path) override;
    void
    SetSoundProblemReport(std::function<void(SoundProblem, const std::string&)> report) override;
    bool SetAutorun(bool enabled) override;
    bool AutorunRegistered() override;
    void OpenUrl(const std::string& url) override;
    std::string ExecutablePath() override;
    std::string DataFilePath() override;
    std::string UserDataFilePath() override;
    InstanceResult AcquireSingleInstance(const std::string& dataFile) override;
    std::string SingleInstanceFailure() override;
    bool AskRunningCopyToShow() override;
    void WatchShowRequests(std::function<void()> onRequest) override;

private:
    std::uint32_t loopThread_;
    platform_windows::SingleInstance instance_{L"ddd"};
    platform_windows::ActivityPoll activity_;
    std::function<void(SoundProblem, const std::string&)> soundReport_;
};
