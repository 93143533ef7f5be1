// The operating-system calls Тавиро relies on, behind one interface.
// Implementations: linux/ (the program), fake/ (tests). No OS types cross it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// One running process as a snapshot reports it.
struct ProcessEntry {
    std::uint32_t Pid = 0;
    /// The executable's name; may be a bare file name or a full path.
    std::string ExeName;
};

/// One row of the network interface table.
struct InterfaceRow {
    /// Interface description (on Linux the interface name).
    std::string Description;
    /// Physical address bytes; empty for links without one (loopback, tunnels).
    std::vector<std::uint8_t> PhysAddr;
    /// The host's own loopback link: it carries no traffic worth metering, so
    /// it is never offered as a link, not even by name.
    bool Loopback = false;
    /// Nominal speed in bits per second; 0 when unknown.
    std::uint64_t Speed = 0;
    /// Octets received and sent since the interface's counters started.
    std::uint64_t InOctets = 0;
    std::uint64_t OutOctets = 0;
    /// The system's index of the interface: a link made again under the same
    /// name gets another. 0 when the system does not tell.
    std::uint32_t Index = 0;
};

enum class IfTableResult {
    NoLibrary,  ///< the interface table facility is missing altogether
    TableError, ///< the facility exists but the table could not be read
    Success,
};

enum class InstanceResult {
    Failed,         ///< the guard could not be created
    AlreadyRunning, ///< another copy holds the guard
    First,          ///< this process now holds the guard until it exits
};

/// Memory figures for the tray icon, in bytes and per cent.
struct MemoryStatus {
    std::uint32_t MemoryLoad = 0;   ///< 0..100
    std::uint64_t AvailPhys = 0;    ///< free physical memory
    std::uint64_t AvailVirtual = 0; ///< free virtual memory
};

/// Why a sound was not played as asked.
enum class SoundProblem {
    FileMissing, ///< no such file, or not a readable plain file: the alert sounded instead
    NoOutput,    ///< the machine has no sound output (no device, no sound server)
    Unplayable,  ///< the file could not be played (not a WAV the player knows)
};

/// Where the news that the user became active comes from.
enum class ActivitySource {
    None,             ///< nothing here tells when the user is active
    Cursor,           ///< the pointer's position, looked at now and then
    InputTime,        ///< the system's time of the last key or pointer input
    IdleNotify,       ///< the Wayland compositor's ext_idle_notifier_v1
    KdeIdle,          ///< the Wayland compositor's org_kde_kwin_idle
    GnomeIdleMonitor, ///< GNOME's org.gnome.Mutter.IdleMonitor on the session bus
    LogindIdleHint,   ///< the login session's IdleHint (coarse: tens of seconds)
};

class Platform {
public:
    virtual ~Platform() = default;

    /// Takes a snapshot of all processes in the system's walk order.
    /// Returns false when no snapshot could be taken (out stays empty).
    virtual bool ProcessSnapshot(std::vector<ProcessEntry>& out) = 0;
    /// Terminates the process at once. False when refused or already gone.
    /// The program's own process is asked to end instead, so that its
    /// shutdown still runs and saves the settings it keeps until then.
    virtual bool Terminate(std::uint32_t pid) = 0;

    /// Fills rows with the interface table in the system's order.
    virtual IfTableResult LoadInterfaceTable(std::vector<InterfaceRow>& rows) = 0;
    /// The host's IPv4 addresses in dotted form, loopback range excluded;
    /// the single item "127.0.0.1" when the host has none.
    virtual std::vector<std::string> LocalAddresses() = 0;

    /// Name of the logged-on user, "n/a" when it cannot be read.
    virtual std::string UserName() = 0;
    virtual MemoryStatus Memory() = 0;

    /// Starts watching for the user becoming active (pointer moved, key
    /// pressed, idle ended): onActive runs on the main thread each time until
    /// StopActivityWatch(); it must not start or stop the watch itself. A new
    /// call replaces the callback and starts the watch afresh. Returns the source in use; None when
    /// the system offers no way to tell, and then nothing runs.
    virtual ActivitySource StartActivityWatch(std::function<void()> onActive) = 0;
    /// Ends the watch; the callback is dropped. Nothing is watched otherwise,
    /// so the machine is not woken for it while no alarm waits for the user.
    virtual void StopActivityWatch() = 0;

    /// Starts playing a WAV file and returns at once; a new call stops the
    /// sound still playing. A missing or unreadable file plays the desktop's
    /// default alert instead.
    virtual void PlaySoundFile(const std::string& path) = 0;
    /// Where the news goes that a sound could not be played as asked:
    /// `report` runs on the main thread with the cause and the path, at once
    /// or once the player found out (after PlaySoundFile returned). A new call
    /// replaces it; null drops the news. Platforms that cannot tell ignore it.
    virtual void
    SetSoundProblemReport(std::function<void(SoundProblem, const std::string&)> report) {
        (void)report;
    }

    /// Registers (true) or removes (false) the program's start with the
    /// desktop session. Returns false when the registration could not be made.
    virtual bool SetAutorun(bool enabled) = 0;
    /// Whether the start with the desktop session is registered.
    virtual bool AutorunRegistered() = 0;

    /// Opens a web or mailto: address with the desktop's handler.
    virtual void OpenUrl(const std::string& url) = 0;

    /// Full path of the running executable.
    virtual std::string ExecutablePath() = 0;
    /// Where the data file lives (beside the executable, or the per-user
    /// data folder when that folder is not writable and holds no data file).
    virtual std::string DataFilePath() = 0;
    /// The user's own data file in his per-user data folder (the one the
    /// installed program uses), its folder made when missing: used instead
    /// of a data file that is not his to use.
    virtual std::string UserDataFilePath() = 0;

    /// Claims the one-copy guard of the data file at dataFile for the life
    /// of the process: one guard per data file (whatever path names it),
    /// found by every start of the user's, whatever the session.
    virtual InstanceResult AcquireSingleInstance(const std::string& dataFile) = 0;
    /// Why the last AcquireSingleInstance() returned Failed, in words for a message box.
    virtual std::string SingleInstanceFailure() = 0;
    /// Asks the copy that holds the guard to show its main window; false when no copy answered.
    virtual bool AskRunningCopyToShow() = 0;
    /// After AcquireSingleInstance() returned First: onRequest runs on the main (window) thread
    /// each time another start asks this copy to show its window.
    virtual void WatchShowRequests(std::function<void()> onRequest) = 0;
};
