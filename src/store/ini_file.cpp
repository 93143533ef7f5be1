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
// Outside changes are noticed by the file's identity: volume, file id, size
// and the write and change times in nanoseconds. After its own write the store sets the file's
// mtime to the exact present time; any later write by someone else stamps the kernel's coarser
// clock, which differs, so even a same-size edit straight after ours shows. Where that cannot be
// relied on (a file loaded within a few seconds of its last change, a file system that drops
// nanoseconds, a file we may not stamp) the content itself is compared once the timestamp tick has
// surely passed.
#include "store/ini_file.h"

#include <cstdint>

namespace {

using fileops::FileIdentity;
using fileops::OpenFile;
using fileops::Status;

// Longer than any file system's timestamp granularity (FAT: 2 s).
constexpr auto kTimestampTick = std::chrono::seconds(3);

// The unit a disk writes whole; it divides every page size.
constexpr std::size_t kSector = 512;

std::int64_t WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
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

} // namespace

void IniFile::Invalidate() {
    valid_ = false;
}

void IniFile::VerifyLater() {
    verifyPending_ = true;
    verifyAfter_ = std::chrono::steady_clock::now() + kTimestampTick;
}

IniDocument* IniFile::Sync(const std::string& path) {
    if (path.empty()) {
        path_.clear();
        target_.clear();
        valid_ = readable_ = false;
        return nullptr;
    }
    if (path != path_) {
        path_ = path;
        // A data file that is a link when first opened stays that link's
        // file; a link put in its place later is never followed.
        target_ = fileops::LinkTarget(path).value_or(path);
        return Load();
    }
    if (!valid_)
        return Load();
    FileIdentity now;
    const Status s = fileops::Probe(target_, now);
    if (s != Status::Ok && s != Status::Missing && s != Status::NotRegular)
        return Load();
    if (!now.SameState(id_))
        return Load();
    if (verifyPending_ && std::chrono::steady_clock::now() >= verifyAfter_)
        return Load();
    return readable_ ? &doc_ : nullptr;
}

IniDocument* IniFile::Load() {
    valid_ = false;
    verifyPending_ = false;
    std::string bytes;
    FileIdentity id;
    const Status s = fileops::ReadWhole(target_, bytes, id);
    if (s == Status::Missing) {
        doc_.Assign({});
        id_ = FileIdentity{};
        readable_ = valid_ = true;
        return &doc_;
    }
    if (s != Status::Ok) {
        readable_ = false;
        return nullptr; // valid_ stays false: try again next time
    }
    // A content equal to what we hold keeps the parsed sections.
    if (!readable_ || bytes != doc_.Bytes())
        doc_.Assign(std::move(bytes));
    id_ = id;
    readable_ = valid_ = true;
    // Only a change time in the recent past can be shared by a later edit;
    // one in the future (a clock ahead) differs from any stamp an edit gets now.
    const std::int64_t wall = WallNs();
    constexpr std::int64_t kSecond = 1000000000;
    if (wall >= id_.WriteTimeNs &&
        wall / kSecond - id_.WriteTimeNs / kSecond <= std::chrono::seconds(kTimestampTick).count())
        VerifyLater();
    return &doc_;
}

void IniFile::MarkOwnWrite(OpenFile& file) {
    const bool stamped = file.StampUniqueWriteTime();
    if (file.Identity(id_) != Status::Ok) {
        Invalidate();
        return;
    }
    verifyPending_ = false;
    if (!stamped)
        VerifyLater();
}

IniFile::Result IniFile::CheckUnchanged() {
    // Compare the content before writing over a file whose times cannot be
    // trusted to show a recent same-size edit.
    const std::string held = doc_.Bytes();
    const FileIdentity before = id_;
    if (!Load())
        return Result::Failed;
    // The times still cannot tell a later edit: the next write looks again.
    return !id_.SameState(before) || doc_.Bytes() != held ? Result::Stale : Result::Done;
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
    // Respect a file its owner made read-only, which a replace would bypass.
    if (id_.Exists && !fileops::MayWrite(target_))
        return Result::Failed;
    const std::string temp = target_ + ".tmp";
    fileops::Remove(temp); // left over by a process killed mid-write
    OpenFile file;
    const Status created = fileops::CreateNew(temp, file);
    if (created != Status::Ok) {
        // A data file its owner may write in a folder he may not: no
        // temporary file is possible there, so rewrite from the change on.
        if (created == Status::Denied && id_.Exists)
            return WriteOver(edit);
        return Result::Failed;
    }
    auto fail = [&](Result r) {
        file.Close();
        fileops::Remove(temp);
        return r;
    };
    if (id_.Exists && file.TakeAccessOf(id_) != Status::Ok)
        return fail(Result::Failed);
    const std::string& old = doc_.Bytes();
    const std::string_view all(old);
    const std::size_t tail = edit.Pos + edit.Erase;
    if (file.Append(all.substr(0, edit.Pos)) != Status::Ok ||
        file.Append(edit.Insert) != Status::Ok || file.Append(all.substr(tail)) != Status::Ok ||
        file.SyncAll() != Status::Ok)
        return fail(Result::Failed);
    // Last look before the replace, so an outside edit since the sync is not
    // overwritten with content planned on the old one.
    FileIdentity present;
    const Status probed = fileops::Probe(target_, present);
    if (probed != Status::Ok && probed != Status::Missing && probed != Status::NotRegular)
        return fail(Result::Failed);
    if (!present.SameState(id_)) {
        Invalidate();
        return fail(Result::Stale);
    }
    const Status replaced = fileops::Replace(temp, target_);
    if (replaced == Status::Busy && id_.Exists) {
        // Another program holds the file: write it where it stands.
        fail(Result::Failed);
        return WriteOver(edit);
    }
    if (replaced != Status::Ok)
        return fail(Result::Failed);
    doc_.Apply(edit);
    MarkOwnWrite(file);
    return Result::Done;
}

// Writes the changed bytes over the file itself: the one write of an
// in-place change, and the fallback for a folder that takes no new files,
// where the bytes from the change to the end are written and the rest cut
// off. Unlike the replace the fallback is not proof against a kill in the
// middle of the write.
IniFile::Result IniFile::WriteOver(const IniDocument::Edit& edit) {
    OpenFile file;
    const Status opened = fileops::OpenForWrite(target_, file);
    if (opened == Status::Missing || opened == Status::NotRegular) {
        Invalidate();
        return Result::Stale;
    }
    if (opened != Status::Ok)
        return Result::Failed;
    FileIdentity now;
    if (file.Identity(now) != Status::Ok || !now.SameState(id_)) {
        Invalidate();
        return Result::Stale;
    }
    const Overwrite o = ChangedBytes(doc_.Bytes(), edit);
    const bool resize = edit.Erase != edit.Insert.size();
    const std::uint64_t size = o.At + o.Bytes.size();
    // Room for a longer file first, so that a full disk stops the write
    // before it has changed a byte rather than halfway through the shift.
    if (resize && size > now.Size && file.Reserve(size) != Status::Ok)
        return Result::Failed;
    if (file.WriteAt(o.At, o.Bytes) != Status::Ok ||
        (resize && file.Truncate(size) != Status::Ok) || file.SyncData() != Status::Ok) {
        // Part of the change may be in the file: read it again next time.
        Invalidate();
        return Result::Failed;
    }
    doc_.Apply(edit);
    MarkOwnWrite(file);
    return Result::Done;
}
