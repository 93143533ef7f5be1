// Parsing and editing of the data file's INI text.
#include "store/ini_document.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "store/cp1251.h"
#include "store/ini_syntax.h"

namespace {

struct Line {
    std::size_t Begin, ContentEnd, End; ///< content excludes the line break
};

// A line ends at CR LF, at LF, or at a CR that no LF follows: a file saved
// with old Mac line ends, or one whose CR LF went through a text-mode copy
// (CR CR LF), must not read "41\r" as a value and lose the count.
Line LineAt(std::string_view b, std::size_t pos) {
    const char* base = b.data();
    const void* nl = std::memchr(base + pos, '\n', b.size() - pos);
    const std::size_t lf =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : b.size();
    if (const void* cr = std::memchr(base + pos, '\r', lf - pos)) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
        return {pos, at, nl && at + 1 == lf ? lf + 1 : at + 1};
    }
    return {pos, lf, nl ? lf + 1 : lf};
}

std::size_t SkipBlanks(std::string_view b, std::size_t p, std::size_t end) {
    while (p < end && ini::IsBlank(b[p]))
        ++p;
    return p;
}

// One clock for every document, so that a number taken from one store is
// never handed out again by a store made later in its place.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> clock{0};
    return ++clock;
}

std::string Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(cp1251::Fold(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void IniDocument::NameTable::Reset(std::size_t expected) {
    std::size_t cap = 8;
    while (cap < expected * 2)
        cap *= 2;
    slots_.assign(cap, 0);
}

template <class NameOf>
std::uint32_t IniDocument::NameTable::Find(std::string_view name, NameOf nameOf) const {
    if (slots_.empty())
        return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = cp1251::FoldHash(name) & mask;; i = (i + 1) & mask) {
        const std::uint32_t v = slots_[i];
        if (v == 0 || cp1251::FoldEqual(nameOf(v - 1), name))
            return v;
    }
}

template <class NameOf>
void IniDocument::NameTable::InsertFirst(std::uint32_t index, NameOf nameOf) {
    const std::string_view name = nameOf(index);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = cp1251::FoldHash(name) & mask;; i = (i + 1) & mask) {
        std::uint32_t& v = slots_[i];
        if (v == 0) {
            v = index + 1;
            return;
        }
        if (cp1251::FoldEqual(nameOf(v - 1), name))
            return; // a duplicate: the first one keeps the name
    }
}

void IniDocument::Assign(std::string bytes) {
    detached_ = -1;
    detachedBody_.clear();
    bytes_ = std::move(bytes);
    Index();
    editedVersions_.clear();
    assignedVersion_ = NextVersion();
}

std::uint64_t IniDocument::SectionVersion(std::string_view section) const {
    const auto it = editedVersions_.find(Folded(section));
    return it != editedVersions_.end() ? it->second : assignedVersion_;
}

void IniDocument::Index() {
    sections_.clear();
    ScanHeaders(0, bytes_.size(), sections_);
    RebuildSectionTable();
}

void IniDocument::RebuildSectionTable() {
    sectionTable_.Reset(sections_.size());
    for (std::uint32_t i = 0; i < sections_.size(); ++i)
        sectionTable_.InsertFirst(i, SectionNameOf());
}

void IniDocument::ScanHeaders(std::size_t from, std::size_t to, std::vector<Section>& out) const {
    const std::size_t first = out.size();
    const bool mark = from == 0 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // Only a line whose first byte other than blanks is "[" can be a header:
    // each "[" is found with one search, and its line looked at only when
    // blanks alone stand between it and the line's start.
    const char* base = bytes_.data();
    for (std::size_t pos = from; pos < to;) {
        const void* found = std::memchr(base + pos, '[', to - pos);
        if (!found)
            break;
        const std::size_t p = static_cast<std::size_t>(static_cast<const char*>(found) - base);
        std::size_t start = p;
        while (start > from && ini::IsBlank(bytes_[start - 1]))
            --start;
        std::size_t begin = start;
        if (mark && start == 3)
            start = 0; // an editor's byte-order mark before the first header
        const bool lineStart =
            start == from || bytes_[start - 1] == '\n' || bytes_[start - 1] == '\r';
        if (!lineStart) {
            pos = p + 1;
            continue;
        }
        const Line line = LineAt(bytes_, start);
        if (start != 0 || !mark)
            begin = line.Begin;
        // The name runs to the last "]" of the line; a "[" line without
        // one is no header (and no key).
        const std::size_t rb = View(p + 1, line.ContentEnd).rfind(']');
        if (rb != std::string_view::npos) {
            if (out.size() > first)
                out.back().BodyEnd = line.Begin;
            const std::string_view raw = View(p + 1, p + 1 + rb);
            const std::string_view name = ini::Trim(raw);
            const std::size_t nb = p + 1 + static_cast<std::size_t>(name.data() - raw.data());
            out.push_back(Section{begin, line.End, to, nb, nb + name.size(), false, {}, {}});
        }
        pos = line.End;
    }
}

bool IniDocument::KeyOnLine(std::string_view text, std::size_t lineBegin, std::size_t contentEnd,
                            std::size_t lineEnd, Key& out) {
    const std::size_t p = SkipBlanks(text, lineBegin, contentEnd);
    if (p == contentEnd || text[p] == ';' || text[p] == '[')
        return false;
    const void* eq = std::memchr(text.data() + p, '=', contentEnd - p);
    if (!eq)
        return false;
    const std::size_t e = static_cast<std::size_t>(static_cast<const char*>(eq) - text.data());
    std::size_t ne = e;
    while (ne > p && ini::IsBlank(text[ne - 1]))
        --ne;
    if (ne == p)
        return false; // "=value" names nothing
    const std::size_t vb = SkipBlanks(text, e + 1, contentEnd);
    std::size_t ve = contentEnd;
    while (ve > vb && ini::IsBlank(text[ve - 1]))
        --ve;
    out = {lineBegin, lineEnd, p, ne, vb, ve};
    return true;
}

void IniDocument::ParseKeys(Section& s) {
    if (s.Parsed)
        return;
    s.Parsed = true;
    s.Keys.clear();
    const std::string_view body = Body(s);
    // Room for one key a line, so that a long section's index holds no
    // spare half of its size.
    s.Keys.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
    for (std::size_t pos = 0; pos < body.size();) {
        const Line line = LineAt(body, pos);
        pos = line.End;
        Key k;
        if (KeyOnLine(body, line.Begin, line.ContentEnd, line.End, k))
            s.Keys.push_back(k);
    }
    s.KeyTable.Reset(s.Keys.size());
    for (std::uint32_t i = 0; i < s.Keys.size(); ++i)
        s.KeyTable.InsertFirst(i, KeyNameOf(s));
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    const std::uint32_t v = sectionTable_.Find(name, SectionNameOf());
    return v ? &sections_[v - 1] : nullptr;
}

const IniDocument::Key* IniDocument::FindKey(Section& s, std::string_view name) {
    ParseKeys(s);
    const std::uint32_t v = s.KeyTable.Find(name, KeyNameOf(s));
    return v ? &s.Keys[v - 1] : nullptr;
}

std::optional<std::string_view> IniDocument::Value(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return Body(*s).substr(k->ValueBegin, k->ValueEnd - k->ValueBegin);
}

template <class Visit> void IniDocument::ForEachKey(const Section& s, Visit visit) const {
    const std::string_view body = Body(s);
    if (s.Parsed) {
        for (const Key& k : s.Keys)
            visit(body, k);
        return;
    }
    // A section only listed is read from its text and gets no index: the
    // index is built for sections whose keys are looked up by name.
    for (std::size_t pos = 0; pos < body.size();) {
        const Line line = LineAt(body, pos);
        pos = line.End;
        Key k;
        if (KeyOnLine(body, line.Begin, line.ContentEnd, line.End, k))
            visit(body, k);
    }
}

void IniDocument::KeyNames(std::string_view section, std::vector<std::string_view>& out) {
    out.clear();
    const Section* s = FindSection(section);
    if (!s)
        return;
    ForEachKey(*s, [&out](std::string_view body, const Key& k) {
        out.push_back(body.substr(k.NameBegin, k.NameEnd - k.NameBegin));
    });
}

void IniDocument::Entries(std::string_view section,
                          std::vector<std::pair<std::string_view, std::string_view>>& out) {
    out.clear();
    const Section* s = FindSection(section);
    if (!s)
        return;
    ForEachKey(*s, [&out](std::string_view body, const Key& k) {
        out.emplace_back(body.substr(k.NameBegin, k.NameEnd - k.NameBegin),
                         body.substr(k.ValueBegin, k.ValueEnd - k.ValueBegin));
    });
}

std::string_view IniDocument::BreakBefore(std::size_t pos) const {
    if (pos == 0)
        return {};
    // Within a deferred body, the byte is that of its copy.
    const Section* d = detached_ >= 0 ? &sections_[static_cast<std::size_t>(detached_)] : nullptr;
    const char before =
        d && pos > d->BodyBegin ? detachedBody_[pos - 1 - d->BodyBegin] : bytes_[pos - 1];
    if (before == '\n')
        return {};
    // A lone CR already ends the line; made CR LF, it ends it also for a
    // reader that breaks lines at LF only.
    return before == '\r' ? "\n" : "\r\n";
}

IniDocument::Edit IniDocument::PlanWrite(std::string_view section, std::string_view key,
                                         std::string_view stored) {
    Edit e;
    e.Section.assign(section);
    Section* s = FindSection(section);
    JoinIfAfter(s);
    if (!s) {
        e.Pos = bytes_.size();
        e.Insert.append(BreakBefore(e.Pos));
        e.Insert.append("[").append(section).append("]\r\n");
        e.Insert.append(key).append("=").append(stored).append("\r\n");
        return e;
    }
    if (const Key* k = FindKey(*s, key)) {
        e.Pos = s->BodyBegin + k->ValueBegin;
        e.Erase = k->ValueEnd - k->ValueBegin;
        e.Insert.assign(stored);
        return e;
    }
    e.Pos = s->BodyBegin + (s->Keys.empty() ? 0 : s->Keys.back().LineEnd);
    e.Insert.append(BreakBefore(e.Pos));
    e.Insert.append(key).append("=").append(stored).append("\r\n");
    return e;
}

std::optional<IniDocument::Edit> IniDocument::PlanDeleteKey(std::string_view section,
                                                            std::string_view key) {
    Section* s = FindSection(section);
    JoinIfAfter(s);
    const Key* k = s ? FindKey(*s, key) : nullptr;
    if (!k)
        return std::nullopt;
    return Edit{s->BodyBegin + k->LineBegin, k->LineEnd - k->LineBegin, {}, std::string(section)};
}

std::optional<IniDocument::Edit> IniDocument::PlanEraseSection(std::string_view section) {
    Section* s = FindSection(section);
    if (!s)
        return std::nullopt;
    Join(); // headers and the lines after the section change
    ParseKeys(*s);
    const std::size_t end = s->BodyBegin + (s->Keys.empty() ? 0 : s->Keys.back().LineEnd);
    return Edit{s->HeaderBegin, end - s->HeaderBegin, {}, std::string(section)};
}

bool IniDocument::IsNoOp(const Edit& e) {
    if (e.Erase != e.Insert.size())
        return false;
    if (detached_ >= 0) {
        const Section& d = sections_[static_cast<std::size_t>(detached_)];
        if (e.Pos >= d.BodyBegin && e.Pos + e.Erase <= d.BodyEnd)
            return detachedBody_.compare(e.Pos - d.BodyBegin, e.Erase, e.Insert) == 0;
        Join();
    }
    return bytes_.compare(e.Pos, e.Erase, e.Insert) == 0;
}

void IniDocument::SetDeferred(bool on) {
    deferred_ = on;
    if (!on)
        Join();
}

void IniDocument::Detach(std::size_t index) {
    Section& s = sections_[index];
    ParseKeys(s);
    detachedBody_.assign(bytes_, s.BodyBegin, s.BodyEnd - s.BodyBegin);
    detachedEnd_ = s.BodyEnd;
    detached_ = static_cast<std::ptrdiff_t>(index);
}

void IniDocument::Join() {
    if (detached_ < 0)
        return;
    const std::size_t index = static_cast<std::size_t>(detached_);
    Section& d = sections_[index];
    const std::size_t delta = detachedBody_.size() - (detachedEnd_ - d.BodyBegin);
    bytes_.replace(d.BodyBegin, detachedEnd_ - d.BodyBegin, detachedBody_);
    detached_ = -1;
    detachedBody_.clear();
    for (std::size_t j = index + 1; j < sections_.size(); ++j)
        Shift(sections_[j], delta);
}

void IniDocument::JoinIfAfter(const Section* s) {
    if (detached_ >= 0 && (!s || s > &sections_[static_cast<std::size_t>(detached_)]))
        Join();
}

bool IniDocument::InBody(const Section& s, const Edit& e) const {
    // Not an insertion right after a header line that has no line feed: the
    // break put before it changes the header's line.
    return e.Pos >= s.BodyBegin && e.Pos + e.Erase <= s.BodyEnd &&
           !(e.Pos == s.BodyBegin && s.BodyBegin > 0 && bytes_[s.BodyBegin - 1] != '\n');
}

void IniDocument::Apply(const Edit& e) {
    // An edit changes only its own section's lines: keys are never named
    // like a header, so nothing inserted or removed moves a key elsewhere.
    editedVersions_[Folded(e.Section)] = NextVersion();
    Section* named = FindSection(e.Section);
    const std::size_t delta = e.Insert.size() - e.Erase; // modulo 2^n: adds as a signed shift
    if (detached_ >= 0) {
        if (named && IsDetached(*named) && InBody(*named, e)) {
            if (e.Erase == e.Insert.size())
                detachedBody_.replace(e.Pos - named->BodyBegin, e.Erase, e.Insert);
            else
                ApplyInBody(*named, e, delta);
            return;
        }
        Join();
    }
    if (e.Erase == e.Insert.size()) {
        // A value replaced by one of the same length: every offset stays.
        bytes_.replace(e.Pos, e.Erase, e.Insert);
        return;
    }
    // The sections after the edit only move. A new section is added at the
    // end, after the last one.
    std::size_t i;
    if (named)
        i = static_cast<std::size_t>(named - sections_.data());
    else if (!sections_.empty() && e.Pos == bytes_.size())
        i = sections_.size() - 1;
    else {
        bytes_.replace(e.Pos, e.Erase, e.Insert);
        Index();
        return;
    }
    Section& edited = sections_[i];
    if (named && InBody(edited, e)) {
        if (deferred_) {
            Detach(i);
            ApplyInBody(edited, e, delta);
            return;
        }
        ApplyInBody(edited, e, delta);
        for (std::size_t j = i + 1; j < sections_.size(); ++j)
            Shift(sections_[j], delta);
        return;
    }
    // Otherwise the edited section's lines are scanned again: a section
    // erased, or one added after it.
    bytes_.replace(e.Pos, e.Erase, e.Insert);
    const std::size_t scanFrom = LineStart(edited.HeaderBegin);
    const std::size_t scanTo = edited.BodyEnd + delta;
    std::vector<Section> rescanned;
    ScanHeaders(scanFrom, scanTo, rescanned);
    for (std::size_t j = i + 1; j < sections_.size(); ++j)
        Shift(sections_[j], delta);
    const std::size_t before = sections_.size();
    const std::size_t count = rescanned.size();
    if (count == 1) {
        sections_[i] = std::move(rescanned.front());
    } else {
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
        sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(i),
                         std::make_move_iterator(rescanned.begin()),
                         std::make_move_iterator(rescanned.end()));
    }
    // The section before keeps its keys; its body now ends where the first
    // rescanned header begins, or where the next section does.
    if (i > 0)
        sections_[i - 1].BodyEnd = count > 0 ? LineStart(sections_[i].HeaderBegin) : scanTo;
    if (sections_.size() != before)
        RebuildSectionTable();
}

bool IniDocument::IsLineStart(std::string_view text, std::size_t pos) {
    if (pos == 0 || pos >= text.size())
        return true;
    const char before = text[pos - 1];
    return before == '\n' || (before == '\r' && text[pos] != '\n');
}

void IniDocument::ApplyInBody(Section& s, const Edit& e, std::size_t delta) {
    const bool parsed = s.Parsed;
    // The text the body lives in, and where the body begins in it.
    const bool detached = IsDetached(s);
    std::string& text = detached ? detachedBody_ : bytes_;
    const std::size_t base = detached ? 0 : s.BodyBegin;
    // The key lines the edit touches: those it overlaps, and one it extends
    // (an insertion at the end of a line that has no line break). Found
    // before the text changes.
    const std::size_t relPos = e.Pos - s.BodyBegin;
    const std::size_t relEnd = relPos + e.Erase;
    auto& keys = s.Keys;
    auto firstIt = std::lower_bound(keys.begin(), keys.end(), relPos,
                                    [](const Key& k, std::size_t p) { return k.LineEnd < p; });
    if (firstIt != keys.end() && firstIt->LineEnd == relPos && text[base + relPos - 1] == '\n')
        ++firstIt;
    const auto lastIt = std::lower_bound(
        firstIt, keys.end(), relEnd, [](const Key& k, std::size_t p) { return k.LineBegin < p; });
    const std::size_t first = static_cast<std::size_t>(firstIt - keys.begin());
    const std::size_t last = std::max(first, static_cast<std::size_t>(lastIt - keys.begin()));
    const std::size_t from = first < last ? std::min(relPos, keys[first].LineBegin) : relPos;
    const std::size_t toOld = first < last ? std::max(relEnd, keys[last - 1].LineEnd) : relEnd;
    // Names left where they stood when the edit begins after each of them.
    bool namesStay = true;
    for (std::size_t j = first; j < last; ++j)
        namesStay = namesStay && relPos >= keys[j].NameEnd;
    const std::string_view oldBody = detached ? std::string_view(text) : Body(s);
    const bool fromLineStart = IsLineStart(oldBody, from);

    text.replace(base + relPos, e.Erase, e.Insert);
    s.BodyEnd += delta;
    const std::string_view body = Body(s);
    const std::size_t to = toOld + delta;
    if (!parsed || !fromLineStart || !IsLineStart(body, to)) {
        s.Parsed = false; // parsed again when next used
        keys.clear();
        return;
    }
    std::vector<Key> fresh;
    for (std::size_t pos = from; pos < to;) {
        const Line line = LineAt(body, pos);
        pos = line.End;
        Key k;
        if (KeyOnLine(body, line.Begin, line.ContentEnd, line.End, k))
            fresh.push_back(k);
    }
    bool sameNames = namesStay && fresh.size() == last - first;
    for (std::size_t j = 0; sameNames && j < fresh.size(); ++j)
        sameNames = fresh[j].NameBegin == keys[first + j].NameBegin &&
                    fresh[j].NameEnd == keys[first + j].NameEnd;
    const bool appended = first == keys.size();
    for (std::size_t j = last; j < keys.size(); ++j)
        keys[j] = keys[j].Moved(delta);
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(first),
               keys.begin() + static_cast<std::ptrdiff_t>(last));
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin(), fresh.end());
    // The names stood where they stand: the table of indexes holds.
    if (sameNames)
        return;
    if (appended && s.KeyTable.HasRoomFor(keys.size())) {
        for (std::size_t j = first; j < keys.size(); ++j)
            s.KeyTable.InsertFirst(static_cast<std::uint32_t>(j), KeyNameOf(s));
        return;
    }
    s.KeyTable.Reset(keys.size());
    for (std::uint32_t j = 0; j < keys.size(); ++j)
        s.KeyTable.InsertFirst(j, KeyNameOf(s));
}

void IniDocument::Shift(Section& s, std::size_t delta) {
    s.HeaderBegin += delta;
    s.BodyBegin += delta;
    s.BodyEnd += delta;
    s.NameBegin += delta;
    s.NameEnd += delta;
}

std::size_t IniDocument::LineStart(std::size_t headerBegin) const {
    // A header after a byte-order mark begins its line at 0.
    return headerBegin == 3 && bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 0 : headerBegin;
}
