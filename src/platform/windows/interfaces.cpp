// GetIfTable, resolved at run time.
#include "platform/windows/interfaces.h"

#include "platform/windows/wide_text.h"

#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <algorithm>
#include <string>

namespace platform_windows {
namespace {

using GetIfTableFunction = DWORD(WINAPI*)(PMIB_IFTABLE table, PULONG size, BOOL order);

// A row count and 513 rows of 860 bytes: the table the program has always read.
constexpr std::size_t kTableBytes = 441184;
static_assert(sizeof(MIB_IFROW) == 860);

/// The library from the system folder, never a copy planted beside the program.
HMODULE LoadIpHelper() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L"\\IPHLPAPI.DLL").c_str());
}

InterfaceRow RowFrom(const MIB_IFROW& raw) {
    InterfaceRow row;
    const DWORD descriptionLength = std::min<DWORD>(raw.dwDescrLen, MAXLEN_IFDESCR);
    std::string description(reinterpret_cast<const char*>(raw.bDescr), descriptionLength);
    if (auto end = description.find('\0'); end != std::string::npos)
        description.resize(end);
    row.Description = FromAnsiCodePage(description);
    const DWORD addressLength = std::min<DWORD>(raw.dwPhysAddrLen, MAXLEN_PHYSADDR);
    row.PhysAddr.assign(raw.bPhysAddr, raw.bPhysAddr + addressLength);
    row.Loopback = raw.dwType == MIB_IF_TYPE_LOOPBACK;
    row.Speed = raw.dwSpeed;
    row.InOctets = raw.dwInOctets;
    row.OutOctets = raw.dwOutOctets;
    return row;
}

} // namespace

IfTableResult ReadInterfaceTable(std::vector<InterfaceRow>& rows) {
    rows.clear();
    HMODULE library = LoadIpHelper();
    if (!library)
        return IfTableResult::NoLibrary;
    // Through a plain function pointer type: the library's entry has its own.
    auto getIfTable = reinterpret_cast<GetIfTableFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "GetIfTable")));
    if (!getIfTable) {
        FreeLibrary(library);
        return IfTableResult::NoLibrary;
    }
    std::vector<DWORD> buffer(kTableBytes / sizeof(DWORD));
    ULONG size = kTableBytes;
    auto* table = reinterpret_cast<MIB_IFTABLE*>(buffer.data());
    const DWORD result = getIfTable(table, &size, FALSE);
    if (result == NO_ERROR) {
        for (DWORD i = 0; i < table->dwNumEntries; ++i)
            rows.push_back(RowFrom(table->table[i]));
    }
    FreeLibrary(library);
    return result == NO_ERROR ? IfTableResult::Success : IfTableResult::TableError;
}

} // namespace platform_windows
