// The platform layer of the program on Linux: each call goes to the file
// of its facility.
#include "platform/linux/linux_platform.h"

#include "platform/linux/autostart.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/local_addresses.h"
#include "platform/linux/memory.h"
#include "platform/linux/paths.h"
#include "platform/linux/processes.h"

#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUnknownUser = "n/a";

// Also false before any application object exists, since the cast of a null instance gives null.
bool HaveGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool LinuxPlatform::ProcessSnapshot(std::vector<ProcessEntry>& out) {
    return processes_.Read(out);
}

bool LinuxPlatform::Terminate(std::uint32_t pid) {
    return platform_linux::KillProcess(pid);
}

IfTableResult LinuxPlatform::LoadInterfaceTable(std::vector<InterfaceRow>& rows) {
    return interfaces_.Read(rows);
}

std::vector<std::string> LinuxPlatform::LocalAddresses() {
    return addresses_.Read();
}

std::string LinuxPlatform::UserName() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when no entry matches and then leaves found null, so both are
    // tested. The name points into buf; returning it as a string copies it before buf is freed.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found ||
        !found->pw_name || !found->pw_name[0])
        return kUnknownUser;
    return found->pw_name;
}

MemoryStatus LinuxPlatform::Memory() {
    return memory_.Read();
}

ActivitySource LinuxPlatform::StartActivityWatch(std::function<void()> onActive) {
    // Every source listens through the event loop of a Qt program.
    if (!HaveGuiApplication()) {
        // An earlier watch is ended here too, so that None is true of the state left behind and
        // the old callback is not called again.
        activity_.Stop();
        return ActivitySource::None;
    }
    return activity_.Start(std::move(onActive));
}

void LinuxPlatform::StopActivityWatch() {
    activity_.Stop();
}

void LinuxPlatform::PlaySoundFile(const std::string& path) {
    sound_.Play(path);
}

void LinuxPlatform::SetSoundProblemReport(
    std::function<void(SoundProblem, const std::string&)> report) {
    sound_.SetProblemReport(std::move(report));
}

bool LinuxPlatform::SetAutorun(bool enabled) {
    if (!enabled)
        return platform_linux::RemoveAutostartEntry();
    std::string exe = ExecutablePath();
    // An empty path gives false before the entry or its link is touched.
    return !exe.empty() && platform_linux::WriteAutostartEntry(exe);
}

bool LinuxPlatform::AutorunRegistered() {
    return platform_linux::AutostartEntryExists();
}

void LinuxPlatform::OpenUrl(const std::string& url) {
    if (HaveGuiApplication())
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string LinuxPlatform::ExecutablePath() {
    return platform_linux::ReadExecutablePath();
}

std::string LinuxPlatform::DataFilePath() {
    return platform_linux::DataFilePathFor(ExecutablePath());
}

std::string LinuxPlatform::UserDataFilePath() {
    return platform_linux::UserDataFilePath();
}

InstanceResult LinuxPlatform::AcquireSingleInstance(const std::string& dataFile) {
    return guard_.Acquire(dataFile);
}

std::string LinuxPlatform::SingleInstanceFailure() {
    return guard_.Failure();
}

bool LinuxPlatform::AskRunningCopyToShow() {
    return guard_.AskHolderToShow();
}

void LinuxPlatform::WatchShowRequests(std::function<void()> onRequest) {
    // The guard still holds; only a second start cannot bring the window up.
    if (!guard_.WatchShowRequests(std::move(onRequest)))
        qWarning("Тавиро: %s", guard_.Failure().c_str());
}
