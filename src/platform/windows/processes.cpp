// Process snapshot and termination on the tool-help and process calls.
#include "platform/windows/processes.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <tlhelp32.h>

namespace platform_windows {

bool ReadProcessSnapshot(std::vector<ProcessEntry>& out) {
    out.clear();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        // szExeFile is zero-terminated within its MAX_PATH characters.
        out.push_back({entry.th32ProcessID, Narrow(entry.szExeFile)});
    }
    CloseHandle(snapshot);
    return true;
}

bool TerminateProcessById(std::uint32_t pid, std::uint32_t ownLoopThread) {
    if (pid == GetCurrentProcessId())
        return ownLoopThread != 0 && PostThreadMessageW(ownLoopThread, WM_QUIT, 0, 0) != 0;
    // Only the right to terminate: all access is refused for processes that
    // still let their owner end them.
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
    if (!process)
        return false;
    const bool ended = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return ended;
}

} // namespace platform_windows
