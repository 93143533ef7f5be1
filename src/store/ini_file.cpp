// Loading, change detection and crash-safe writing of the data file.
//
// Writes that keep the file's length (a counter going from 41 to 42, the
// usual minute tick) are one pwrite of the changed bytes when those lie in
// one disk sector: such a write is never half-done, neither by a killed
// process (the kernel may stop a write between pages, never inside one) nor
// by a power cut. Other writes go to a temporary file in the same folder,
// which is fsynced and renamed over the file, so a reader or a crash sees
// either the old or the new file.
// For power loss: in-place writes are followed by fdatasync, replacements by
// fsync of the file before the rename and of the folder after it, so a write
// that returned is on the disk.
//
// Outside changes are noticed by stat: identity, size, mtime and ctime in
// nanoseconds. After its own write the store sets the file's mtime to the
// exact present time; any later write by someone else stamps the kernel's
// coarser clock, which differs, so even a same-size edit straight after ours
// shows. Where that cannot be relied on (a file loaded within a few seconds
// of its last change, a file system that drops nanoseconds, a file we may
// not stamp) the content itself is compared once the timestamp tick has
// surely passed.
#include "store/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Longer than any file system's timestamp granularity (FAT: 2 s).
constexpr time_t kTimestampTick = 3;

// The unit a disk writes whole; it divides every page size.
constexpr std::size_t kSector = 512;

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

timespec Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t;
}

bool NotBefore(const timespec& a, const timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do
        fd = open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const char* p, std::size_t n, off_t* at) {
    while (n > 0) {
        const ssize_t w = at ? pwrite(fd, p, n, *at) : write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
        if (at)
            *at += w;
    }
    return true;
}

bool ReadAll(int fd, std::string& out, std::size_t hint) {
    out.clear();
    out.resize(hint + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size())
            out.resize(out.size() * 2 + 4096);
        const ssize_t r = read(fd, out.data() + got, out.size() - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    out.resize(got);
    return true;
}

// The file a write must replace: the target of a symbolic link, so that the
// link stays a link.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string t(real);
            std::free(real);
            return t;
        }
    }
    return path;
}

// The edit as bytes written over the file: from the first byte it changes to
// the last one it changes when the length stays, else to the new end.
struct Overwrite {
    std::size_t At;
    std::string Bytes;
};

Overwrite ChangedBytes(const std::string& old, const IniDocument::Edit& edit) {
    const std::string& in = edit.Insert;
    std::size_t b = 0;
    while (b < in.size() && edit.Pos + b < old.size() && old[edit.Pos + b] == in[b])
        ++b;
    if (edit.Erase == in.size()) {
        std::size_t e = in.size();
        while (e > b && old[edit.Pos + e - 1] == in[e - 1])
            --e;
        return {edit.Pos + b, in.substr(b, e - b)};
    }
    Overwrite o{edit.Pos + b, in.substr(b)};
    o.Bytes.append(old, edit.Pos + edit.Erase, std::string::npos);
    return o;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool IniFile::FileId::operator==(const FileId& o) const {
    if (Exists != o.Exists)
        return false;
    return !Exists || (Dev == o.Dev && Ino == o.Ino && Size == o.Size && SameTime(Mtime, o.Mtime) &&
                       SameTime(Ctime, o.Ctime));
}

namespace {

template <class Id> Id IdOf(const struct stat& st) {
    Id id;
    id.Exists = true;
    id.Dev = st.st_dev;
    id.Ino = st.st_ino;
    id.Size = st.st_size;
    id.Mtime = st.st_mtim;
    id.Ctime = st.st_ctim;
    id.Mode = st.st_mode;
    id.Uid = st.st_uid;
    id.Gid = st.st_gid;
    return id;
}

} // namespace

void IniFile::Invalidate() {
    valid_ = false;
}

IniDocument* IniFile::Sync(const std::string& path) {
    if (path.empty()) {
        path_.clear();
        valid_ = readable_ = false;
        return nullptr;
    }
    if (path != path_ || !valid_) {
        path_ = path;
        return Load();
    }
    struct stat st {};
    FileId now;
    if (stat(path_.c_str(), &st) == 0)
        now = IdOf<FileId>(st);
    else if (errno != ENOENT && errno != ENOTDIR)
        return Load();
    if (!(now == id_))
        return Load();
    if (verifyPending_ && NotBefore(Now(CLOCK_MONOTONIC), verifyAfter_))
        return Load();
    return readable_ ? &doc_ : nullptr;
}

IniDocument* IniFile::Load() {
    valid_ = false;
    verifyPending_ = false;
    const int fd = OpenRetry(path_.c_str(), O_RDONLY);
    if (fd < 0) {
        readable_ = errno == ENOENT || errno == ENOTDIR;
        if (!readable_)
            return nullptr; // valid_ stays false: try again next time
        doc_.Assign({});
        id_ = FileId{};
        valid_ = true;
        return &doc_;
    }
    struct stat st {};
    std::string bytes;
    const bool ok = fstat(fd, &st) == 0 && ReadAll(fd, bytes, static_cast<std::size_t>(st.st_size));
    close(fd);
    if (!ok) {
        readable_ = false;
        return nullptr;
    }
    // A content equal to what we hold keeps the parsed sections.
    if (!readable_ || bytes != doc_.Bytes())
        doc_.Assign(std::move(bytes));
    id_ = IdOf<FileId>(st);
    readable_ = valid_ = true;
    // Only a change time in the recent past can be shared by a later edit;
    // one in the future (a clock ahead) differs from any stamp an edit gets now.
    const timespec wall = Now(CLOCK_REALTIME);
    if (NotBefore(wall, id_.Mtime) && wall.tv_sec - id_.Mtime.tv_sec <= kTimestampTick) {
        verifyPending_ = true;
        verifyAfter_ = Now(CLOCK_MONOTONIC);
        verifyAfter_.tv_sec += kTimestampTick;
    }
    return &doc_;
}

void IniFile::MarkOwnWrite(int fd) {
    const timespec stamp = Now(CLOCK_REALTIME);
    const timespec times[2] = {{0, UTIME_OMIT}, stamp};
    const bool stamped = futimens(fd, times) == 0;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        Invalidate();
        return;
    }
    id_ = IdOf<FileId>(st);
    verifyPending_ = !stamped || !SameTime(st.st_mtim, stamp);
    if (verifyPending_) {
        verifyAfter_ = Now(CLOCK_MONOTONIC);
        verifyAfter_.tv_sec += kTimestampTick;
    }
}

IniFile::Result IniFile::CheckUnchanged() {
    // Compare the content before writing over a file whose times cannot be
    // trusted to show a recent same-size edit.
    const std::string held = doc_.Bytes();
    const FileId before = id_;
    if (!Load())
        return Result::Failed;
    // The times still cannot tell a later edit: the next write looks again.
    return !(id_ == before) || doc_.Bytes() != held ? Result::Stale : Result::Done;
}

IniFile::Result IniFile::Commit(const IniDocument::Edit& edit) {
    if (!valid_ || !readable_)
        return Result::Failed;
    // Before the no-op test: a write that matches a stale view of the file
    // must not report done while the file holds an outside edit.
    if (verifyPending_) {
        const Result r = CheckUnchanged();
        if (r != Result::Done)
            return r;
    }
    if (doc_.IsNoOp(edit))
        return Result::Done;
    if (id_.Exists && edit.Erase == edit.Insert.size()) {
        const Overwrite o = ChangedBytes(doc_.Bytes(), edit);
        if (o.At / kSector == (o.At + o.Bytes.size() - 1) / kSector)
            return WriteOver(edit);
    }
    return Replace(edit);
}

IniFile::Result IniFile::Replace(const IniDocument::Edit& edit) {
    const std::string target = WriteTarget(path_);
    // Respect a file its owner made read-only, which a rename would bypass.
    if (id_.Exists && access(target.c_str(), W_OK) != 0)
        return Result::Failed;
    const std::string temp = target + ".tmp";
    unlink(temp.c_str()); // left over by a process killed mid-write
    const int fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // A data file its owner may write in a folder he may not: no
        // temporary file is possible there, so rewrite from the change on.
        if (errno == EACCES && id_.Exists)
            return WriteOver(edit);
        return Result::Failed;
    }
    auto fail = [&](Result r) {
        close(fd);
        unlink(temp.c_str());
        return r;
    };
    if (id_.Exists) {
        if (fchmod(fd, id_.Mode & 07777) != 0)
            return fail(Result::Failed);
        if (geteuid() == 0 && (id_.Uid != 0 || id_.Gid != 0) && fchown(fd, id_.Uid, id_.Gid) != 0)
            return fail(Result::Failed);
    }
    const std::string& old = doc_.Bytes();
    const std::size_t tail = edit.Pos + edit.Erase;
    if (!WriteAll(fd, old.data(), edit.Pos, nullptr) ||
        !WriteAll(fd, edit.Insert.data(), edit.Insert.size(), nullptr) ||
        !WriteAll(fd, old.data() + tail, old.size() - tail, nullptr) || fsync(fd) != 0)
        return fail(Result::Failed);
    // Last look before the rename, so an outside edit since the sync is not
    // overwritten with content planned on the old one.
    struct stat st {};
    FileId present;
    if (stat(path_.c_str(), &st) == 0)
        present = IdOf<FileId>(st);
    else if (errno != ENOENT)
        return fail(Result::Failed);
    if (!(present == id_)) {
        Invalidate();
        return fail(Result::Stale);
    }
    if (rename(temp.c_str(), target.c_str()) != 0)
        return fail(Result::Failed);
    const int dir = OpenRetry(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    doc_.Apply(edit);
    MarkOwnWrite(fd);
    close(fd);
    return Result::Done;
}

// Writes the changed bytes over the file itself: the one write of an
// in-place change, and the fallback for a folder that takes no new files,
// where the bytes from the change to the end are written and the rest cut
// off. Unlike the rename the fallback is not proof against a kill in the
// middle of the write.
IniFile::Result IniFile::WriteOver(const IniDocument::Edit& edit) {
    const int fd = OpenRetry(path_.c_str(), O_WRONLY);
    if (fd < 0) {
        if (errno == ENOENT)
            return Invalidate(), Result::Stale;
        return Result::Failed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !(IdOf<FileId>(st) == id_)) {
        close(fd);
        Invalidate();
        return Result::Stale;
    }
    const Overwrite o = ChangedBytes(doc_.Bytes(), edit);
    const bool resize = edit.Erase != edit.Insert.size();
    const off_t size = static_cast<off_t>(o.At + o.Bytes.size());
    // Room for a longer file first, so that a full disk stops the write
    // before it has changed a byte rather than halfway through the shift.
    if (resize && size > st.st_size && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        close(fd);
        return Result::Failed;
    }
    off_t at = static_cast<off_t>(o.At);
    if (!WriteAll(fd, o.Bytes.data(), o.Bytes.size(), &at) ||
        (resize && ftruncate(fd, size) != 0) || fdatasync(fd) != 0) {
        // Part of the change may be in the file: read it again next time.
        close(fd);
        Invalidate();
        return Result::Failed;
    }
    doc_.Apply(edit);
    MarkOwnWrite(fd);
    close(fd);
    return Result::Done;
}
