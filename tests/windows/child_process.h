// Helpers for the Windows platform tests: a test program can start itself
// (or a copy of itself) as a child in a named mode, wait for it, and talk to
// it through named events; a private temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace windows_test {

using ChildModeFunction = int (*)(const std::vector<std::wstring>& args);

/// Registers a mode that `program --child <name> args...` runs instead of
/// the tests; its result is the process's exit code.
struct ChildModeRegistration {
    ChildModeRegistration(const wchar_t* name, ChildModeFunction function);
};

#define TAVIRO_CHILD_MODE(name)                                                                    \
    static int ChildMode_##name(const std::vector<std::wstring>& args);                            \
    static const windows_test::ChildModeRegistration childModeRegistration_##name(                 \
        L## #name, &ChildMode_##name);                                                             \
    static int ChildMode_##name([[maybe_unused]] const std::vector<std::wstring>& args)

/// Runs the registered mode when the command line asks for one.
std::optional<int> RunChildModeIfAsked();

/// Full path of this test program.
std::filesystem::path ThisProgram();

/// A started child process; ended (if still running) when the object goes.
class ChildProcess {
public:
    /// Starts `program` (this test program when empty) with --child mode
    /// args; stdOutput, when given, is an inheritable handle for its output.
    ChildProcess(const std::wstring& mode, const std::vector<std::wstring>& args = {},
                 const std::filesystem::path& program = {}, void* stdOutput = nullptr);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    void* Handle() const { return process_; }
    std::uint32_t Pid() const { return pid_; }
    /// The exit code once the child has ended, waiting at most timeoutMs
    /// (a bound for a hung child, not a speed assumption); nullopt if it has not.
    std::optional<unsigned long> WaitForExit(unsigned long timeoutMs = 120000);
    /// Like WaitForExit, but runs this thread's message loop meanwhile.
    std::optional<unsigned long> WaitForExitPumpingMessages(unsigned long timeoutMs = 120000);

private:
    void* process_ = nullptr;
    std::uint32_t pid_ = 0;
};

/// A fresh named event; a child opens it by Name() and signals it.
class NamedEvent {
public:
    NamedEvent();
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    const std::wstring& Name() const { return name_; }
    /// True once signalled; waits at most timeoutMs (a bound, not a speed).
    bool Wait(unsigned long timeoutMs = 120000) const;

private:
    std::wstring name_;
    void* event_ = nullptr;
};

/// Signals the event a parent made; false when it cannot be opened.
bool SignalEvent(const std::wstring& name);

/// A fresh folder under the temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The path as UTF-8 (the program's own text form).
std::string Utf8(const std::filesystem::path& path);

} // namespace windows_test
