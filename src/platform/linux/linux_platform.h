// The platform layer of the program on Linux.
#pragma once

#include "platform/linux/activity_watch.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/local_addresses.h"
#include "platform/linux/memory.h"
#include "platform/linux/network_watch.h"
#include "platform/linux/processes.h"
#include "platform/linux/single_instance.h"
#include "platform/linux/sound_player.h"
#include "platform/platform.h"

class LinuxPlatform final : public Platform {
public:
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
    // Each reader keeps what cannot have changed since its last read; the
    // watch tells the network readers when the links or addresses changed.
    platform_linux::ProcessSnapshotReader processes_;
    // Declared ahead of the two readers whose callbacks use it, so it is built before them and
    // destroyed after them.
    platform_linux::NetworkChangeWatch networkWatch_;
    // The callback captures this, so the object must stay where it is; the reader's deleted copy
    // operations already keep the platform from being copied or moved.
    platform_linux::InterfaceTableReader interfaces_{"/sys/class/net",
                                                     [this] { return networkWatch_.Generation(); }};
    // Each network reader remembers the generation of its own last read, so a change seen by one
    // is still noticed by the other.
    platform_linux::LocalAddressReader addresses_{[this] { return networkWatch_.Generation(); }};
    platform_linux::MemoryStatusReader memory_;
    platform_linux::SoundPlayer sound_;
    platform_linux::InstanceGuard guard_;
    platform_linux::UserActivityWatch activity_;
};
