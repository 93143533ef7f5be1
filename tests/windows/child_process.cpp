// Child processes, named events and temporary folders for the Windows tests.
#include "windows/child_process.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <map>
#include <shellapi.h>
#include <system_error>

namespace windows_test {
namespace {

// Turns a test program into its own helper process. Registrations made during static
// initialisation fill one map from mode name to function, and a process started with `--child`
// looks its mode up there and runs it instead of the tests. The map is a function-local static, so
// it exists when the first registration runs, whatever order the source files are initialised in.
// Parent and child meet through kernel objects whose names travel on the command line, and the
// wrapper classes release what they hold in their destructors.
std::map<std::wstring, ChildModeFunction>& ChildModes() {
    static std::map<std::wstring, ChildModeFunction> modes;
    return modes;
}

/// A fresh name for this process's objects.
std::wstring UniqueName(const wchar_t* kind) {
    // The counter separates names made within one clock tick, the process id separates programs
    // running side by side, and the tick count separates a later process that gets the same id.
    static LONG counter = 0;
    return std::wstring(L"taviro-test-") + kind + L"-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(InterlockedIncrement(&counter)) + L"-" +
           std::to_wstring(GetTickCount64());
}

std::wstring Quoted(const std::wstring& arg) {
    return L"\"" + arg + L"\"";
}

} // namespace

ChildModeRegistration::ChildModeRegistration(const wchar_t* name, ChildModeFunction function) {
    // A second registration under the same name replaces the first.
    ChildModes()[name] = function;
}

std::optional<int> RunChildModeIfAsked() {
    int argc = 0;
    // Parses the wide command line, so Cyrillic paths arrive intact whatever the 8-bit code page
    // is.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return std::nullopt;
    // Copied because the pointers and their strings share one block, which the next call frees.
    std::vector<std::wstring> args(argv, argv + argc);
    LocalFree(argv);
    if (args.size() < 3 || args[1] != L"--child")
        return std::nullopt;
    auto mode = ChildModes().find(args[2]);
    // An unknown mode must still yield an exit code: with nullopt the child would run the whole
    // test suite.
    if (mode == ChildModes().end())
        return 100;
    // For `program --child hold name` the function receives only {name}.
    return mode->second(std::vector<std::wstring>(args.begin() + 3, args.end()));
}

std::filesystem::path ThisProgram() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path;
}

ChildProcess::ChildProcess(const std::wstring& mode, const std::vector<std::wstring>& args,
                           const std::filesystem::path& program, void* stdOutput) {
    const std::wstring exe = program.empty() ? ThisProgram().wstring() : program.wstring();
    // The program path comes first because the child reads its flag from args[1]. The mode is not
    // quoted, so it must not contain blanks.
    std::wstring commandLine = Quoted(exe) + L" --child " + mode;
    for (const auto& arg : args)
        commandLine += L" " + Quoted(arg);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (stdOutput) {
        // This flag makes all three handles count, so input and error are passed on as well.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = stdOutput;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line, hence the mutable buffer. On failure
    // process_ stays null and Started() is false.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, stdOutput != nullptr, 0,
                        nullptr, nullptr, &startup, &info))
        return;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
}

ChildProcess::~ChildProcess() {
    if (!process_)
        return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        // Termination finishes asynchronously; the wait below lets a TempFolder destroyed
        // afterwards delete the child's executable.
        TerminateProcess(process_, 99);
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
}

std::optional<unsigned long> ChildProcess::WaitForExit(unsigned long timeoutMs) {
    if (!process_ || WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::optional<unsigned long> ChildProcess::WaitForExitPumpingMessages(unsigned long timeoutMs) {
    if (!process_)
        return std::nullopt;
    // A fixed deadline, so a stream of messages cannot prolong the wait.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    HANDLE process = process_;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return std::nullopt;
        const DWORD wait = MsgWaitForMultipleObjects(
            1, &process, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0)
            return WaitForExit(0);
        MSG message;
        // Empties the queue, because the wait above wakes only for input that arrived since the
        // queue was last checked.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

NamedEvent::NamedEvent() : name_(UniqueName(L"event")) {
    // Manual reset: a signal sent before Wait() is kept, and later waits succeed too.
    event_ = CreateEventW(nullptr, TRUE, FALSE, name_.c_str());
}

NamedEvent::~NamedEvent() {
    if (event_)
        CloseHandle(event_);
}

bool NamedEvent::Wait(unsigned long timeoutMs) const {
    return event_ && WaitForSingleObject(event_, timeoutMs) == WAIT_OBJECT_0;
}

bool SignalEvent(const std::wstring& name) {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!event)
        return false;
    const bool signalled = SetEvent(event) != 0;
    CloseHandle(event);
    return signalled;
}

TempFolder::TempFolder() {
    path_ = std::filesystem::temp_directory_path() / UniqueName(L"folder");
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal here instead of throwing from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string Utf8(const std::filesystem::path& path) {
    return platform_windows::Narrow(path.wstring());
}

} // namespace windows_test
