// The data file's operations on the wide-character Win32 calls. Paths are
// UTF-8 in the program and UTF-16 here, so Cyrillic folder names work
// whatever the system's 8-bit code page is.
//
// Every handle shares reading, writing and deletion, so that the replace of
// the data file by a rename is never refused because of our own handles.
// Another program that holds the file without sharing its deletion blocks
// the rename: it is retried briefly, then reported Busy (the store then
// writes in place).
//
// A file's identity is its volume serial and file index with its size and
// its 100 ns write and change times, read through a handle. A handle costs
// far more than a look by name (under Wine about 465 µs against 8 µs), and
// the store looks before every operation; so Probe looks by name (the
// system's full-attributes query, which has the change time too) and reuses
// the identity last read through a handle while the name's size, times and
// attributes are those seen then, and opens a handle only when they moved.
#include "store/file_ops.h"

#include <windows.h>

#include <aclapi.h>
#include <winternl.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <vector>

namespace fileops {

namespace {

// FILETIME counts 100 ns from 1601-01-01; the store counts ns from 1970.
constexpr std::int64_t kFileTimeTo1970 = 116444736000000000LL;

// Waits between attempts at a replace that another program's handle blocks
// (a virus scanner or an indexer holds a file for some milliseconds).
constexpr DWORD kReplaceRetryMs[] = {5, 10, 20, 40, 80, 160};

// The user's disk quota is full (not every SDK names it).
constexpr DWORD kErrorDiskQuotaExceeded = 1295;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Handle(const OpenFile& f) {
    return reinterpret_cast<HANDLE>(f.Native());
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

Status FromError(DWORD e) {
    switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return Status::Missing;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Status::Exists;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NOT_SUPPORTED:
        return Status::Denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
        return Status::NoSpace;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return Status::Busy;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_DIRECTORY:
        return Status::NotRegular;
    default:
        return Status::Failed;
    }
}

Status LastError() {
    return FromError(GetLastError());
}

std::uint64_t Join(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::int64_t Ns(std::int64_t fileTime) {
    return (fileTime - kFileTimeTo1970) * 100;
}

std::int64_t Ns(const FILETIME& t) {
    return Ns(static_cast<std::int64_t>(Join(t.dwHighDateTime, t.dwLowDateTime)));
}

bool IsRegular(DWORD attributes) {
    return !(attributes &
             (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

/// What a look by name sees of a file: the handle identity is reused while
/// these stay the same.
struct NameView {
    DWORD Attributes = 0;
    std::uint64_t Size = 0;
    std::int64_t CreationTime = 0;
    std::int64_t WriteTime = 0;
    std::int64_t ChangeTime = 0; ///< 0 where a look by name cannot see it
    bool operator==(const NameView&) const = default;
};

// NtQueryFullAttributesFile's result (FILE_NETWORK_OPEN_INFORMATION).
struct FullAttributes {
    LARGE_INTEGER CreationTime;
    LARGE_INTEGER LastAccessTime;
    LARGE_INTEGER LastWriteTime;
    LARGE_INTEGER ChangeTime;
    LARGE_INTEGER AllocationSize;
    LARGE_INTEGER EndOfFile;
    ULONG FileAttributes;
};
using QueryFullAttributesFunction = LONG(NTAPI*)(OBJECT_ATTRIBUTES* name, FullAttributes* out);

/// The system's query of a file's attributes by name, times and size with
/// the change time; null where ntdll lacks it (the look by name then does
/// without the change time).
QueryFullAttributesFunction QueryFullAttributes() {
    static const QueryFullAttributesFunction query = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll ? reinterpret_cast<QueryFullAttributesFunction>(reinterpret_cast<void (*)()>(
                           GetProcAddress(ntdll, "NtQueryFullAttributesFile")))
                     : nullptr;
    }();
    return query;
}

/// The name in the system's own namespace: "\??\C:\...", "\??\UNC\server\...".
std::wstring SystemName(const std::wstring& path) {
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return {};
    full.resize(length);
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return L"\\??\\" + full.substr(4);
    if (full.starts_with(L"\\\\"))
        return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}

/// Looks at the file by name without opening it.
bool LookByName(const std::wstring& path, NameView& out) {
    if (QueryFullAttributesFunction query = QueryFullAttributes()) {
        std::wstring name = SystemName(path);
        if (name.empty() || name.size() * sizeof(wchar_t) > 0xFFFE)
            return false;
        UNICODE_STRING text{};
        text.Buffer = name.data();
        text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
        text.MaximumLength = text.Length;
        OBJECT_ATTRIBUTES object{};
        object.Length = sizeof object;
        object.ObjectName = &text;
        object.Attributes = OBJ_CASE_INSENSITIVE;
        FullAttributes attributes{};
        const LONG status = query(&object, &attributes);
        if (status < 0) {
            SetLastError(RtlNtStatusToDosError(status));
            return false;
        }
        out = {attributes.FileAttributes, static_cast<std::uint64_t>(attributes.EndOfFile.QuadPart),
               Ns(attributes.CreationTime.QuadPart), Ns(attributes.LastWriteTime.QuadPart),
               Ns(attributes.ChangeTime.QuadPart)};
        return true;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    out = {data.dwFileAttributes, Join(data.nFileSizeHigh, data.nFileSizeLow),
           Ns(data.ftCreationTime), Ns(data.ftLastWriteTime), 0};
    return true;
}

struct HandleView {
    NameView Name;
    FileIdentity Id;
};

Status ReadHandle(HANDLE h, HandleView& out) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return LastError();
    FILE_BASIC_INFO basic{};
    const bool haveBasic =
        GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) != 0;
    FileIdentity& id = out.Id;
    id = FileIdentity{};
    id.Exists = true;
    id.Regular = IsRegular(info.dwFileAttributes) && GetFileType(h) == FILE_TYPE_DISK;
    id.Volume = info.dwVolumeSerialNumber;
    id.FileId = Join(info.nFileIndexHigh, info.nFileIndexLow);
    id.Size = Join(info.nFileSizeHigh, info.nFileSizeLow);
    id.WriteTimeNs = Ns(info.ftLastWriteTime);
    id.ChangeTimeNs = haveBasic ? Ns(basic.ChangeTime.QuadPart) : id.WriteTimeNs;
    // Windows has no permission bits: the attributes that a replace keeps.
    id.Mode = info.dwFileAttributes;
    out.Name = {info.dwFileAttributes, id.Size, Ns(info.ftCreationTime), id.WriteTimeNs,
                haveBasic && QueryFullAttributes() ? id.ChangeTimeNs : 0};
    return Status::Ok;
}

/// The identities last read through a handle, by name; the store uses two
/// or three names, a bound keeps stray ones from piling up.
class IdentityMemo {
public:
    void Put(const std::string& path, const HandleView& view) {
        std::lock_guard lock(mutex_);
        if (views_.size() >= 16)
            views_.clear();
        views_[path] = view;
    }
    bool Find(const std::string& path, const NameView& name, FileIdentity& out) {
        std::lock_guard lock(mutex_);
        auto it = views_.find(path);
        if (it == views_.end() || !(it->second.Name == name))
            return false;
        out = it->second.Id;
        return true;
    }
    void Forget(const std::string& path) {
        std::lock_guard lock(mutex_);
        views_.erase(path);
    }

private:
    std::mutex mutex_;
    std::map<std::string, HandleView> views_;
};

IdentityMemo& Memo() {
    static IdentityMemo memo;
    return memo;
}

/// Opens the name itself (a link is opened as the link, not followed) with
/// the given access, and keeps the handle only for a plain file on a disk:
/// devices, pipes, folders and links are NotRegular.
Status OpenRegular(const std::string& path, DWORD access, HANDLE& out, HandleView& view) {
    out = INVALID_HANDLE_VALUE;
    const std::wstring wide = Wide(path);
    if (wide.empty())
        return Status::Missing;
    HANDLE h = CreateFileW(wide.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        // A folder cannot be opened as a file.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (e == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            !IsRegular(attributes))
            return Status::NotRegular;
        return FromError(e);
    }
    const Status s = GetFileType(h) == FILE_TYPE_DISK ? ReadHandle(h, view) : Status::NotRegular;
    if (s != Status::Ok || !view.Id.Regular) {
        CloseHandle(h);
        return s == Status::Ok ? Status::NotRegular : s;
    }
    Memo().Put(path, view);
    out = h;
    return Status::Ok;
}

/// The calling user's account, for the access list of new files.
std::vector<unsigned char> OwnAccount() {
    HANDLE token = nullptr;
    std::vector<unsigned char> user;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return user;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        user.resize(GetLengthSid(sid));
        CopySid(static_cast<DWORD>(user.size()), user.data(), sid);
    }
    CloseHandle(token);
    return user;
}

/// A security descriptor that lets only the user's own account at the file,
/// nothing inherited from the folder.
class OwnerOnly {
public:
    OwnerOnly() {
        sid_ = OwnAccount();
        if (sid_.empty())
            return;
        const DWORD aclSize = static_cast<DWORD>(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) +
                                                 sid_.size() - sizeof(DWORD));
        acl_.resize(aclSize);
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
            !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid_.data()) ||
            !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
            !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            return;
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = FALSE;
        ready_ = true;
    }
    /// Null when the account could not be read: the folder's access list then.
    SECURITY_ATTRIBUTES* Attributes() { return ready_ ? &attributes_ : nullptr; }

private:
    std::vector<unsigned char> sid_;
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ready_ = false;
};

SECURITY_ATTRIBUTES* OwnerOnlyAttributes() {
    static OwnerOnly ownerOnly;
    return ownerOnly.Attributes();
}

/// Gives the file at `to` the access list of the file at `from`, so that a
/// replace keeps what its owner set (shared with other accounts, say). Where
/// the list cannot be read, the new file keeps its own owner-only list.
void CopyAccessList(const std::wstring& from, const std::wstring& to) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    SetNamedSecurityInfoW(const_cast<wchar_t*>(to.c_str()), SE_FILE_OBJECT, which, nullptr, nullptr,
                          dacl, nullptr);
    LocalFree(descriptor);
}

/// Why a rename over `to` was refused with "access denied": another
/// program's handle that does not share deletion (Busy), or the rights.
Status WhyRenameDenied(const std::wstring& to) {
    HANDLE h = CreateFileW(to.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return Status::Busy; // we may delete it: something held it meanwhile
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? Status::Busy : Status::Denied;
}

} // namespace

OpenFile::~OpenFile() {
    Close();
}

OpenFile& OpenFile::operator=(OpenFile&& o) noexcept {
    if (this != &o) {
        Close();
        handle_ = o.handle_;
        o.handle_ = kNone;
    }
    return *this;
}

void OpenFile::Close() {
    if (handle_ != kNone)
        CloseHandle(Handle(*this));
    handle_ = kNone;
}

Status OpenFile::Identity(FileIdentity& out) const {
    HandleView view;
    const Status s = ReadHandle(Handle(*this), view);
    if (s == Status::Ok)
        out = view.Id;
    return s;
}

Status OpenFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(Handle(*this), bytes.data(), chunk, &written, &at))
            return LastError();
        if (written == 0)
            return Status::Failed;
        bytes.remove_prefix(written);
        offset += written;
    }
    return Status::Ok;
}

Status OpenFile::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(Handle(*this), bytes.data(), chunk, &written, nullptr))
            return LastError();
        if (written == 0)
            return Status::Failed;
        bytes.remove_prefix(written);
    }
    return Status::Ok;
}

Status OpenFile::Reserve(std::uint64_t size) {
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(Handle(*this), FileStandardInfo, &standard, sizeof standard))
        return Status::Ok;
    // An allocation below the present one would cut the file.
    if (static_cast<std::uint64_t>(standard.AllocationSize.QuadPart) >= size)
        return Status::Ok;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (SetFileInformationByHandle(Handle(*this), FileAllocationInfo, &allocation,
                                   sizeof allocation))
        return Status::Ok;
    // A file system that cannot reserve space is no failure.
    return FromError(GetLastError()) == Status::NoSpace ? Status::NoSpace : Status::Ok;
}

Status OpenFile::Truncate(std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(Handle(*this), FileEndOfFileInfo, &end, sizeof end)
               ? Status::Ok
               : LastError();
}

Status OpenFile::SyncData() {
    return FlushFileBuffers(Handle(*this)) ? Status::Ok : LastError();
}

Status OpenFile::SyncAll() {
    return FlushFileBuffers(Handle(*this)) ? Status::Ok : LastError();
}

Status OpenFile::TakeAccessOf(const FileIdentity& original) {
    // The access list comes with Replace, which knows the original's name;
    // here the attributes a user may have set on the data file.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = original.Mode & kKept;
    if (!attributes)
        return Status::Ok;
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(Handle(*this), FileBasicInfo, &basic, sizeof basic)
               ? Status::Ok
               : LastError();
}

bool OpenFile::StampUniqueWriteTime() {
    // Windows stamps writes with the system time of the last clock tick;
    // the precise present time (100 ns) differs from any such stamp.
    FILETIME stamp{};
    GetSystemTimePreciseAsFileTime(&stamp);
    if (!SetFileTime(Handle(*this), nullptr, nullptr, &stamp))
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(Handle(*this), &info) &&
           info.ftLastWriteTime.dwLowDateTime == stamp.dwLowDateTime &&
           info.ftLastWriteTime.dwHighDateTime == stamp.dwHighDateTime;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return std::nullopt;
    HANDLE h = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring target(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(h, target.data(), static_cast<DWORD>(target.size()), 0);
    CloseHandle(h);
    if (length == 0 || length >= target.size())
        return std::nullopt;
    target.resize(length);
    // "\\?\C:\..." for a drive path; "\\?\UNC\server\share\..." for a share.
    if (target.starts_with(L"\\\\?\\UNC\\"))
        target = L"\\\\" + target.substr(8);
    else if (target.starts_with(L"\\\\?\\"))
        target = target.substr(4);
    return Utf8(target);
}

Status Probe(const std::string& path, FileIdentity& out) {
    out = FileIdentity{};
    const std::wstring wide = Wide(path);
    NameView name;
    if (wide.empty() || !LookByName(wide, name)) {
        Memo().Forget(path);
        return wide.empty() ? Status::Missing : LastError();
    }
    if (!IsRegular(name.Attributes)) {
        out.Exists = true;
        out.Size = name.Size;
        out.WriteTimeNs = name.WriteTime;
        out.Mode = name.Attributes;
        return Status::NotRegular;
    }
    if (Memo().Find(path, name, out))
        return Status::Ok;
    // Something moved: read the identity through a handle (no access
    // rights needed for that, so no other program's handle refuses it).
    HANDLE h = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    HandleView view;
    const Status s = ReadHandle(h, view);
    CloseHandle(h);
    if (s != Status::Ok)
        return s;
    Memo().Put(path, view);
    out = view.Id;
    return out.Regular ? Status::Ok : Status::NotRegular;
}

Status ReadWhole(const std::string& path, std::string& bytes, FileIdentity& id) {
    HANDLE h = INVALID_HANDLE_VALUE;
    HandleView view;
    const Status s = OpenRegular(path, GENERIC_READ, h, view);
    if (s != Status::Ok)
        return s;
    OpenFile file(reinterpret_cast<std::intptr_t>(h));
    bytes.clear();
    bytes.resize(static_cast<std::size_t>(view.Id.Size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(h, bytes.data() + got, want, &read, nullptr))
            return LastError();
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(got);
    // The identity from before the read: a change while reading shows next time.
    id = view.Id;
    return Status::Ok;
}

Status OpenForWrite(const std::string& path, OpenFile& out) {
    HANDLE h = INVALID_HANDLE_VALUE;
    HandleView view;
    const Status s = OpenRegular(path, GENERIC_WRITE, h, view);
    if (s == Status::Ok)
        out = OpenFile(reinterpret_cast<std::intptr_t>(h));
    return s;
}

Status CreateNew(const std::string& path, OpenFile& out, bool ownerOnly) {
    const std::wstring wide = Wide(path);
    if (wide.empty())
        return Status::Missing;
    // Fails when anything, a link too, has the name. Others may read and
    // rename it meanwhile, and the replace itself renames it while open.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           ownerOnly ? OwnerOnlyAttributes() : nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    out = OpenFile(reinterpret_cast<std::intptr_t>(h));
    return Status::Ok;
}

Status Remove(const std::string& path) {
    const std::wstring wide = Wide(path);
    Memo().Forget(path);
    if (wide.empty() || DeleteFileW(wide.c_str()))
        return Status::Ok;
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? Status::Ok : FromError(e);
}

Status Replace(const std::string& from, const std::string& to) {
    const std::wstring source = Wide(from);
    const std::wstring target = Wide(to);
    if (source.empty() || target.empty())
        return Status::Missing;
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
        CopyAccessList(target, source);
    Memo().Forget(from);
    Memo().Forget(to);
    // One rename that replaces the old file: a reader or a crash sees the
    // old file or the new one. Write-through: done when it is on the disk.
    Status s = Status::Failed;
    for (std::size_t attempt = 0;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return Status::Ok;
        const DWORD e = GetLastError();
        s = e == ERROR_ACCESS_DENIED ? WhyRenameDenied(target) : FromError(e);
        if (s != Status::Busy || attempt == std::size(kReplaceRetryMs))
            return s;
        Sleep(kReplaceRetryMs[attempt]);
    }
}

bool MayWrite(const std::string& path) {
    const std::wstring wide = Wide(path);
    HANDLE h = CreateFileW(wide.c_str(), FILE_WRITE_DATA, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return true;
    }
    // Held by another program, but ours to write.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// Files on Windows belong to accounts through access lists, not to one
// owner id with permission bits: a folder that lets others make files is
// one whose access list says so, and the program's folder under Program
// Files or the user's profile does not. Owners are therefore not compared
// here; a file's name is all that is looked at.
Ownership OwnerOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    return wide.empty() || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES
               ? Ownership::Absent
               : Ownership::User;
}

bool OthersMayWriteFolder(const std::string&) {
    return false;
}

bool NameTooLong(const std::string& path) {
    const std::wstring wide = Wide(path);
    // The longest path the wide calls take, and the longest name in it.
    if (wide.size() >= 32767)
        return true;
    std::size_t part = 0;
    for (const wchar_t c : wide) {
        part = c == L'\\' || c == L'/' ? 0 : part + 1;
        if (part > 255)
            return true;
    }
    return false;
}

std::string CanonicalPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    // One spelling for names that differ only in case, as the file system
    // takes them.
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    return Utf8(full);
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW((Wide(folder) + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(Utf8(name));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

std::string PrivateStateFolder() {
    // The user's local application data, which only he (and the system's
    // administrators) may write.
    std::wstring folder(32768, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    if (length == 0 || length >= folder.size())
        return {};
    folder.resize(length);
    folder += L"\\taviro";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    return Utf8(folder);
}

} // namespace fileops
