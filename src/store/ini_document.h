// The data file's bytes with an index over them. The header lines are found
// by one scan when the bytes are assigned; a section's key lines are parsed
// the first time the section is used, so a load costs little more than a
// read and only the sections in use hold an index. Names are cp1251 bytes,
// matched without regard to letter case; the first of duplicate sections or
// keys is the one that counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class IniDocument {
public:
    /// Replace bytes [Pos, Pos + Erase) by Insert.
    struct Edit {
        std::size_t Pos = 0;
        std::size_t Erase = 0;
        std::string Insert;
        std::string Section; ///< the section whose lines the edit changes
    };

    void Assign(std::string bytes);
    /// The whole text (a deferred section's body joined in first).
    const std::string& Bytes() {
        Join();
        return bytes_;
    }

    /// The text after "=" of key in section, blanks trimmed, quotes kept.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key);
    /// Every key name of the section in file order, duplicates included.
    void KeyNames(std::string_view section, std::vector<std::string_view>& out);
    /// Every key line of the section in file order: its name and its own
    /// value as Value gives it (for a duplicate key, its own, not the first's).
    void Entries(std::string_view section,
                 std::vector<std::pair<std::string_view, std::string_view>>& out);

    /// Sets key to stored (its on-disk form). An existing value is replaced
    /// where it stands; a new key follows the section's last key line (or its
    /// header when it has none); a new section goes at the end of the file.
    Edit PlanWrite(std::string_view section, std::string_view key, std::string_view stored);
    /// Removes the key's line; nullopt when there is no such key.
    std::optional<Edit> PlanDeleteKey(std::string_view section, std::string_view key);
    /// Removes the header and every line up to the section's last key line.
    /// Lines after it (blank lines, comments before the next header) stay.
    std::optional<Edit> PlanEraseSection(std::string_view section);

    /// True when applying the edit would leave the bytes as they are.
    bool IsNoOp(const Edit& e);
    /// An edit that keeps the length only ever replaces a value by one of the
    /// same length, so the index stays valid. Any other edit patches its own
    /// section's index and moves the sections after it, without a new look
    /// at the rest of the file.
    void Apply(const Edit& e);

    /// While on, edits of one section's key lines are made in a copy of that
    /// section's body, joined into the text when another section is edited
    /// or the whole text is needed: many edits of one section (a batch) then
    /// move the rest of the file once instead of once per edit. Off joins.
    void SetDeferred(bool on);

    /// A number that changes whenever the section's keys or values change:
    /// by an applied edit of that section, or by new bytes assigned (then
    /// every section gets a new number). Numbers are never reused within the
    /// process, so equal numbers mean the section reads as it did.
    std::uint64_t SectionVersion(std::string_view section) const;

private:
    // Open-addressing table of element index + 1 (0 is empty), keyed by the
    // folded name; lighter than a node-based map for thousands of day keys.
    class NameTable {
    public:
        void Reset(std::size_t expected);
        template <class NameOf> std::uint32_t Find(std::string_view name, NameOf nameOf) const;
        template <class NameOf> void InsertFirst(std::uint32_t index, NameOf nameOf);
        /// True while n names keep the table at most half full.
        bool HasRoomFor(std::size_t n) const { return slots_.size() >= n * 2; }

    private:
        std::vector<std::uint32_t> slots_;
    };

    /// Offsets from the section's BodyBegin in a section's index (so that a
    /// section moves with one addition), from the file's start elsewhere.
    struct Key {
        std::size_t LineBegin, LineEnd; ///< LineEnd is past the line break
        std::size_t NameBegin, NameEnd;
        std::size_t ValueBegin, ValueEnd;
        Key Moved(std::size_t by) const {
            return {LineBegin + by, LineEnd + by,    NameBegin + by,
                    NameEnd + by,   ValueBegin + by, ValueEnd + by};
        }
    };
    struct Section {
        std::size_t HeaderBegin, BodyBegin, BodyEnd;
        std::size_t NameBegin, NameEnd;
        bool Parsed = false;
        std::vector<Key> Keys;
        NameTable KeyTable;
    };

    std::string_view View(std::size_t b, std::size_t e) const {
        return std::string_view(bytes_).substr(b, e - b);
    }
    /// Element index to name, for the name tables.
    auto SectionNameOf() const {
        return
            [this](std::uint32_t i) { return View(sections_[i].NameBegin, sections_[i].NameEnd); };
    }
    /// The section's body: [BodyBegin, BodyEnd) of the text, or the copy
    /// of it that deferred edits change.
    std::string_view Body(const Section& s) const {
        if (IsDetached(s))
            return detachedBody_;
        return View(s.BodyBegin, s.BodyEnd);
    }
    bool IsDetached(const Section& s) const {
        return detached_ >= 0 && &s == &sections_[static_cast<std::size_t>(detached_)];
    }
    auto KeyNameOf(const Section& s) const {
        return [this, &s](std::uint32_t i) {
            return Body(s).substr(s.Keys[i].NameBegin, s.Keys[i].NameEnd - s.Keys[i].NameBegin);
        };
    }
    Section* FindSection(std::string_view name);
    /// The key's offsets from its section's body.
    const Key* FindKey(Section& s, std::string_view name);
    /// The key on a line of text (offsets within it); false for a line that
    /// holds none (blank, comment, no "=", no name).
    static bool KeyOnLine(std::string_view text, std::size_t lineBegin, std::size_t contentEnd,
                          std::size_t lineEnd, Key& out);
    /// Indexes the section's key lines, once.
    void ParseKeys(Section& s);
    /// Calls visit(body, key) for each key line of the section in file
    /// order, from its index or, when it has none, from its text.
    template <class Visit> void ForEachKey(const Section& s, Visit visit) const;
    /// Applies an edit of a section's body that touches no header line (in
    /// the deferred copy when the section has one): the keys it touches
    /// parsed again, those after it moved.
    void ApplyInBody(Section& s, const Edit& e, std::size_t delta);
    static bool IsLineStart(std::string_view text, std::size_t pos);
    /// Whether the edit lies within the body of the section it names,
    /// touching no header line.
    bool InBody(const Section& s, const Edit& e) const;
    /// Deferred edits: the section's body copied out, or joined back.
    void Detach(std::size_t index);
    void Join();
    /// Joins when the section (nullptr: a new one, at the end) lies after
    /// the deferred one, where offsets are those of the text before it.
    void JoinIfAfter(const Section* s);
    void Index();
    void RebuildSectionTable();
    /// Appends the sections whose headers lie in [from, to) (from at a line
    /// start); the last one's body runs to `to`.
    void ScanHeaders(std::size_t from, std::size_t to, std::vector<Section>& out) const;
    /// Moves a section (its keys with it) by delta (a signed shift taken
    /// modulo the size type).
    static void Shift(Section& s, std::size_t delta);
    /// Where the line of a header that begins at headerBegin starts.
    std::size_t LineStart(std::size_t headerBegin) const;
    /// Line break to put before text inserted at pos, when pos ends an
    /// unterminated last line.
    std::string_view BreakBefore(std::size_t pos) const;

    std::string bytes_;
    std::vector<Section> sections_;
    NameTable sectionTable_;
    /// Sections edited since the bytes were assigned, by folded name; every
    /// other section still has the number of the assignment.
    std::unordered_map<std::string, std::uint64_t> editedVersions_;
    std::uint64_t assignedVersion_ = 0;
    bool deferred_ = false;
    /// The section whose body is copied out (-1: none). Its BodyEnd is that
    /// of the copy; the text still holds the old body up to detachedEnd_.
    std::ptrdiff_t detached_ = -1;
    std::string detachedBody_;
    std::size_t detachedEnd_ = 0;
};
