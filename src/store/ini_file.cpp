// Loading, change detection and crash-safe writing of the data file.
//
// Writes that keep the file's length (a counter going from 41 to 42, the
// usual minute tick) are one pwrite of the changed bytes when those lie in
// one disk sector: such a write is never half-done, neither by a killed
// process (the kernel may stop a write between pages, never inside one) nor
// by a power cut. Other writes go to a temporary file in the same folder,
// which is fsynced and renamed over the file, so a reader or a crash sees
// either the old or the new file. A batch of edits is one such write of
// the bytes between its first and its last change, except a batch whose
// every edit kept its value's length (the ordinary minute: a few counters
// one higher): its changed ranges are written where they stand, each in one
// sector and so never torn, with one fdatasync after the last. A kill or a
// power cut during that commit leaves each of the batch's values wholly old
// or wholly new, and a commit that returned is wholly in the file.
// For power loss: in-place writes are followed by fdatasync, replacements by
// fsync of the file before the rename and of the folder after it, so a write
// that returned is on the disk.
//
// Outside changes are noticed by the file's identity: volume, file id, size
// and the write and change times in nanoseconds. After its own write the
// store sets the write time to the exact present time; any later write by
// someone else is stamped by the kernel's coarser clock, which differs, so
// even a same-size edit straight after ours shows. A file loaded long enough
// after its last change shows later edits the same way. Where that cannot be
// relied on (a change too recent at load, a file system that drops
// nanoseconds, a file we may not stamp) the content itself is compared once
// the timestamp tick has surely passed.
#include "store/ini_file.h"

#include "store/changed_ranges.h"
#include "store/redo_file.h"
#include "store/text_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

StoreProblemCause WriteCause(Status s) {
    switch (s) {
    case Status::NoSpace:
        return StoreProblemCause::DiskFull;
    case Status::Denied:
        return StoreProblemCause::WriteDenied;
    case Status::NotRegular:
        return StoreProblemCause::NotRegularFile;
    default:
        return StoreProblemCause::WriteFailed;
    }
}

// Lengths of the common beginning and the common end of two texts (the end
// not reaching into the beginning), compared a block at a time.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 4096;
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i + kBlock <= limit && std::memcmp(a.data() + a.size() - i - kBlock,
                                              b.data() + b.size() - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < limit && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

} // namespace

// The change as bytes written over the file: from the first byte it changes
// to the last one it changes when the length stays, else to the new end.
IniFile::Overwrite IniFile::ChangedBytes(const Change& c) {
    const std::string_view old(c.Old);
    const std::string_view in = c.Insert;
    std::size_t b = 0;
    while (b < in.size() && c.Pos + b < old.size() && old[c.Pos + b] == in[b])
        ++b;
    if (c.Erase == in.size()) {
        std::size_t e = in.size();
        while (e > b && old[c.Pos + e - 1] == in[e - 1])
            --e;
        return {c.Pos + b, std::string(in.substr(b, e - b))};
    }
    Overwrite o{c.Pos + b, std::string(in.substr(b))};
    o.Bytes.append(old.substr(c.Pos + c.Erase));
    return o;
}

void IniFile::Invalidate() {
    valid_ = false;
    staging_ = false;
    base_.clear();
    doc_.SetDeferred(false);
}

void IniFile::VerifyLater() {
    verifyPending_ = true;
    verifyAfter_ = std::chrono::steady_clock::now() + kTimestampTick;
}

void IniFile::TrustTimesOf(const FileIdentity& id) {
    verifyPending_ = false;
    if (id.LaterChangesShow)
        return;
    // Only a write time in the recent past can be shared by a later edit;
    // one in the future (a clock ahead) differs from any stamp an edit gets now.
    const std::int64_t wall = WallNs();
    constexpr std::int64_t kSecond = 1000000000;
    if (wall >= id.WriteTimeNs &&
        wall / kSecond - id.WriteTimeNs / kSecond <= std::chrono::seconds(kTimestampTick).count())
        VerifyLater();
}

IniDocument* IniFile::Sync(const std::string& path) {
    if (path.empty()) {
        path_.clear();
        target_.clear();
        Invalidate();
        readable_ = false;
        return nullptr;
    }
    // Within a group of reads, only the first one looks at the file.
    const bool groupLooked = lookDepth_ > 0 && looked_;
    looked_ = lookDepth_ > 0;
    if (path != path_) {
        Invalidate();
        path_ = path;
        // A data file that is a link when first opened stays that link's
        // file; a link put in its place later is never followed.
        target_ = fileops::LinkTarget(path).value_or(path);
        return Load();
    }
    if (!valid_)
        return Load();
    // A batch works on the content it began with, which its commit checks;
    // a run that only reads on what its first look found.
    if (staging_ || lookOnce_ || groupLooked)
        return readable_ ? &doc_ : nullptr;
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
    // A rewrite in place that failed halfway left the file torn and its redo
    // file behind: complete it before the file is read again.
    if (redoPending_)
        redoPending_ = redo::ApplyPending(redo::Folder(), target_) == redo::Outcome::Failed;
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
        problems_.Note(s == Status::NotRegular ? StoreProblemCause::NotRegularFile
                                               : StoreProblemCause::CannotRead,
                       target_);
        return nullptr; // valid_ stays false: try again next time
    }
    // A content equal to what we hold keeps the parsed sections.
    if (!readable_ || bytes != doc_.Bytes()) {
        if (MostlyNotIniText(bytes))
            problems_.Note(StoreProblemCause::NotIniLines, target_);
        doc_.Assign(std::move(bytes));
    }
    id_ = id;
    readable_ = valid_ = true;
    TrustTimesOf(id_);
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

IniFile::Result IniFile::VerifyContent(const std::string& held) {
    // Compare the content before writing over a file whose times cannot be
    // trusted to show a recent same-size edit.
    std::string bytes;
    FileIdentity id;
    const Status s = fileops::ReadWhole(target_, bytes, id);
    if (s == Status::Missing && !id_.Exists)
        return Result::Done;
    if (s != Status::Ok && s != Status::Missing) {
        Invalidate();
        return Result::Failed;
    }
    if (s == Status::Missing || !id.SameState(id_) || bytes != held) {
        Invalidate();
        return Result::Stale;
    }
    // Read again with times that may now tell later edits.
    id_ = id;
    TrustTimesOf(id_);
    return Result::Done;
}

IniFile::Result IniFile::Commit(const IniDocument::Edit& edit) {
    if (staging_)
        return CommitStaged();
    if (!valid_ || !readable_)
        return Result::Failed;
    // Before the no-op test: a write that matches a stale view of the file
    // must not report done while the file holds an outside edit.
    if (verifyPending_) {
        const Result r = VerifyContent(doc_.Bytes());
        if (r != Result::Done)
            return r;
    }
    if (doc_.IsNoOp(edit))
        return Result::Done;
    const Result r = Write({doc_.Bytes(), edit.Pos, edit.Erase, edit.Insert});
    if (r == Result::Done)
        doc_.Apply(edit);
    return r;
}

void IniFile::Stage(const IniDocument::Edit& edit) {
    if (!valid_ || !readable_ || doc_.IsNoOp(edit))
        return;
    if (!staging_) {
        staging_ = true;
        stagedKeepLength_ = true;
        base_ = doc_.Bytes();
        doc_.SetDeferred(true);
    }
    stagedKeepLength_ = stagedKeepLength_ && edit.Erase == edit.Insert.size();
    doc_.Apply(edit);
}

IniFile::Result IniFile::CommitStaged() {
    if (!staging_)
        return Commit(IniDocument::Edit{});
    staging_ = false;
    doc_.SetDeferred(false);
    const std::string base = std::move(base_);
    base_.clear();
    if (!valid_ || !readable_) {
        Invalidate();
        return Result::Failed;
    }
    if (verifyPending_) {
        const Result r = VerifyContent(base);
        if (r != Result::Done)
            return r;
    }
    const std::string& now = doc_.Bytes();
    if (now == base)
        return Result::Done;
    // The one change from the base to the present content: what lies between
    // their common beginning and their common end.
    const std::size_t head = CommonPrefix(now, base);
    const std::size_t tail = CommonSuffix(now, base, std::min(now.size(), base.size()) - head);
    if (const auto inPlace = CommitInPlace(base, now, head, now.size() - tail))
        return *inPlace;
    const Result r = Write({base, head, base.size() - head - tail,
                            std::string_view(now).substr(head, now.size() - head - tail)});
    if (r != Result::Done)
        Invalidate(); // the document holds what the file does not
    return r;
}

IniFile::Result IniFile::CountedInPlace(Result r, std::size_t bytes) {
    if (r == Result::Done) {
        ++writes_.InPlace;
        writes_.Bytes += bytes;
    }
    return r;
}

IniFile::Result IniFile::Write(const Change& c) {
    if (id_.Exists && c.Erase == c.Insert.size()) {
        const Overwrite o = ChangedBytes(c);
        if (o.At / kSector == (o.At + o.Bytes.size() - 1) / kSector)
            return CountedInPlace(WriteOver(c, false), o.Bytes.size());
    }
    return Replace(c);
}

std::optional<IniFile::Result> IniFile::CommitInPlace(const std::string& base,
                                                      const std::string& now, std::size_t from,
                                                      std::size_t to) {
    if (!stagedKeepLength_ || !id_.Exists || now.size() != base.size())
        return std::nullopt;
    const std::vector<changed::Range> ranges = changed::Ranges(base, now, from, to, kSector);
    if (!changed::EachWithinOneBlock(ranges, kSector))
        return std::nullopt;
    OpenFile file;
    const Status opened = fileops::OpenForWrite(target_, file);
    if (opened == Status::Missing || opened == Status::NotRegular) {
        Invalidate();
        return Result::Stale;
    }
    if (opened != Status::Ok) {
        Invalidate();
        problems_.Note(WriteCause(opened), target_);
        return Result::Failed;
    }
    FileIdentity present;
    if (file.Identity(present) != Status::Ok || !present.SameState(id_)) {
        Invalidate();
        return Result::Stale;
    }
    const std::string_view bytes(now);
    Status s = Status::Ok;
    for (const changed::Range& r : ranges)
        if ((s = file.WriteAt(r.At, bytes.substr(r.At, r.Size))) != Status::Ok)
            break;
    if (s == Status::Ok)
        s = file.SyncData();
    if (s != Status::Ok) {
        // Some of the ranges may be in the file: read it again next time.
        Invalidate();
        problems_.Note(WriteCause(s), target_);
        return Result::Failed;
    }
    ++writes_.InPlace;
    for (const changed::Range& r : ranges)
        writes_.Bytes += r.Size;
    MarkOwnWrite(file);
    return Result::Done;
}

IniFile::Result IniFile::Replace(const Change& c) {
    // Respect a file its owner made read-only, which a replace would bypass.
    if (id_.Exists && !fileops::MayWrite(target_)) {
        problems_.Note(StoreProblemCause::WriteDenied, target_);
        return Result::Failed;
    }
    // A name no one can have planted: a fixed one could be taken by another
    // user's file or link, or by a file that happens to bear it.
    std::string temp;
    OpenFile file;
    const Status created = fileops::CreateUniqueBeside(target_, kTempSuffix, true, file, temp);
    if (created != Status::Ok) {
        // A data file its owner may write in a folder he may not: no
        // temporary file is possible there, so rewrite from the change on.
        if (created == Status::Denied && id_.Exists)
            return CountedInPlace(WriteOver(c, true), ChangedBytes(c).Bytes.size());
        problems_.Note(WriteCause(created), target_);
        return Result::Failed;
    }
    auto fail = [&](Status s) {
        file.Close();
        fileops::Remove(temp);
        problems_.Note(WriteCause(s), target_);
        return Result::Failed;
    };
    if (id_.Exists) {
        if (const Status s = file.TakeAccessOf(id_); s != Status::Ok)
            return fail(s);
    }
    const std::string_view old(c.Old);
    for (const std::string_view part :
         {old.substr(0, c.Pos), c.Insert, old.substr(c.Pos + c.Erase)})
        if (const Status s = file.Append(part); s != Status::Ok)
            return fail(s);
    if (const Status s = file.SyncAll(); s != Status::Ok)
        return fail(s);
    // Last look before the replace, so an outside edit since the sync is not
    // overwritten with content planned on the old one.
    FileIdentity present;
    const Status probed = fileops::Probe(target_, present);
    if (probed != Status::Ok && probed != Status::Missing && probed != Status::NotRegular)
        return fail(probed);
    if (!present.SameState(id_)) {
        file.Close();
        fileops::Remove(temp);
        Invalidate();
        return Result::Stale;
    }
    const Status replaced = fileops::Replace(temp, target_);
    if (replaced == Status::Busy && id_.Exists) {
        // Another program holds the file: write it where it stands.
        file.Close();
        fileops::Remove(temp);
        return CountedInPlace(WriteOver(c, true), ChangedBytes(c).Bytes.size());
    }
    if (replaced != Status::Ok)
        return fail(replaced);
    ++writes_.Replaces;
    writes_.Bytes += c.Old.size() - c.Erase + c.Insert.size();
    MarkOwnWrite(file);
    return Result::Done;
}

// Writes the changed bytes over the file itself: the one write of an
// in-place change, and the fallback where no replace is possible, where the
// bytes from the change to the end are written and the rest cut off. The
// fallback spans pages a kill can split, so the whole new content goes to a
// redo file first, which the next start (or the next read) applies should
// the rewrite not end. Where no redo file can be written either, the user is
// told at every such write that saving here is not safe against a crash.
IniFile::Result IniFile::WriteOver(const Change& c, bool fallback) {
    std::string redoFolder;
    if (fallback) {
        redoFolder = redo::Folder();
        std::string content;
        content.reserve(c.Old.size() - c.Erase + c.Insert.size());
        content.append(c.Old, 0, c.Pos).append(c.Insert).append(c.Old, c.Pos + c.Erase);
        if (!redo::Write(redoFolder, target_, content)) {
            redoFolder.clear();
            problems_.Note(StoreProblemCause::NoSafeSaving, target_);
        }
    }
    // The redo file is only wanted while the rewrite has not ended.
    auto dropRedo = [&] {
        if (!redoFolder.empty())
            redo::Remove(redoFolder, target_);
    };
    OpenFile file;
    const Status opened = fileops::OpenForWrite(target_, file);
    if (opened == Status::Missing || opened == Status::NotRegular) {
        dropRedo();
        Invalidate();
        return Result::Stale;
    }
    if (opened != Status::Ok) {
        dropRedo();
        problems_.Note(WriteCause(opened), target_);
        return Result::Failed;
    }
    FileIdentity now;
    if (file.Identity(now) != Status::Ok || !now.SameState(id_)) {
        dropRedo();
        Invalidate();
        return Result::Stale;
    }
    const Overwrite o = ChangedBytes(c);
    const bool resize = c.Erase != c.Insert.size();
    const std::uint64_t size = o.At + o.Bytes.size();
    // Room for a longer file first, so that a full disk stops the write
    // before it has changed a byte rather than halfway through the shift.
    if (resize && size > now.Size) {
        if (const Status s = file.Reserve(size); s != Status::Ok) {
            dropRedo();
            problems_.Note(WriteCause(s), target_);
            return Result::Failed;
        }
    }
    // A shorter file: its new bytes on the disk before the old end is cut
    // off, so that a power cut leaves the content whole or with old lines
    // after it, not cut short.
    Status s = file.WriteAt(o.At, o.Bytes);
    if (s == Status::Ok && resize && size < now.Size)
        s = file.SyncData();
    if (s == Status::Ok && resize)
        s = file.Truncate(size);
    if (s == Status::Ok)
        s = file.SyncData();
    if (s != Status::Ok) {
        // Part of the change may be in the file. As the write is told to
        // have failed, the redo file now holds the old content, which the
        // next read (or the next start) puts back before reading.
        file.Close();
        if (!redoFolder.empty()) {
            redo::Write(redoFolder, target_, c.Old);
            redoPending_ = true;
        }
        Invalidate();
        problems_.Note(WriteCause(s), target_);
        return Result::Failed;
    }
    dropRedo();
    MarkOwnWrite(file);
    return Result::Done;
}
