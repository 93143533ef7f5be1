// The profile store: UTF-8 names and values of the program checked and
// converted to the data file's cp1251, then read from or written to the
// file's document.
//
// Rules the store keeps beyond the plain INI reading:
// - A name the layout cannot hold (see ini_syntax.h) or cp1251 cannot spell
//   is refused: reads give the default, writes and removals return false and
//   touch nothing. Process and user names come from anyone at the computer,
//   and must not be able to start a section or a setting of their own.
// - A value with a line break or NUL is refused; a value that would not read
//   back unchanged (outer blanks or outer matching quotes) is stored quoted.
// - A write, removal or erase of what is not there, or of what is already so,
//   succeeds without touching the file.
// - IncrementToday stops at 2147483647 instead of wrapping to negative.
#include "store/profile_store.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "store/cp1251.h"
#include "store/ini_file.h"
#include "store/ini_syntax.h"

namespace {

bool SectionBytes(const std::string& utf8, std::string& out) {
    return cp1251::FromUtf8(utf8, out) && ini::IsSectionName(out);
}

bool KeyBytes(const std::string& utf8, std::string& out) {
    return cp1251::FromUtf8(utf8, out) && ini::IsKeyName(out);
}

// Three rounds outlast any editor that is not writing continuously.
constexpr int kRounds = 3;

template <class Plan> bool CommitWithRetry(IniFile& file, const std::string& path, Plan plan) {
    // A change made on disk between the sync and the write makes the plan
    // stale; plan again on the new content.
    for (int round = 0; round < kRounds; ++round) {
        IniDocument* doc = file.Sync(path);
        if (!doc)
            return false;
        // Nothing to change is an empty edit, so that the file is still
        // checked for an outside edit the plan could not see.
        const auto edit = plan(*doc);
        switch (file.Commit(edit ? *edit : IniDocument::Edit{})) {
        case IniFile::Result::Done:
            return true;
        case IniFile::Result::Failed:
            return false;
        case IniFile::Result::Stale:
            break;
        }
    }
    return false;
}

} // namespace

ProfileStore::ProfileStore() = default;
ProfileStore::ProfileStore(std::string dataFilePath) : DataFilePath(std::move(dataFilePath)) {}
ProfileStore::~ProfileStore() = default;

IniFile& ProfileStore::File() {
    if (!file_)
        file_ = std::make_unique<IniFile>();
    return *file_;
}

const std::string* ProfileStore::CurrentSectionBytes() {
    if (CurrentSection != encodedFrom_) {
        encodedFrom_ = CurrentSection;
        encodedOk_ = SectionBytes(CurrentSection, encoded_);
    }
    return encodedOk_ ? &encoded_ : nullptr;
}

std::optional<std::string_view> ProfileStore::ReadValue(const std::string& key) {
    const std::string* section = CurrentSectionBytes();
    std::string name;
    if (!section || !KeyBytes(key, name))
        return std::nullopt;
    IniDocument* doc = File().Sync(DataFilePath);
    if (!doc)
        return std::nullopt;
    const auto stored = doc->Value(*section, name);
    if (!stored)
        return std::nullopt;
    return ini::ReadValue(*stored);
}

std::string ProfileStore::ReadString(const std::string& key, const std::string& def) {
    const auto value = ReadValue(key);
    return value ? cp1251::ToUtf8(*value) : def;
}

int ProfileStore::ReadInt(const std::string& key, int def) {
    const auto value = ReadValue(key);
    int v;
    return value && ini::ParseInt(*value, v) ? v : def;
}

bool ProfileStore::ReadBool(const std::string& key, bool def) {
    return ReadInt(key, def ? 1 : 0) != 0;
}

void ProfileStore::ReadSectionKeys(std::vector<std::string>& list) {
    list.clear();
    const std::string* section = CurrentSectionBytes();
    if (!section)
        return;
    IniDocument* doc = File().Sync(DataFilePath);
    if (!doc)
        return;
    std::vector<std::string_view> names;
    doc->KeyNames(*section, names);
    list.reserve(names.size());
    for (std::string_view n : names)
        list.push_back(cp1251::ToUtf8(n));
}

bool ProfileStore::AnySectionKey(const std::function<bool(const std::string&)>& test) {
    const std::string* section = CurrentSectionBytes();
    if (!section)
        return false;
    IniDocument* doc = File().Sync(DataFilePath);
    if (!doc)
        return false;
    std::vector<std::string_view> names;
    doc->KeyNames(*section, names);
    for (std::string_view n : names)
        if (test(cp1251::ToUtf8(n)))
            return true;
    return false;
}

void ProfileStore::ForEachSectionInt(int def,
                                     const std::function<void(std::string_view, int)>& visit) {
    const std::string* section = CurrentSectionBytes();
    if (!section)
        return;
    IniDocument* doc = File().Sync(DataFilePath);
    if (!doc)
        return;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    doc->Entries(*section, entries);
    std::string utf8;
    for (const auto& [name, stored] : entries) {
        int v;
        const int value = ini::ParseInt(ini::ReadValue(stored), v) ? v : def;
        // Names in ASCII (every day key) read the same in UTF-8.
        if (std::all_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            visit(name, value);
        } else {
            utf8 = cp1251::ToUtf8(name);
            visit(utf8, value);
        }
    }
}

void ProfileStore::NoteRefused(const char* what) {
    File().Problems().Note(StoreProblemCause::Refused, DataFilePath + ": " + what);
}

namespace {

std::optional<IniDocument::Edit> Plan(IniDocument& doc, const auto& op) {
    using Kind = std::remove_cvref_t<decltype(op.What)>;
    switch (op.What) {
    case Kind::Write:
        return doc.PlanWrite(op.Section, op.Key, op.Stored);
    case Kind::DeleteKey:
        return doc.PlanDeleteKey(op.Section, op.Key);
    case Kind::EraseSection:
        return doc.PlanEraseSection(op.Section);
    case Kind::Increment: {
        int v = 0;
        const auto stored = doc.Value(op.Section, op.Key);
        if (!stored || !ini::ParseInt(ini::ReadValue(*stored), v))
            v = 0; // absent or not a number: the first minute
        // A counter at the top of the 32-bit range stays there rather than
        // wrapping to a large negative count.
        if (v == INT_MAX)
            return std::nullopt;
        return doc.PlanWrite(op.Section, op.Key, std::to_string(v + 1));
    }
    }
    return std::nullopt;
}

} // namespace

bool ProfileStore::Perform(const Operation& op) {
    IniFile& file = File();
    if (batchDepth_ == 0)
        return CommitWithRetry(file, DataFilePath, [&](IniDocument& doc) { return Plan(doc, op); });
    IniDocument* doc = file.Sync(DataFilePath);
    if (!doc) {
        batchFailed_ = true;
        return false;
    }
    if (const auto edit = Plan(*doc, op))
        file.Stage(*edit);
    batchOps_.push_back(op);
    return true;
}

bool ProfileStore::CommitBatch() {
    const std::vector<Operation> ops = std::move(batchOps_);
    batchOps_.clear();
    const bool failed = std::exchange(batchFailed_, false);
    IniFile& file = File();
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) {
            // The file changed before the commit: the same operations on
            // its new content.
            IniDocument* doc = file.Sync(DataFilePath);
            if (!doc)
                return false;
            for (const Operation& op : ops)
                if (const auto edit = Plan(*doc, op))
                    file.Stage(*edit);
        }
        switch (file.CommitStaged()) {
        case IniFile::Result::Done:
            return !failed;
        case IniFile::Result::Failed:
            return false;
        case IniFile::Result::Stale:
            break;
        }
    }
    return false;
}

ProfileStore::Batch::Batch(ProfileStore& store) : store_(store) {
    ++store_.batchDepth_;
}

ProfileStore::Batch::~Batch() {
    Commit();
}

bool ProfileStore::Batch::Commit() {
    if (done_)
        return result_;
    done_ = true;
    result_ = --store_.batchDepth_ == 0 ? store_.CommitBatch() : true;
    return result_;
}

std::vector<StoreProblem> ProfileStore::TakeProblems() {
    return File().Problems().Take();
}

ProfileStore::OneLook::OneLook(ProfileStore& store) : store_(store) {
    store_.File().BeginLook();
}

ProfileStore::OneLook::~OneLook() {
    store_.File().EndLook();
}

void ProfileStore::ReadOnlyRun() {
    File().LookOnce(true);
}

StoreWrites ProfileStore::Writes() {
    return File().Writes();
}

bool ProfileStore::WriteString(const std::string& key, const std::string& text) {
    const std::string* section = CurrentSectionBytes();
    std::string name, value;
    if (!section || !KeyBytes(key, name) || !cp1251::FromUtf8(text, value) ||
        !ini::IsValue(value)) {
        NoteRefused("write");
        return false;
    }
    return Perform({Operation::Kind::Write, *section, name, ini::StoredValue(value)});
}

bool ProfileStore::WriteInt(const std::string& key, int value) {
    return WriteString(key, std::to_string(value));
}

bool ProfileStore::WriteBool(const std::string& key, bool value) {
    return WriteString(key, value ? "1" : "0");
}

void ProfileStore::IncrementToday() {
    const std::string* section = CurrentSectionBytes();
    std::string key;
    if (!section || !KeyBytes(TodayKey, key)) {
        NoteRefused("increment");
        return;
    }
    // Read and write on one look at the file: the minute tick's step.
    Perform({Operation::Kind::Increment, *section, key, {}});
}

bool ProfileStore::DeleteKey(const std::string& section, const std::string& key) {
    std::string s, k;
    if (!SectionBytes(section, s) || !KeyBytes(key, k)) {
        NoteRefused("key removal");
        return false;
    }
    return Perform({Operation::Kind::DeleteKey, s, k, {}});
}

bool ProfileStore::EraseSection(const std::string& section) {
    std::string s;
    if (!SectionBytes(section, s)) {
        NoteRefused("section erasure");
        return false;
    }
    return Perform({Operation::Kind::EraseSection, s, {}, {}});
}

std::uint64_t ProfileStore::SectionVersion(const std::string& section) {
    std::string s;
    if (!SectionBytes(section, s))
        return 0;
    const IniDocument* doc = File().Sync(DataFilePath);
    return doc ? doc->SectionVersion(s) : 0;
}
