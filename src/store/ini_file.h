// The data file on disk behind an IniDocument. Each operation first makes
// sure the document is the file's present content (one look at the file's
// identity when nothing changed), and each edit is in the file, never torn,
// when Commit returns.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_ops.h"
#include "store/ini_document.h"
#include "store/store_problem.h"
#include "store/store_writes.h"

class IniFile {
public:
    enum class Result { Done, Failed, Stale };

    /// The document of the file at path, reloaded when the path, or the
    /// file's identity, size or times changed. A missing file is an empty
    /// document; nullptr when the file exists but cannot be read (or path is
    /// empty), so that nothing is written over a file the store never saw.
    /// While edits are staged, the document as they left it.
    IniDocument* Sync(const std::string& path);

    /// Writes the edit to the file last synced, then applies it to the
    /// document. Stale: the file changed since the sync; sync and plan the
    /// edit again. Failed: nothing of the edit is assumed to be in the file.
    Result Commit(const IniDocument::Edit& edit);

    /// Applies the edit to the document only; the staged edits reach the
    /// file together in CommitStaged. Reads see them at once.
    void Stage(const IniDocument::Edit& edit);
    bool Staging() const { return staging_; }
    /// Writes every staged edit as one change of the file (or none when
    /// together they change nothing). On Stale or Failed the staged edits
    /// are dropped and the next Sync reads the file again.
    Result CommitStaged();

    /// In a run that only reads, the file is looked at once: later reads
    /// take the document of the first load without checking the file again.
    /// Writes still check it.
    void LookOnce(bool on) { lookOnce_ = on; }
    /// Between BeginLook and EndLook (nested), reads after the first take
    /// the document that one found: a group of reads (a list's marks) costs
    /// one look at the file. Writes still check it.
    void BeginLook() {
        if (lookDepth_++ == 0)
            looked_ = false;
    }
    void EndLook() { --lookDepth_; }

    StoreProblems& Problems() { return problems_; }
    const StoreWrites& Writes() const { return writes_; }

    /// The suffix of the store's temporary files: "<data file>.<random>" + it.
    static constexpr const char* kTempSuffix = ".tmp";

private:
    /// The new content: Old with [Pos, Pos + Erase) replaced by Insert.
    struct Change {
        const std::string& Old;
        std::size_t Pos, Erase;
        std::string_view Insert;
    };
    struct Overwrite {
        std::size_t At;
        std::string Bytes;
    };
    static Overwrite ChangedBytes(const Change& c);

    IniDocument* Load();
    Result VerifyContent(const std::string& held);
    Result Write(const Change& c);
    Result WriteOver(const Change& c, bool fallback);
    /// Counts a write over the file that went through.
    Result CountedInPlace(Result r, std::size_t bytes);
    Result Replace(const Change& c);
    /// A batch whose every edit kept its value's length, when each byte it
    /// changes lies in a disk sector with no other range: those ranges
    /// written where they stand, then one fdatasync. Nullopt: the batch is
    /// not of that kind and takes the replace.
    std::optional<Result> CommitInPlace(const std::string& base, const std::string& now,
                                        std::size_t from, std::size_t to);
    void MarkOwnWrite(fileops::OpenFile& file);
    void Invalidate();
    void VerifyLater();
    /// Whether content must be compared again before the times are trusted.
    void TrustTimesOf(const fileops::FileIdentity& id);

    std::string path_;      ///< the data file's name as the program gave it
    std::string target_;    ///< the file read and written: path_, or where its link led at first
    bool valid_ = false;    ///< doc_ is the file's content as of id_
    bool readable_ = false; ///< the file could be read (or is missing)
    fileops::FileIdentity id_;
    /// The file's times cannot tell a later same-size change made within the
    /// same timestamp tick, so its content is compared once more later.
    bool verifyPending_ = false;
    /// A rewrite in place failed after its redo file was written: the redo
    /// is applied before the file is read again.
    bool redoPending_ = false;
    std::chrono::steady_clock::time_point verifyAfter_{};
    IniDocument doc_;
    bool staging_ = false;
    bool lookOnce_ = false;
    int lookDepth_ = 0;
    bool looked_ = false;          ///< the open group of reads has looked at the file
    std::string base_;             ///< while staging: the file's content the edits started from
    bool stagedKeepLength_ = true; ///< every staged edit kept the length of what it replaced
    StoreProblems problems_;
    StoreWrites writes_;
};
