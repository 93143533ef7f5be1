// The few file operations the data file needs, in one platform-neutral
// form; each platform has one implementation (chosen by the build), so the
// store itself holds no system types.
//
// Every operation that names a path acts on the file at that name itself and
// never follows a symbolic link there: a link is "not a regular file". The
// one place a link is followed is LinkTarget, called once when the store
// first opens its data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fileops {

enum class Status {
    Ok,
    Missing,    ///< no file of that name (nor its folder)
    NotRegular, ///< a folder, link, pipe, device...: never read or written
    Exists,     ///< CreateNew: something already has the name
    Denied,     ///< permissions (or a read-only file system) refuse it
    NoSpace,    ///< the disk or the user's quota is full
    Busy,       ///< another program holds the file so it cannot be replaced
    Failed,     ///< any other failure
};

/// What tells a file apart from another and from its own earlier states.
/// Equal identities (SameState) mean the file was not changed in between,
/// unless the change came within one tick of the file system's clock and kept
/// the size, which the store checks for separately.
struct FileIdentity {
    bool Exists = false;
    bool Regular = false;
    std::uint64_t Volume = 0; ///< device or volume serial
    std::uint64_t FileId = 0; ///< inode or file index within the volume
    std::uint64_t Size = 0;
    std::int64_t WriteTimeNs = 0;  ///< last write, ns since 1970-01-01 UTC
    std::int64_t ChangeTimeNs = 0; ///< last change of content or attributes
    std::uint32_t Mode = 0;        ///< permission bits, kept across a replace
    std::uint32_t Owner = 0;       ///< owner and group ids where the system has them
    std::uint32_t Group = 0;
    /// Set by ReadWhole: any change made to the file after it was read gets
    /// another change time, so the identity alone tells it, even for an edit
    /// of the same size within the same tick of the file system's clock.
    /// False when that cannot be known (coarse time stamps, a change too
    /// recent): the store then compares the content once more later.
    bool LaterChangesShow = false;

    bool SameState(const FileIdentity& o) const {
        if (Exists != o.Exists)
            return false;
        return !Exists ||
               (Regular == o.Regular && Volume == o.Volume && FileId == o.FileId &&
                Size == o.Size && WriteTimeNs == o.WriteTimeNs && ChangeTimeNs == o.ChangeTimeNs);
    }
};

/// An open file; closed when it goes out of scope.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(OpenFile&& o) noexcept : handle_(o.handle_) { o.handle_ = kNone; }
    OpenFile& operator=(OpenFile&& o) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return handle_ != kNone; }
    void Close();

    Status Identity(FileIdentity& out) const;
    /// Writes all bytes at offset, whatever the number of system calls.
    Status WriteAt(std::uint64_t offset, std::string_view bytes);
    /// Appends at the end of what was written so far (a new file).
    Status Append(std::string_view bytes);
    /// Makes room on the disk for size bytes without changing the length, so
    /// that a full disk stops a growing write before it changed anything.
    /// Ok also where the system cannot reserve.
    Status Reserve(std::uint64_t size);
    Status Truncate(std::uint64_t size);
    /// The content (and the length) on the disk.
    Status SyncData();
    /// Content and attributes on the disk.
    Status SyncAll();
    /// Gives the file the permission bits, owner and group of another (the
    /// file a replace takes the place of).
    Status TakeAccessOf(const FileIdentity& original);
    /// Sets the last-write time to the exact present time and reports
    /// whether the file now carries it to the nanosecond the system gives:
    /// a later edit by anyone else is then stamped differently and shows even
    /// if it keeps the size. False: the times cannot tell such an edit.
    bool StampUniqueWriteTime();

    /// The native handle (a descriptor or a HANDLE), for the implementation.
    std::intptr_t Native() const { return handle_; }
    static constexpr std::intptr_t kNone = -1;
    explicit OpenFile(std::intptr_t native) : handle_(native) {}

private:
    std::intptr_t handle_ = kNone;
};

/// The path a symbolic link at path leads to, fully resolved; nullopt when
/// path is no link (or leads nowhere).
std::optional<std::string> LinkTarget(const std::string& path);

/// The identity of the file at path without opening it. Missing: no file.
/// NotRegular: identity filled in, but the file is nothing to read.
Status Probe(const std::string& path, FileIdentity& out);

/// The whole content of a regular file; never blocks on a pipe or device,
/// never reads more than the file's size tells (plus what grows meanwhile).
Status ReadWhole(const std::string& path, std::string& bytes, FileIdentity& id);

/// Opens an existing regular file for writing over it.
Status OpenForWrite(const std::string& path, OpenFile& out);

/// Creates a new file that only its owner may read or write (ownerOnly), or
/// one with the user's usual rights for new files; Exists when anything (a
/// link too) has the name.
Status CreateNew(const std::string& path, OpenFile& out, bool ownerOnly = true);

/// Creates a new file beside `target`, named `target` + "." + 16 random hex
/// digits + `suffix`, exclusively and never through a link, so that no name
/// planted in advance can take its place. `created` gets its path.
Status CreateUniqueBeside(const std::string& target, std::string_view suffix, bool ownerOnly,
                          OpenFile& out, std::string& created);

/// Whether `name` is one CreateUniqueBeside gives for `target` and `suffix`.
bool IsUniqueNameFor(std::string_view name, std::string_view target, std::string_view suffix);

/// Who owns a file, as far as the system tells owners apart.
enum class Ownership {
    Absent, ///< no file (nor link) of that name
    User,   ///< the present user's own (or the system keeps no owners)
    Other,  ///< another user's
};

/// The owner of the name itself (a link as the link).
Ownership OwnerOf(const std::string& path);

/// Whether other users may create and remove names in the folder (0777,
/// 1777 on POSIX); false where the system does not tell.
bool OthersMayWriteFolder(const std::string& folder);

/// True when the system could not name the path at all: it or one of its
/// parts is longer than the system allows.
bool NameTooLong(const std::string& path);

/// The path with every link and "." or ".." resolved as far as it exists,
/// the missing rest kept as given; one form for every way of naming a file.
std::string CanonicalPath(const std::string& path);

/// The names in a folder (no "." or ".."); empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

/// The folder of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
/// The last part of a path.
std::string NameOf(const std::string& path);

/// The user's own folder for the program's state that must outlast a run
/// (the redo file of an interrupted rewrite), made when missing and only he
/// may write; empty when there is none. Found from the user's account, not
/// from the session's variables, so every start of his finds the same one.
std::string PrivateStateFolder();

/// Removes the name (a link itself, never its target). Ok when absent.
Status Remove(const std::string& path);

/// Puts the file at from in the place of the one at to, in one step that a
/// reader or a crash sees whole, and makes the change durable. Busy: another
/// program holds `to` open in a way that forbids it (retried briefly first).
Status Replace(const std::string& from, const std::string& to);

/// True when the present user may write the existing file at path (its
/// owner may have made it read-only, which a replace would bypass).
bool MayWrite(const std::string& path);

} // namespace fileops
