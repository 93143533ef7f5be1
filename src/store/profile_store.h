// The one access layer to the INI data file: a current section and typed
// reads and writes on it. Every write is complete in the file on return,
// except inside a Batch, whose writes reach the file together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/store_problem.h"
#include "store/store_writes.h"

class IniFile;
class StoreSection;

class ProfileStore {
public:
    ProfileStore();
    explicit ProfileStore(std::string dataFilePath);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    std::string DataFilePath;
    std::string CurrentSection;
    std::string TodayKey;

    std::string ReadString(const std::string& key, const std::string& def);
    int ReadInt(const std::string& key, int def);
    bool ReadBool(const std::string& key, bool def);
    void ReadSectionKeys(std::vector<std::string>& list);
    /// Whether any key of CurrentSection passes the test, tried in file
    /// order until one does.
    bool AnySectionKey(const std::function<bool(const std::string&)>& test);
    /// Calls visit(key, value) for every key of CurrentSection in file order,
    /// with its line's value read as ReadInt reads one (def where it is no
    /// number): a whole section in one pass. A duplicate key comes with its
    /// own line's value, where ReadInt gives the first line's. The key's text
    /// is valid during the call only.
    void ForEachSectionInt(int def, const std::function<void(std::string_view, int)>& visit);
    bool WriteString(const std::string& key, const std::string& text);
    bool WriteInt(const std::string& key, int value);
    bool WriteBool(const std::string& key, bool value);
    void IncrementToday();
    bool DeleteKey(const std::string& section, const std::string& key);
    bool EraseSection(const std::string& section);

    /// The named section as a handle whose every read and write sets
    /// CurrentSection first (store/store_section.h).
    StoreSection In(std::string section);

    /// A number that changes whenever the keys or values of `section` change,
    /// by a write of this store or by an edit of the file made elsewhere,
    /// which this call notices as every operation does. While it returns the
    /// same number, every read of the section gives what it gave before. 0
    /// when that cannot be told (the file cannot be read, or the name is one
    /// the file cannot hold): nothing may be reused on 0.
    std::uint64_t SectionVersion(const std::string& section);

    /// Groups writes, key removals and section erasures into one change of
    /// the file: a kill at any instant leaves the file wholly as before the
    /// batch or wholly as after it. A batch whose every value keeps its
    /// length (the ordinary minute) is written where it stands instead: a
    /// kill during its commit leaves each of its values wholly old or wholly
    /// new. While the batch is open every write
    /// returns true when its names and value can be stored (false and nothing
    /// staged when not), and every read sees the batch's edits. The rules of
    /// each write stay (a batch that changes nothing writes nothing).
    ///
    /// The batch commits when Commit() is called or, without it, when it goes
    /// out of scope. A batch opened while another is open joins it: its
    /// Commit() only closes it, and the outermost one writes. Batches close in
    /// the reverse order of opening. A batch must never stay open across a
    /// modal wait (a message box, a dialog): a timer step run inside it would
    /// join it, and the batch holds the file's content as it began.
    ///
    /// If the commit fails nothing of the batch is assumed written: the store
    /// reads the file again, so later reads show what the file holds. When
    /// the file was changed elsewhere meanwhile, the batch's operations are
    /// made again on the new content (an increment counts from the new value).
    class Batch {
    public:
        explicit Batch(ProfileStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Outermost batch: true when every edit is in the file. Joined batch:
        /// true (its edits are written with the outer one). Later calls
        /// return the first answer.
        bool Commit();

    private:
        ProfileStore& store_;
        bool done_ = false;
        bool result_ = true;
    };

    /// The problems met since the last call whose cause was never returned
    /// before (each cause once per run): a data file that cannot be read or
    /// is no regular file, a name or value refused, a failed write, a folder
    /// that allows no safe saving.
    std::vector<StoreProblem> TakeProblems();

    /// For a run that only reads (an export): the file's identity is
    /// checked at the first read and never again, so that reading every
    /// section costs one look at the file. Writes still check it.
    void ReadOnlyRun();

    /// A group of reads made together (a list's marks, a refresh's lookups):
    /// while one is open the file is looked at by the group's first read
    /// only. Writes inside still check the file, and reads see them.
    class OneLook {
    public:
        explicit OneLook(ProfileStore& store);
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        ProfileStore& store_;
    };

    /// What this store has written to the data file so far.
    StoreWrites Writes();

private:
    /// One operation of a batch, kept so that it can be made again on new
    /// content if the file changes before the commit.
    struct Operation {
        enum class Kind { Write, DeleteKey, EraseSection, Increment } What;
        std::string Section, Key, Stored; ///< cp1251 bytes
    };
    bool Perform(const Operation& op);
    bool CommitBatch();
    void NoteRefused(const char* what);

    IniFile& File();
    /// CurrentSection as the file's bytes, or nullptr when the file cannot
    /// hold it as a section name; converted again only when it changes.
    const std::string* CurrentSectionBytes();
    /// The value of key in CurrentSection as a read returns it, in the
    /// file's bytes; valid until the next operation. nullopt when absent or
    /// when a name is one the file cannot hold.
    std::optional<std::string_view> ReadValue(const std::string& key);

    std::unique_ptr<IniFile> file_;
    std::string encodedFrom_; ///< the CurrentSection that encoded_ was made from
    std::string encoded_;
    bool encodedOk_ = false;
    int batchDepth_ = 0;
    std::vector<Operation> batchOps_;
    bool batchFailed_ = false; ///< an operation of the open batch found no readable file
};
