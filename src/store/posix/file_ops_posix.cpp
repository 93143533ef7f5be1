// The data file's operations on POSIX descriptors.
#include "store/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace fileops {

namespace {

int Fd(const OpenFile& f) {
    return static_cast<int>(f.Native());
}

Status FromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return Status::Missing;
    case ELOOP: // O_NOFOLLOW met a link
    case ENXIO: // a FIFO without a writer, a socket
    case EISDIR:
        return Status::NotRegular;
    case EEXIST:
        return Status::Exists;
    case EACCES:
    case EPERM:
    case EROFS:
        return Status::Denied;
    case ENOSPC:
    case EDQUOT:
        return Status::NoSpace;
    case ETXTBSY:
        return Status::Busy;
    default:
        return Status::Failed;
    }
}

std::int64_t Ns(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileIdentity IdOf(const struct stat& st) {
    FileIdentity id;
    id.Exists = true;
    id.Regular = S_ISREG(st.st_mode);
    id.Volume = static_cast<std::uint64_t>(st.st_dev);
    id.FileId = static_cast<std::uint64_t>(st.st_ino);
    id.Size = static_cast<std::uint64_t>(st.st_size);
    id.WriteTimeNs = Ns(st.st_mtim);
    id.ChangeTimeNs = Ns(st.st_ctim);
    id.Mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    id.Owner = static_cast<std::uint32_t>(st.st_uid);
    id.Group = static_cast<std::uint32_t>(st.st_gid);
    return id;
}

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens without following a link and without waiting on a pipe or device,
// then makes sure a regular file was opened.
Status OpenRegular(const std::string& path, int flags, int& fd, struct stat& st) {
    fd = OpenRetry(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return FromErrno(errno);
    if (fstat(fd, &st) != 0) {
        const int e = errno;
        close(fd);
        fd = -1;
        return FromErrno(e);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        fd = -1;
        return Status::NotRegular;
    }
    // Back to blocking I/O: on a regular file it only matters for locks.
    const int fl = fcntl(fd, F_GETFL);
    if (fl >= 0)
        fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return Status::Ok;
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
        close(Fd(*this));
    handle_ = kNone;
}

Status OpenFile::Identity(FileIdentity& out) const {
    struct stat st {};
    if (fstat(Fd(*this), &st) != 0)
        return FromErrno(errno);
    out = IdOf(st);
    return Status::Ok;
}

Status OpenFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    off_t at = static_cast<off_t>(offset);
    while (n > 0) {
        const ssize_t w = pwrite(Fd(*this), p, n, at);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return FromErrno(errno);
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        at += w;
    }
    return Status::Ok;
}

Status OpenFile::Append(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = write(Fd(*this), p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return FromErrno(errno);
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return Status::Ok;
}

Status OpenFile::Reserve(std::uint64_t size) {
    if (fallocate(Fd(*this), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return Status::Ok;
    // A file system that cannot reserve space is no failure.
    return errno == ENOSPC || errno == EDQUOT ? Status::NoSpace : Status::Ok;
}

Status OpenFile::Truncate(std::uint64_t size) {
    return ftruncate(Fd(*this), static_cast<off_t>(size)) == 0 ? Status::Ok : FromErrno(errno);
}

Status OpenFile::SyncData() {
    return fdatasync(Fd(*this)) == 0 ? Status::Ok : FromErrno(errno);
}

Status OpenFile::SyncAll() {
    return fsync(Fd(*this)) == 0 ? Status::Ok : FromErrno(errno);
}

Status OpenFile::TakeAccessOf(const FileIdentity& original) {
    if (fchmod(Fd(*this), static_cast<mode_t>(original.Mode & 07777)) != 0)
        return FromErrno(errno);
    // Only root can give a file away; a file of root's own stays as created.
    if (geteuid() == 0 && (original.Owner != 0 || original.Group != 0) &&
        fchown(Fd(*this), static_cast<uid_t>(original.Owner), static_cast<gid_t>(original.Group)) !=
            0)
        return FromErrno(errno);
    return Status::Ok;
}

bool OpenFile::StampUniqueWriteTime() {
    // The kernel stamps writes with its coarse clock (a tick of some
    // milliseconds); the exact present time differs from any such stamp.
    timespec stamp{};
    clock_gettime(CLOCK_REALTIME, &stamp);
    const timespec times[2] = {{0, UTIME_OMIT}, stamp};
    if (futimens(Fd(*this), times) != 0)
        return false;
    struct stat st {};
    return fstat(Fd(*this), &st) == 0 && st.st_mtim.tv_sec == stamp.tv_sec &&
           st.st_mtim.tv_nsec == stamp.tv_nsec;
}

std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return std::nullopt;
    std::string target(real);
    std::free(real);
    return target;
}

Status Probe(const std::string& path, FileIdentity& out) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        out = FileIdentity{};
        return FromErrno(errno);
    }
    out = IdOf(st);
    return out.Regular ? Status::Ok : Status::NotRegular;
}

// The kernel stamps a change with its coarse clock (or a finer one), never
// with a time before it. So when that clock, read before the file's times
// were, is past the last change by more than any sub-second file system's
// granularity, every later change gets a later change time. A change time
// with no fraction of a second suggests whole-second stamps: no such promise.
bool LaterChangesShow(const timespec& before, const struct stat& st) {
    constexpr std::int64_t kGranularityNs = 20000000;
    return st.st_ctim.tv_nsec != 0 && Ns(before) - Ns(st.st_ctim) > kGranularityNs;
}

Status ReadWhole(const std::string& path, std::string& bytes, FileIdentity& id) {
    timespec before{};
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    int fd = -1;
    struct stat st {};
    const Status s = OpenRegular(path, O_RDONLY, fd, st);
    if (s != Status::Ok)
        return s;
    OpenFile file(fd);
    bytes.clear();
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t r = read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return FromErrno(errno);
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    id = IdOf(st);
    id.LaterChangesShow = LaterChangesShow(before, st);
    return Status::Ok;
}

Status OpenForWrite(const std::string& path, OpenFile& out) {
    int fd = -1;
    struct stat st {};
    const Status s = OpenRegular(path, O_WRONLY, fd, st);
    if (s == Status::Ok)
        out = OpenFile(fd);
    return s;
}

Status CreateNew(const std::string& path, OpenFile& out, bool ownerOnly) {
    const int fd =
        OpenRetry(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, ownerOnly ? 0600 : 0666);
    if (fd < 0)
        return FromErrno(errno);
    out = OpenFile(fd);
    return Status::Ok;
}

Status Remove(const std::string& path) {
    if (unlink(path.c_str()) == 0 || errno == ENOENT)
        return Status::Ok;
    return FromErrno(errno);
}

Status Replace(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0)
        return FromErrno(errno);
    // The new name must reach the disk too, or a power cut may bring the
    // old file back after the write was reported done.
    const int dir = OpenRetry(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return Status::Ok;
}

bool MayWrite(const std::string& path) {
    return access(path.c_str(), W_OK) == 0;
}

Ownership OwnerOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return Ownership::Absent;
    return st.st_uid == geteuid() ? Ownership::User : Ownership::Other;
}

bool OthersMayWriteFolder(const std::string& folder) {
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH) != 0;
}

bool NameTooLong(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return true;
    std::size_t part = 0;
    for (const char c : path) {
        part = c == '/' ? 0 : part + 1;
        if (part > NAME_MAX)
            return true;
    }
    return false;
}

std::string CanonicalPath(const std::string& path) {
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved(real);
        std::free(real);
        return resolved;
    }
    const std::string folder = FolderOf(path);
    if (folder == path)
        return path;
    const std::string base = CanonicalPath(folder);
    return (base == "/" ? "" : base) + "/" + NameOf(path);
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

namespace {

bool IsOwnFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// The home folder of the user's account; $HOME only where the account names
// none that exists (system accounts such as nobody), and then only a folder
// of his own.
std::string AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/' && IsOwnFolder(found->pw_dir))
        return found->pw_dir;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/' && IsOwnFolder(home))
        return home;
    return {};
}

// Makes the folder (0700) when missing; true when it is then a folder of the
// user's that others may not write (nor his group, for the last one).
bool MakePrivateFolder(const std::string& path, bool last) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    const mode_t others = last ? S_IWGRP | S_IWOTH : S_IWOTH;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & others) == 0;
}

} // namespace

std::string PrivateStateFolder() {
    const std::string home = AccountHome();
    if (home.empty())
        return {};
    std::string path = home == "/" ? "" : home;
    for (const char* part : {"/.local", "/.local/state", "/.local/state/taviro"}) {
        const std::string folder = path + part;
        if (!MakePrivateFolder(folder, std::string_view(part).ends_with("taviro")))
            return {};
    }
    return path + "/.local/state/taviro";
}

} // namespace fileops
