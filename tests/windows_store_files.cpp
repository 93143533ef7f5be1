// The store's promises on the Win32 file layer: a new data file only its
// owner may open, writes in place or by a replace that keeps what the owner
// set, nothing written for a write that changes nothing, outside edits seen,
// another program's handles on the file, Cyrillic folders.
#include "charts/export_file.h"
#include "platform/windows/wide_text.h"
#include "store/profile_store.h"
#include "windows/child_process.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

using windows_test::TempFolder;
using windows_test::Utf8;

namespace {

// Binary mode keeps each CR LF as two bytes, so tests can compare exact file content. A file that
// cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line of a test already meets the finished file.
void PutBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A data file in a fresh folder whose name is Cyrillic, as a user's may be.
struct DataFile {
    // Must stay declared before path: members are initialised in declaration order, and path is
    // built from folder.Path().
    TempFolder folder;
    std::filesystem::path path = folder.Path() / L"Данные Тавиро" / L"taviro.ini";
    // Makes the folder but not the data file. A test that calls no Put starts without a file, so
    // the store's first write has to create it.
    DataFile() { std::filesystem::create_directories(path.parent_path()); }
    std::string Utf8Path() const { return Utf8(path); }
    std::string Get() const { return ReadBytes(path); }
    void Put(const std::string& bytes) const { PutBytes(path, bytes); }
};

// Tells how a write was done. The index names the file itself, not its path: the same index
// afterwards means the bytes were written in place, another one means a different file was renamed
// over the name.
struct FileInfo {
    std::uint64_t Index = 0;
    FILETIME WriteTime{};
};

std::optional<FileInfo> Info(const std::filesystem::path& path) {
    // Asks for no read or write access and shares everything, so it can look at the file while a
    // HeldFile has it open. Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open, and the
    // result is nullopt.
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 0x100000005.
    return FileInfo{(static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                    info.ftLastWriteTime};
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

/// 2001-09-09, far from any stamp a write gets now.
FILETIME OldTime() {
    ULARGE_INTEGER t{};
    // Counted in 100 ns steps since 1601. Less the 116444736000000000 steps up to 1970, this
    // leaves 999993600 seconds, which is midnight UTC of that day.
    t.QuadPart = 126444672000000000ULL;
    return {t.LowPart, t.HighPart};
}

/// Writes bytes at offset through a handle of its own, then puts the write
/// time given back (a tool that hides its edit from the times).
void WriteOver(const std::filesystem::path& path, std::size_t offset, const std::string& bytes,
               const FILETIME* writeTime = nullptr) {
    // OPEN_EXISTING does not truncate, so bytes outside the overwritten range stay, and the file
    // keeps its size as long as the new bytes end within it.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // On a handle opened without FILE_FLAG_OVERLAPPED this just sets the position, and WriteFile
    // still returns after the write is done. OffsetHigh stays zero, which is enough for these
    // small files.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at));
    // Has to follow the write, which would otherwise move the time forward again.
    if (writeTime) {
        EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, writeTime));
    }
    CloseHandle(h);
}

void SetWriteTime(const std::filesystem::path& path, const FILETIME& time) {
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT leaves this helper but not the test that called it; the test is marked
    // failed and runs on.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &time));
    CloseHandle(h);
}

/// The allowed entries of a file's access list, "SID:mask", and whether it is
/// protected from the folder's inherited entries.
struct AccessList {
    bool Protected = false;
    std::vector<std::string> Allowed;
};

std::string SidText(PSID sid) {
    wchar_t* text = nullptr;
    // The text is allocated by the system and must go back through LocalFree. On failure the "?"
    // equals no real SID, so an entry made from it matches none that a test looks for.
    if (!ConvertSidToStringSidW(sid, &text))
        return "?";
    std::string utf8 = platform_windows::Narrow(text);
    LocalFree(text);
    return utf8;
}

// The mask is padded to eight hex digits so entries compare as plain strings: read access for
// everyone, 0x120089, becomes "S-1-1-0:00120089".
std::string Entry(const std::string& sid, DWORD mask) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(mask));
    return sid + ":" + hex;
}

std::string OwnSid() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    // The first call has no buffer and is expected to fail; it is made to learn the size, which
    // depends on the length of the SID.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    // The SID pointer leads into buffer, so it is turned into text before buffer goes out of
    // scope.
    return SidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

std::optional<AccessList> ReadAccessList(const std::filesystem::path& path) {
    // The list lies inside the descriptor's memory. That is why the descriptor alone is freed, and
    // not until the loop has read the last entry.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return std::nullopt;
    AccessList list;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    list.Protected = (control & SE_DACL_PROTECTED) != 0;
    // A file without an access list gives a null pointer here and ends up with an empty Allowed.
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (GetAce(dacl, i, &ace) &&
            static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            // SidStart is the first part of a SID stored inline at the end of the entry, so its
            // address serves as the SID pointer. Deny entries and other kinds were passed over
            // above.
            list.Allowed.push_back(Entry(SidText(&allowed->SidStart), allowed->Mask));
        }
    }
    LocalFree(descriptor);
    return list;
}

/// Lets everyone read the file as well (an owner sharing the data file with
/// the other accounts of the computer).
void AlsoLetEveryoneRead(const std::filesystem::path& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPLICIT_ACCESSW everyone{};
    everyone.grfAccessPermissions = FILE_GENERIC_READ;
    everyone.grfAccessMode = GRANT_ACCESS;
    everyone.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    everyone.Trustee.ptstrName = const_cast<wchar_t*>(L"Everyone");
    PSID world = nullptr;
    ASSERT_TRUE(ConvertStringSidToSidW(L"S-1-1-0", &world));
    // The trustee is given as a SID because the account's name differs with the language of
    // Windows, while S-1-1-0 is the same on all of them.
    everyone.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    everyone.Trustee.ptstrName = static_cast<LPWSTR>(world);
    PACL widened = nullptr;
    // Builds a new list from the old entries plus this one, so the owner's own access stays. The
    // old list is not changed.
    ASSERT_EQ(SetEntriesInAclW(1, &everyone, dacl, &widened), static_cast<DWORD>(ERROR_SUCCESS));
    // The PROTECTED flag keeps the folder's inheritable entries out, so everyone's read access is
    // the one thing added.
    EXPECT_EQ(SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, widened, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    // Freed last: the new list was built from the old one inside descriptor and from the SID in
    // world.
    LocalFree(widened);
    LocalFree(world);
    LocalFree(descriptor);
}

// Compares whole entries, so the same SID with even one more right in its mask does not match.
bool Contains(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(WindowsStoreFile, NewFileIsItsOwnersAlone) {
    DataFile file;
    // Control: a file made the ordinary way, which other accounts may read.
    const std::filesystem::path ordinary = file.path.parent_path() / L"ordinary.txt";
    PutBytes(ordinary, "x");
    const auto inherited = ReadAccessList(ordinary);
    ASSERT_TRUE(inherited.has_value());

    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    // The file does not exist yet, so this write is the one that creates it and chooses its access
    // list.
    ASSERT_TRUE(store.WriteInt("x", 1));
    const auto created = ReadAccessList(file.path);
    ASSERT_TRUE(created.has_value());
    const std::string owner = OwnSid();
    // The owner, and nobody but the system itself (which Wine always lists).
    EXPECT_TRUE(Contains(created->Allowed, Entry(owner, FILE_ALL_ACCESS)))
        << testing::PrintToString(created->Allowed);
    // The colon belongs to the prefix: without it a longer SID that merely begins with the same
    // digits would pass. S-1-5-18 is the local system account.
    for (const std::string& entry : created->Allowed)
        EXPECT_TRUE(entry.starts_with(owner + ":") || entry.starts_with("S-1-5-18:")) << entry;
    // In a folder whose inherited list already names just the owner and the system, the checks
    // above would pass without the store doing anything; this one would not.
    EXPECT_NE(created->Allowed, inherited->Allowed) << "the folder's list was not replaced";
}

TEST(WindowsStoreFile, ReplaceKeepsTheAccessListItsOwnerSet) {
    DataFile file;
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    ASSERT_TRUE(store.WriteInt("x", 1));
    AlsoLetEveryoneRead(file.path);
    const auto widened = ReadAccessList(file.path);
    ASSERT_TRUE(widened.has_value());
    const std::string everyone = Entry("S-1-1-0", FILE_GENERIC_READ);
    // Checked by reading the list back, because the grant may report success on a file system that
    // does not store it.
    if (!Contains(widened->Allowed, everyone))
        GTEST_SKIP() << "this file system keeps no access list but its owner's (Wine on a "
                        "Linux folder): whether a replace keeps one cannot be shown here";
    const auto before = Info(file.path);
    ASSERT_TRUE(store.WriteInt("x", 100)); // a longer file: written beside and renamed over
    const auto after = Info(file.path);
    ASSERT_TRUE(before && after);
    // Shows that a replace really took place. A write in place would keep the access list anyway,
    // and the check below would prove nothing.
    EXPECT_NE(after->Index, before->Index);
    const auto kept = ReadAccessList(file.path);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(Contains(kept->Allowed, everyone));
}

TEST(WindowsStoreFile, UnchangedBytesWriteNothing) {
    DataFile file;
    file.Put("[a]\r\nx=1\r\ny=\r\n");
    // With a stamp this old, any write moves the time visibly, even one made within the same clock
    // step as Put.
    SetWriteTime(file.path, OldTime());
    const auto before = Info(file.path);
    ASSERT_TRUE(before.has_value());

    ProfileStore store(file.Utf8Path());
    // Section and key are given in the other case on purpose. They must be matched to [a] and x,
    // or the store would add a new section and change the file.
    store.CurrentSection = "A";
    EXPECT_TRUE(store.WriteInt("X", 1));
    EXPECT_TRUE(store.WriteString("y", ""));
    // Removing something that is not there counts as success, and must not cause a write either.
    EXPECT_TRUE(store.DeleteKey("a", "absent"));
    EXPECT_TRUE(store.EraseSection("absent"));

    const auto after = Info(file.path);
    ASSERT_TRUE(after.has_value());
    // Both checks are needed: the index shows a replace, the write time shows the same bytes
    // rewritten in place.
    EXPECT_EQ(after->Index, before->Index);
    EXPECT_TRUE(SameTime(after->WriteTime, before->WriteTime));
}

TEST(WindowsStoreFile, SameLengthWriteKeepsTheFileAndLengthChangeReplacesIt) {
    DataFile file;
    file.Put("[a]\r\nx=41\r\n");
    const auto first = Info(file.path);
    ASSERT_TRUE(first.has_value());
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    store.TodayKey = "x";
    // Acts on TodayKey in CurrentSection, so x goes from 41 to 42 and the file stays 11 bytes
    // long. The 100 written below makes it 12, which calls for the replace.
    store.IncrementToday();
    EXPECT_EQ(Info(file.path)->Index, first->Index) << "41 -> 42 is written in place";
    EXPECT_EQ(file.Get(), "[a]\r\nx=42\r\n");
    ASSERT_TRUE(store.WriteInt("x", 100));
    EXPECT_NE(Info(file.path)->Index, first->Index) << "a longer file is written beside";
    EXPECT_EQ(file.Get(), "[a]\r\nx=100\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.path.parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside";
}

// Names planted where a fixed temporary name used to be block no save and
// are never touched; an export refuses a folder in its output's place and
// leaves a file named like its temporary file as it was.
TEST(WindowsStoreFile, PlantedTemporaryNamesAreNeitherUsedNorTouched) {
    DataFile file;
    file.Put("[a]\r\nx=1\r\n");
    PutBytes(file.path.wstring() + L".tmp", "someone's file");
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    // The value grows from one digit to four, so the save has to go through a temporary file and
    // meets the planted name.
    ASSERT_TRUE(store.WriteInt("x", 1000));
    EXPECT_EQ(file.Get(), "[a]\r\nx=1000\r\n");

    const std::filesystem::path out = file.path.parent_path() / L"март.csv";
    PutBytes(out.wstring() + L".part", "kept");
    EXPECT_EQ(SaveTextFile(Utf8(out), "a,b\n"), TextFileSave::Saved);
    std::filesystem::create_directory(file.path.parent_path() / L"папка.csv");
    EXPECT_EQ(SaveTextFile(Utf8(file.path.parent_path() / L"папка.csv"), "a,b\n"),
              TextFileSave::NotRegular);
    std::ifstream part(std::filesystem::path(out.wstring() + L".part"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(part), {}), "kept");
    std::ifstream tmp(std::filesystem::path(file.path.wstring() + L".tmp"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(tmp), {}), "someone's file");
    // The five are the data file, its planted .tmp, the exported март.csv, its planted .part and
    // the folder папка.csv. A sixth would be a temporary file left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.path.parent_path()),
                            std::filesystem::directory_iterator()),
              5);
}

TEST(WindowsStoreFile, OutsideEditsAreSeenByTheNextRead) {
    DataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    // Lets the store see the old content first; without this read, the later ones could not show
    // that it notices a change.
    ASSERT_EQ(store.ReadInt("x", 0), 1);

    // An editor that saves by writing a new file and renaming it over.
    const std::filesystem::path saved = file.path.parent_path() / L"saved.ini";
    PutBytes(saved, "; edited\r\n[a]\r\nx=2\r\n");
    ASSERT_TRUE(MoveFileExW(saved.c_str(), file.path.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(store.ReadInt("x", 0), 2);

    // A same-size change straight after the store's own write.
    ASSERT_TRUE(store.WriteInt("x", 41));
    // The file is now "; edited", "[a]" and "x=41", so the offset is 10 + 5 + 2 = 17. Two bytes
    // replace two, and the size gives no hint of the edit.
    WriteOver(file.path, file.Get().find("41"), "77");
    EXPECT_EQ(store.ReadInt("x", 0), 77);

    // A same-size change that puts the write time back.
    SetWriteTime(file.path, OldTime());
    // This read must come between setting the old time and the edit: the store has then met the
    // file with that time, and afterwards both size and write time are just as it saw them.
    ASSERT_EQ(store.ReadInt("x", 0), 77);
    const FILETIME old = OldTime();
    WriteOver(file.path, file.Get().find("77"), "55", &old);
    EXPECT_EQ(store.ReadInt("x", 0), 55);

    // A write after an outside change is planned on the new content.
    file.Put("[b]\r\ny=1\r\n[a]\r\nx=3\r\n");
    // A plan made on the earlier content would lose [b] and put back x=55. The new key goes at the
    // end of [a], here also the end of the file.
    ASSERT_TRUE(store.WriteInt("z", 4));
    EXPECT_EQ(file.Get(), "[b]\r\ny=1\r\n[a]\r\nx=3\r\nz=4\r\n");

    // A removed file is an empty store again.
    ASSERT_TRUE(DeleteFileW(file.path.c_str()));
    EXPECT_EQ(store.ReadInt("x", -1), -1);
}

/// Another program's handle on the data file: what it shares.
class HeldFile {
public:
    // share says what other openers may do while this handle lives. If the open fails nothing is
    // held, so a test asserts Held() before relying on it.
    HeldFile(const std::filesystem::path& path, DWORD share)
        : handle_(
              CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() { Release(); }
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held())
            CloseHandle(handle_);
        // Resetting the handle lets Release be called again, as the destructor does after an
        // explicit call, without closing it twice.
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

TEST(WindowsStoreFile, FileHeldWithoutSharingDeletionIsWrittenWhereItStands) {
    DataFile file;
    file.Put("[a]\r\nx=41\r\n");
    const auto first = Info(file.path);
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    ASSERT_EQ(store.ReadInt("x", 0), 41);
    // Others may read and write but not delete, and renaming over a file counts as deleting it.
    HeldFile reader(file.path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(reader.Held());
    // A longer file would be renamed over the held one: refused, so the
    // store writes the file in place.
    ASSERT_TRUE(store.WriteInt("x", 1000));
    EXPECT_EQ(file.Get(), "[a]\r\nx=1000\r\n");
    EXPECT_EQ(Info(file.path)->Index, first->Index);
    EXPECT_FALSE(std::filesystem::exists(file.path.wstring() + L".tmp"));
    reader.Release();
    // A new store has nothing in memory from the write, so the value it returns must come from the
    // file.
    ProfileStore fresh(file.Utf8Path());
    fresh.CurrentSection = "a";
    EXPECT_EQ(fresh.ReadInt("x", 0), 1000);
}

TEST(WindowsStoreFile, FileHeldWithoutSharingWritesFailsAndLosesNothing) {
    DataFile file;
    file.Put("[a]\r\nx=100\r\n");
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    ASSERT_EQ(store.ReadInt("x", 0), 100);
    // Sharing reads alone makes Windows refuse every other open for writing as long as this handle
    // lives.
    HeldFile exclusive(file.path, FILE_SHARE_READ);
    ASSERT_TRUE(exclusive.Held());
    EXPECT_FALSE(store.WriteInt("x", 200));
    // 200 has the length of the old value and 20000 does not, so the pair tries both the write in
    // place and the replace.
    EXPECT_FALSE(store.WriteInt("x", 20000));
    // A refused value must not linger in the store: it has to answer with what the file still
    // holds.
    EXPECT_EQ(store.ReadInt("x", 0), 100);
    exclusive.Release();
    EXPECT_EQ(file.Get(), "[a]\r\nx=100\r\n");
    // The same store object must work again once the file is free; an earlier failure may not
    // stick to it.
    EXPECT_TRUE(store.WriteInt("x", 200));
    EXPECT_EQ(file.Get(), "[a]\r\nx=200\r\n");
}

TEST(WindowsStoreFile, FolderUnderTheDataFilesNameIsNeitherReadNorWritten) {
    DataFile file;
    std::filesystem::create_directory(file.path);
    ProfileStore store(file.Utf8Path());
    store.CurrentSection = "a";
    // The folder reads like a missing file, so the caller's default of 7 comes back.
    EXPECT_EQ(store.ReadInt("x", 7), 7);
    EXPECT_FALSE(store.WriteInt("x", 1));
    // False here, although erasing an absent section of a readable file returns true: the store
    // must not report success where it has no file to work on.
    EXPECT_FALSE(store.EraseSection("a"));
    EXPECT_TRUE(std::filesystem::is_directory(file.path));
}

TEST(WindowsStoreFile, WritesThroughASymbolicLink) {
    DataFile file;
    file.Put("[a]\r\nx=1\r\n");
    const std::filesystem::path link = file.path.parent_path() / L"ссылка.ini";
    const bool made = CreateSymbolicLinkW(link.c_str(), file.path.c_str(),
                                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    // This call describes the link itself and does not follow it, so the reparse bit tells a real
    // link from an ordinary file.
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "no symbolic link can be made here (Windows without developer mode or "
                        "the privilege; Wine 8 reports success and makes none)";
    ProfileStore store(Utf8(link));
    store.CurrentSection = "a";
    // A longer value again, to force the replace. Renaming over the link's own name would turn the
    // link into a plain file and leave the target at x=1; the two checks below rule out both.
    ASSERT_TRUE(store.WriteInt("x", 1000));
    EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(file.Get(), "[a]\r\nx=1000\r\n");
}

} // namespace
