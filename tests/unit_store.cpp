// The profile store against its rules: names without regard to case,
// trimming and quotes, duplicates, cp1251 bytes, exact file edits, refusals,
// outside edits and the file's permissions.
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <fcntl.h>
#endif

#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "store/cp1251.h"
#include "store/day_key.h"
#include "store/profile_store.h"
#include "unit_store_support.h"
#ifndef _WIN32
#include "support/run_as_nobody.h"
#endif

namespace {

// Puts a bar between items, so the keys b, a and B come out as "b|a|B" and an empty list as "".
// The bar is added only once something has been gathered, so an empty string at the front of the
// list would leave no trace in the result.
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v)
        out += (out.empty() ? "" : "|") + s;
    return out;
}

// One row of the table below. The test puts Initial on disk, opens a store on it with Section as
// its CurrentSection, runs Op and compares the text Op returns with Result, then compares the
// file's bytes with After.
struct Case {
    const char* Name;
    std::string Initial;                          ///< file bytes; "\x01" = no file
    std::string Section;                          ///< CurrentSection
    std::function<std::string(ProfileStore&)> Op; ///< returns what to compare
    std::string Result;
    // In a row that starts with kNoFile, nullopt means that there must still be no file
    // afterwards, so it also catches a read or a delete that creates one.
    std::optional<std::string> After; ///< file bytes afterwards; nullopt = unchanged
};

// Compared by value with Initial, so no row can describe a file holding exactly this one byte. It
// must be defined above kCases: objects of one source file are initialised in the order they are
// written, and the rows copy it. The same goes for the cp1251 strings below.
const std::string kNoFile = "\x01";

// The factories capture by value because their parameters are long gone when the test calls the
// returned function. The default "<def>" keeps a missing key apart from a key with an empty value,
// which reads as "".
auto ReadStr(std::string key, std::string def = "<def>") {
    return [=](ProfileStore& s) { return s.ReadString(key, def); };
}
// The result is turned into text so that one Result field serves strings, numbers and booleans.
// -99 stands in the rows for "missing or not a number": "12ab" gives it, while the valid "-7"
// gives -7.
auto ReadI(std::string key, int def = -99) {
    return [=](ProfileStore& s) { return std::to_string(s.ReadInt(key, def)); };
}
// The default has to be spelled out because a row needs one that differs from the expected result
// to prove anything: "5" is read with the default false and must give true, "0" with true and must
// give false. For "yes" both defaults are tried, and each comes back.
auto ReadB(std::string key, bool def) {
    return [=](ProfileStore& s) { return std::string(s.ReadBool(key, def) ? "true" : "false"); };
}
// The list starts with an entry in it, so the rows also prove that ReadSectionKeys replaces what
// the caller passes in. ListingMissing expects "" although "stale" was there before the call.
auto Keys() {
    return [](ProfileStore& s) {
        std::vector<std::string> list{"stale"};
        s.ReadSectionKeys(list);
        return Join(list);
    };
}
// Returns the outcome and what the key reads as afterwards, which shows that a refused write left
// the old value in the store: writing "2\n" over x=1 gives "refused:1". Where the key did not
// exist before, the refusal reads "refused:<def>".
auto WriteS(std::string key, std::string text) {
    return [=](ProfileStore& s) {
        const bool ok = s.WriteString(key, text);
        return std::string(ok ? "ok" : "refused") + ":" + s.ReadString(key, "<def>");
    };
}
// Reports the outcome alone; the number itself is checked through the row's After bytes.
auto WriteI(std::string key, int v) {
    return [=](ProfileStore& s) { return std::string(s.WriteInt(key, v) ? "ok" : "refused"); };
}
// IncrementToday counts under TodayKey in CurrentSection, so the key has to be set before the
// call. The count is read back through ReadInt, whose default -99 would show that no number had
// been stored.
auto Increment(std::string key) {
    return [=](ProfileStore& s) {
        s.TodayKey = key;
        s.IncrementToday();
        return std::to_string(s.ReadInt(key, -99));
    };
}
// The section is an argument here and CurrentSection plays no part, which the rows show by setting
// it to "other" or "". Deleting a key that is not there counts as success; "refused" is left for
// names such as "x=1".
auto Delete(std::string section, std::string key) {
    return
        [=](ProfileStore& s) { return std::string(s.DeleteKey(section, key) ? "ok" : "refused"); };
}
// As with Delete, a section that does not exist gives "ok" and leaves the bytes alone, while the
// empty name is refused.
auto Erase(std::string section) {
    return [=](ProfileStore& s) { return std::string(s.EraseSection(section) ? "ok" : "refused"); };
}

// cp1251 bytes of a few Cyrillic words, as they stand in the file.
const std::string kGuestCp = "\xc3\xee\xf1\xf2\xfc"; // Гость
// Each Cyrillic letter is a hex escape of its own. An escape takes in all hex digits that follow
// it, so a plain letter from a to f typed straight after one would become part of the number;
// split the literal in two there.
const std::string kAllCp =
    "\xe2\xf1\xe5 \xef\xee\xeb\xfc\xe7\xee\xe2\xe0\xf2\xe5\xeb\xe8"; // все пользователи

// A row's file bytes pin down where an edit lands as well as what it says. In NewKeyAfterLastKey,
// z=3 goes straight after x=1, ahead of the blank line and the comment that stand before [b]. In
// CrOnlyNewKey the added line ends in CR LF although the rest of the file uses CR alone, and the
// old line ends stay as they were.
const std::vector<Case> kCases = {
    // Names match without regard to case, Cyrillic included.
    {"LatinCase", "[Window]\r\nTop=41\r\n", "window", ReadI("top"), "41", std::nullopt},
    {"CyrillicCase", "[Dats " + kGuestCp + "]\r\n01.01.2024=5\r\n", "dats гОСТЬ",
     ReadI("01.01.2024"), "5", std::nullopt},
    {"YoAndUkrainianCase", "[\xa8\xeb\xea\xe0 \xb2\xaa]\r\nk=1\r\n", "ёЛКА іє", ReadI("K"), "1",
     std::nullopt},
    {"WriteReplacesOtherCase", "[Window]\r\nTop=41\r\n", "WINDOW", WriteI("tOP", 7), "ok",
     "[Window]\r\nTop=7\r\n"},
    // Blanks and tabs trimmed around names and values; quotes stripped once.
    {"Trim", "[ s\t]\r\n \t k \t=  v v \t\r\n", "s", ReadStr("k"), "v v", std::nullopt},
    {"DoubleQuotes", "[s]\r\nk=\"a b \"\r\n", "s", ReadStr("k"), "a b ", std::nullopt},
    {"SingleQuotes", "[s]\r\nk='x'\r\n", "s", ReadStr("k"), "x", std::nullopt},
    {"UnmatchedQuotes", "[s]\r\nk=\"x'\r\n", "s", ReadStr("k"), "\"x'", std::nullopt},
    {"LoneQuote", "[s]\r\nk=\"\r\n", "s", ReadStr("k"), "\"", std::nullopt},
    {"EmptyQuotes", "[s]\r\nk=\"\"\r\n", "s", ReadStr("k"), "", std::nullopt},
    {"LfOnlyAndNoFinalBreak", "[s]\nk=1\nj=2", "s", ReadStr("j"), "2", std::nullopt},
    // A CR without LF ends a line too: old Mac files, and CR CR LF from a
    // text-mode copy, whose counters must not read as "41\r" and restart.
    {"CrCrLfCounter", "[a]\r\r\n01.01.2024=41\r\r\n", "a", Increment("01.01.2024"), "42",
     "[a]\r\r\n01.01.2024=42\r\r\n"},
    {"CrOnlyRead", "[a]\rk=41\r[b]\rj=2\r", "b", ReadI("j"), "2", std::nullopt},
    {"CrOnlyNewKey", "[a]\rk=41\r[b]\rj=2\r", "a", WriteI("z", 1), "ok",
     "[a]\rk=41\r\nz=1\r\n[b]\rj=2\r"},
    {"CrOnlyDelete", "[a]\rx=1\ry=2\r", "a", Delete("a", "x"), "ok", "[a]\ry=2\r"},
    {"ValueCut", "[s]\r\nk=" + std::string(3000, 'x') + "\r\n", "s",
     [](ProfileStore& s) { return std::to_string(s.ReadString("k", "").size()); }, "2049",
     std::nullopt},
    // The first of duplicates counts; the section name runs to the last "]".
    {"DuplicateKey", "[s]\r\nk=1\r\nK=2\r\n", "s", ReadI("k"), "1", std::nullopt},
    {"DuplicateSection", "[s]\r\nk=1\r\n[S]\r\nk=2\r\nj=3\r\n", "s", ReadI("j"), "-99",
     std::nullopt},
    {"WriteFirstDuplicate", "[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", WriteI("k", 9), "ok",
     "[s]\r\nk=9\r\n[s]\r\nk=2\r\n"},
    {"HeaderToLastBracket", "[a]x]\r\nk=1\r\n[b] comment\r\nk=2\r\n", "a", ReadI("k"), "-99",
     std::nullopt},
    {"TextAfterHeader", "[a]x]\r\nk=1\r\n[b] comment\r\nk=2\r\n", "b", ReadI("k"), "2",
     std::nullopt},
    // Comments, lines without "=" and text before the first section are no keys.
    {"NoKeys", "k=0\r\n[s]\r\n;c=1\r\n  ; d=2\r\n#h=3\r\nplain\r\n[x=4\r\n=5\r\nk=6\r\n", "s",
     Keys(), "#h|k", std::nullopt},
    {"BeforeFirstSection", "k=1\r\n[s]\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"ByteOrderMark", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", WriteI("k", 2), "ok",
     "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
    // Listing: every key in file order, duplicates too, in UTF-8.
    {"ListingOrder", "[s]\r\nb=1\r\na=2\r\nB=3\r\n\xcf=4\r\n", "S", Keys(), "b|a|B|П",
     std::nullopt},
    {"ListingMissing", "[t]\r\nk=1\r\n", "s", Keys(), "", std::nullopt},
    // ReadInt: leading blanks, a sign, digits and nothing else, in range.
    {"IntQuotedBlanks", "[s]\r\nk=\"  42\"\r\n", "s", ReadI("k"), "42", std::nullopt},
    {"IntMinus", "[s]\r\nk=-7\r\n", "s", ReadI("k"), "-7", std::nullopt},
    {"IntPlus", "[s]\r\nk=+5\r\n", "s", ReadI("k"), "5", std::nullopt},
    {"IntMax", "[s]\r\nk=2147483647\r\n", "s", ReadI("k"), "2147483647", std::nullopt},
    {"IntMin", "[s]\r\nk=-2147483648\r\n", "s", ReadI("k"), "-2147483648", std::nullopt},
    {"IntEmpty", "[s]\r\nk=\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntTrailingLetters", "[s]\r\nk=12ab\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntInnerBlank", "[s]\r\nk=4 2\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntSignOnly", "[s]\r\nk=-\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntHex", "[s]\r\nk=0x10\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntOverflow", "[s]\r\nk=2147483648\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"IntHugeOverflow", "[s]\r\nk=99999999999\r\n", "s", ReadI("k"), "-99", std::nullopt},
    {"BoolFive", "[s]\r\nk=5\r\n", "s", ReadB("k", false), "true", std::nullopt},
    {"BoolZero", "[s]\r\nk=0\r\n", "s", ReadB("k", true), "false", std::nullopt},
    {"BoolTextDefaultTrue", "[s]\r\nk=yes\r\n", "s", ReadB("k", true), "true", std::nullopt},
    {"BoolTextDefaultFalse", "[s]\r\nk=yes\r\n", "s", ReadB("k", false), "false", std::nullopt},
    {"MissingFile", kNoFile, "s", ReadStr("k"), "<def>", std::nullopt},
    {"EmptyFile", "", "s", ReadI("k", 3), "3", std::nullopt},
    // Writes edit the text in place and keep every other byte.
    {"NewFile", kNoFile, "options", WriteI("alpha", 255), "ok", "[options]\r\nalpha=255\r\n"},
    {"SpacingKept", "; top\n[Window]\n  Top =  41  \n", "window", WriteI("top", 42), "ok",
     "; top\n[Window]\n  Top =  42  \n"},
    {"LengthChangeKeepsRest", "; top\n[Window]\n  Top =  41  \n\n[x]\n", "window",
     WriteI("top", 1000), "ok", "; top\n[Window]\n  Top =  1000  \n\n[x]\n"},
    {"NewKeyAfterLastKey", "[a]\r\nx=1\r\n\r\n; c\r\n[b]\r\ny=2\r\n", "a", WriteI("z", 3), "ok",
     "[a]\r\nx=1\r\nz=3\r\n\r\n; c\r\n[b]\r\ny=2\r\n"},
    {"NewKeyInEmptySection", "[a]\r\n; note\r\n[b]\r\n", "A", WriteI("z", 3), "ok",
     "[a]\r\nz=3\r\n; note\r\n[b]\r\n"},
    {"NewKeyAfterUnterminatedLine", "[a]\r\nx=1", "a", WriteI("y", 2), "ok",
     "[a]\r\nx=1\r\ny=2\r\n"},
    {"NewKeyAfterUnterminatedHeader", "[a]", "a", WriteI("y", 2), "ok", "[a]\r\ny=2\r\n"},
    {"NewKeyAfterLoneCr", "[a]\r\nx=1\r", "a", WriteI("y", 2), "ok", "[a]\r\nx=1\r\ny=2\r\n"},
    {"NewSectionAtEnd", "; head\r\n[a]\r\nx=1", "b", WriteS("k", "v"), "ok:v",
     "; head\r\n[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
    {"CyrillicOnDisk", "", "Dats Гость", WriteI("01.02.2024", 5), "ok",
     "[Dats " + kGuestCp + "]\r\n01.02.2024=5\r\n"},
    {"AllUsersKey", "", "Users", WriteI("все пользователи", 1), "ok",
     "[Users]\r\n" + kAllCp + "=1\r\n"},
    {"EmptyTextKeepsKey", "[a]\r\nx=1\r\n", "a", WriteS("x", ""), "ok:", "[a]\r\nx=\r\n"},
    {"EmptyTextNewKey", "[a]\r\n", "a", WriteS("x", ""), "ok:", "[a]\r\nx=\r\n"},
    {"WriteOverQuoted", "[a]\r\nx=\"41\"\r\n", "a", WriteI("x", 42), "ok", "[a]\r\nx=42\r\n"},
    {"WriteIntoBlankValue", "[a]\r\nx=   \r\n", "a", WriteS("x", "5"), "ok:5", "[a]\r\nx=   5\r\n"},
    // Values reading would change are quoted so they read back as written.
    {"QuoteBlanks", "", "a", WriteS("x", " a "), "ok: a ", "[a]\r\nx=\" a \"\r\n"},
    {"QuoteTab", "", "a", WriteS("x", "a\t"), "ok:a\t", "[a]\r\nx=\"a\t\"\r\n"},
    {"QuoteQuoted", "", "a", WriteS("x", "'q'"), "ok:'q'", "[a]\r\nx=\"'q'\"\r\n"},
    {"NoQuoteNeeded", "", "a", WriteS("x", "\"q' \"r"), "ok:\"q' \"r", "[a]\r\nx=\"q' \"r\r\n"},
    {"PathValue", "", "options", WriteS("playfile", "/home/u/Звуки/a b.wav"),
     "ok:/home/u/Звуки/a b.wav", "[options]\r\nplayfile=/home/u/\xc7\xe2\xf3\xea\xe8/a b.wav\r\n"},
    {"Euro", "", "a", WriteS("x", "5 €"), "ok:5 €", "[a]\r\nx=5 \x88\r\n"},
    // IncrementToday.
    {"IncrementAbsent", "[a]\r\n", "a", Increment("01.01.2024"), "1", "[a]\r\n01.01.2024=1\r\n"},
    {"IncrementSameLength", "[a]\r\n01.01.2024=41\r\n", "a", Increment("01.01.2024"), "42",
     "[a]\r\n01.01.2024=42\r\n"},
    {"IncrementGrows", "[a]\r\n01.01.2024=99\r\n[b]\r\n", "a", Increment("01.01.2024"), "100",
     "[a]\r\n01.01.2024=100\r\n[b]\r\n"},
    {"IncrementNonNumber", "[a]\r\nd=x\r\n", "a", Increment("d"), "1", "[a]\r\nd=1\r\n"},
    {"IncrementNegative", "[a]\r\nd=-1\r\n", "a", Increment("d"), "0", "[a]\r\nd=0\r\n"},
    {"IncrementSaturates", "[a]\r\nd=2147483647\r\n", "a", Increment("d"), "2147483647",
     std::nullopt},
    // DeleteKey and EraseSection name their section.
    {"DeleteKey", "[a]\r\nx=1\r\ny=2\r\n", "other", Delete("A", "X"), "ok", "[a]\r\ny=2\r\n"},
    {"DeleteFirstDuplicate", "[a]\r\nx=1\r\nx=2\r\n", "", Delete("a", "x"), "ok", "[a]\r\nx=2\r\n"},
    {"DeleteLastUnterminated", "[a]\r\nx=1\r\ny=2", "", Delete("a", "y"), "ok", "[a]\r\nx=1\r\n"},
    {"DeleteAbsent", "[a]\r\nx=1\r\n", "", Delete("a", "z"), "ok", std::nullopt},
    {"DeleteNoFile", kNoFile, "", Delete("a", "z"), "ok", std::nullopt},
    {"EraseSection", "; c\r\n[a]\r\nx=1\r\n; in\r\ny=2\r\n\r\n[b]\r\ny=2\r\n", "", Erase("A"), "ok",
     "; c\r\n\r\n[b]\r\ny=2\r\n"},
    {"EraseKeepsByteOrderMark", "\xEF\xBB\xBF[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "b", Erase("a"), "ok",
     "\xEF\xBB\xBF[b]\r\nj=2\r\n"},
    {"EraseKeylessSection", "[a]\r\n; note\r\n[b]\r\n", "", Erase("a"), "ok", "; note\r\n[b]\r\n"},
    {"EraseFirstDuplicate", "[a]\r\nx=1\r\n[a]\r\nx=2\r\n", "", Erase("a"), "ok", "[a]\r\nx=2\r\n"},
    {"EraseAbsent", "[a]\r\nx=1\r\n", "", Erase("b"), "ok", std::nullopt},
    // Names the layout or cp1251 cannot hold, and unsafe values, are refused.
    {"KeyWithEquals", "[a]\r\n", "a", WriteS("x=1", "v"), "refused:<def>", std::nullopt},
    {"KeyEmpty", "[a]\r\n", "a", WriteS("", "v"), "refused:<def>", std::nullopt},
    {"KeyLeadingBlank", "[a]\r\n", "a", WriteS(" x", "v"), "refused:<def>", std::nullopt},
    {"KeyTrailingTab", "[a]\r\n", "a", WriteS("x\t", "v"), "refused:<def>", std::nullopt},
    {"KeyComment", "[a]\r\n", "a", WriteS(";x", "v"), "refused:<def>", std::nullopt},
    {"KeyBracket", "[a]\r\n", "a", WriteS("[b]", "v"), "refused:<def>", std::nullopt},
    {"KeyLineBreak", "[a]\r\n", "a", WriteS("x\r\n[options]\r\nalpha", "1"), "refused:<def>",
     std::nullopt},
    {"KeyNul", "[a]\r\n", "a", WriteS(std::string("x\0y", 3), "1"), "refused:<def>", std::nullopt},
    {"KeyNotCp1251", "[a]\r\n", "a", WriteS("straße", "1"), "refused:<def>", std::nullopt},
    {"KeyBadUtf8", "[a]\r\n", "a", WriteS("x\xff", "1"), "refused:<def>", std::nullopt},
    {"SectionBracket", "[a]\r\n", "a]\r\n[options", WriteS("x", "1"), "refused:<def>",
     std::nullopt},
    {"SectionLeadingBracket", "[a]\r\n", "[a", WriteS("x", "1"), "refused:<def>", std::nullopt},
    {"SectionComment", "[a]\r\n", ";a", WriteS("x", "1"), "refused:<def>", std::nullopt},
    {"SectionEmpty", "[a]\r\n", "", WriteS("x", "1"), "refused:<def>", std::nullopt},
    {"SectionTrailingBlank", "[a]\r\n", "a ", WriteS("x", "1"), "refused:<def>", std::nullopt},
    {"SectionNotCp1251", "[a]\r\n", "日本", WriteS("x", "1"), "refused:<def>", std::nullopt},
    {"ValueLineBreak", "[a]\r\nx=1\r\n", "a", WriteS("x", "2\r\n[options]\r\nalpha=0"), "refused:1",
     std::nullopt},
    {"ValueLf", "[a]\r\nx=1\r\n", "a", WriteS("x", "2\n"), "refused:1", std::nullopt},
    {"ValueNul", "[a]\r\nx=1\r\n", "a", WriteS("x", std::string("2\0", 2)), "refused:1",
     std::nullopt},
    {"ValueNotCp1251", "[a]\r\nx=1\r\n", "a", WriteS("x", "日本"), "refused:1", std::nullopt},
    {"DeleteRefusedName", "[a]\r\nx=1\r\n", "", Delete("a", "x=1"), "refused", std::nullopt},
    {"EraseRefusedName", "[a]\r\nx=1\r\n", "", Erase(""), "refused", std::nullopt},
    {"ReadRefusedKey", "[a]\r\nx=1\r\n", "a", ReadStr("x\n"), "<def>", std::nullopt},
    {"ReadRefusedSection", "[a]x]\r\nk=1\r\n", "a]x", ReadStr("k"), "<def>", std::nullopt},
    {"ListRefusedSection", "[a]x]\r\nk=1\r\n", "a]x", Keys(), "", std::nullopt},
};

// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as Case. Without it a failing row would be printed as a dump of the struct's raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

// Every key of the current section with its value, as the store reads them.
std::string Dump(ProfileStore& s) {
    std::vector<std::string> keys;
    s.ReadSectionKeys(keys);
    std::string out;
    // A key listed twice appears twice, but both entries carry the first one's value because
    // ReadString stops at the first match: k=1 followed by K=2 gives "k=1;K=1;".
    for (const auto& k : keys)
        out += k + "=" + s.ReadString(k, "<def>") + ";";
    return out;
}

// Holds no state of its own and only carries the row; every row gets its own temporary file and
// store in the test body.
class StoreRules : public testing::TestWithParam<Case> {};

// Traced for IncrementGrows: the file holds 01.01.2024=99 in [a], the operation sets TodayKey,
// increments and returns "100". The file must then be one byte longer, with [b] intact behind the
// changed line.
TEST_P(StoreRules, ResultAndFileBytes) {
    const Case& c = GetParam();
    // The object supplies a path; the file itself comes into being with Put, which is skipped for
    // the rows that start without one.
    TempDataFile file;
    if (c.Initial != kNoFile)
        file.Put(c.Initial);
    ProfileStore store(file.Path());
    store.CurrentSection = c.Section;
    EXPECT_EQ(c.Op(store), c.Result);
    // A kNoFile row that does expect a file, such as NewFile, goes to the other branch and is
    // compared with its After bytes. The fallback to Initial there is reached only by rows that
    // began with a real file.
    if (c.Initial == kNoFile && !c.After)
        EXPECT_FALSE(file.Exists());
    else
        EXPECT_EQ(file.Get(), c.After.value_or(c.Initial));
    // What the store holds is what a fresh reader of the file sees.
    ProfileStore fresh(file.Path());
    // The first store may answer from what it holds in memory, the second has to read the disk. A
    // refused write that changed the memory, or a finished one that memory missed, makes the two
    // dumps differ.
    fresh.CurrentSection = c.Section;
    EXPECT_EQ(Dump(store), Dump(fresh));
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique in the table
// and made of ASCII letters and digits. A second row with a name already taken stops the suite
// from being registered.
INSTANTIATE_TEST_SUITE_P(Cases, StoreRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.Name; });

TEST(StoreListing, ListsEveryKeyOfALongSection) {
    // Far more than the 16384 bytes the old listing buffer held.
    TempDataFile file;
    // The 4000 lines and the header come to 45790 bytes. The names alone, with one terminator
    // each, take 22890, so even a list without values is beyond the size named above.
    std::string text = "[Dats u]\r\n";
    std::vector<std::string> expected;
    for (int i = 0; i < 4000; ++i) {
        expected.push_back("k" + std::to_string(i));
        text += expected.back() + "=" + std::to_string(i) + "\r\n";
    }
    file.Put(text);
    ProfileStore store(file.Path());
    // Section and key are asked for in another case than the file has them, so the lookup without
    // regard to case is covered at this size too.
    store.CurrentSection = "dats U";
    std::vector<std::string> list;
    store.ReadSectionKeys(list);
    // Comparing whole vectors checks the file order as well as completeness; a listing cut short
    // or sorted by name would fail.
    EXPECT_EQ(list, expected);
    EXPECT_EQ(store.ReadInt("K3999", 0), 3999);
}

// The file system's side on POSIX; windows_store_files.cpp holds the Win32 side.
#ifndef _WIN32
TEST(StoreFile, NewFileIsPrivateAndKeepsItsModeOnRewrite) {
    TempDataFile file;
    // With the mask at 0 the kernel takes no bits off the mode a new file is created with, so the
    // 0600 expected below must come from the store itself. The mask belongs to the whole process,
    // hence the old one is put back right after the write.
    const mode_t old = umask(0);
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    ASSERT_TRUE(store.WriteInt("x", 1));
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits, so none of those may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    // A mode the owner chose survives writes that replace the file.
    ASSERT_EQ(chmod(file.Path().c_str(), 0640), 0);
    // A new key makes the file longer, so a new file takes the old one's place. It would come out
    // as 0600 again if the mode were not carried over from the old file.
    ASSERT_TRUE(store.WriteInt("y", 22));
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\ny=22\r\n");
}

TEST(StoreFile, UnchangedBytesWriteNothing) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\ny=\r\n");
    // Both times are moved years into the past, so a write of any kind would show as a jump of the
    // modification time to the present.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.Path().c_str(), old, 0), 0);
    struct stat before {};
    // Taken after utimensat, because that call itself moves ctime.
    ASSERT_EQ(stat(file.Path().c_str(), &before), 0);

    ProfileStore store(file.Path());
    store.CurrentSection = "A";
    // The section and the key are given in the other case. The line must stay x=1 and not be
    // rewritten as X=1, since the name in the file counts as the same key.
    EXPECT_TRUE(store.WriteInt("X", 1));
    EXPECT_TRUE(store.WriteString("y", ""));
    EXPECT_TRUE(store.DeleteKey("a", "absent"));
    EXPECT_TRUE(store.EraseSection("absent"));

    struct stat after {};
    ASSERT_EQ(stat(file.Path().c_str(), &after), 0);
    // The three fields catch different things: a new inode number means that the file was
    // replaced, a new mtime that it was written in place, and a new ctime that its data or
    // attributes were touched even if the mtime was put back.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
}

TEST(StoreFile, SameLengthWriteKeepsTheFileAndLengthChangeReplacesIt) {
    TempDataFile file;
    file.Put("[a]\r\nx=41\r\n");
    struct stat st {};
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    // The inode number tells the two ways of writing apart. A write in place keeps it; a
    // replacement gets another, because the old file still exists while the new one is made and so
    // its number cannot be reused.
    const ino_t first = st.st_ino;
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    store.TodayKey = "x";
    // Only the last digit differs between 41 and 42 and the line keeps its length, so nothing
    // behind it has to move.
    store.IncrementToday();
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, first) << "41 -> 42 is written in place";
    ASSERT_TRUE(store.WriteInt("x", 100));
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    EXPECT_NE(st.st_ino, first) << "a longer file is written beside and renamed over";
    EXPECT_EQ(file.Get(), "[a]\r\nx=100\r\n");
    // The temporary file stands next to the data file under its name plus ".tmp"; after the rename
    // nothing may be left there.
    EXPECT_FALSE(std::filesystem::exists(file.Path() + ".tmp"));
}

TEST(StoreFile, InPlaceWritesStayWithinOneDiskSector) {
    // Bytes across two sectors could be left half old, half new by a kill
    // (the kernel may stop between pages) or a power cut.
    TempDataFile file;
    // The head is 7 bytes long, so the 600 bytes of the value take up offsets 7 to 606 and the
    // boundary at 512 falls among them.
    const std::string head = "[a]\r\nv=";
    file.Put(head + std::string(600, 'a') + "\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    struct stat st {};
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    const ino_t first = st.st_ino;
    // Old and new value have the same length, yet the file must be replaced: equal length alone
    // does not allow a write in place.
    ASSERT_TRUE(store.WriteString("v", std::string(600, 'b')));
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    EXPECT_NE(st.st_ino, first) << "bytes 7..606 span sectors: written beside";
    const ino_t second = st.st_ino;
    // Only the byte at offset 606 differs from what the file holds now. The choice therefore has
    // to rest on the range of bytes that change, not on the length of the value passed in, which
    // is 600 again.
    ASSERT_TRUE(store.WriteString("v", std::string(599, 'b') + "c"));
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_ino, second) << "one changed byte is written in place";
    EXPECT_EQ(file.Get(), head + std::string(599, 'b') + "c\r\n");
}

TEST(StoreFile, FailedWritesLeaveFileAndStoreAsTheyWere) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    // This read makes the store take in the content, so the checks after the failed writes look at
    // a store that had something to lose.
    ASSERT_EQ(store.ReadInt("x", 0), 1);
    // No temporary file can be made: every replacing write fails, even
    // for root.
    {
        // The block sets how long the restriction lasts: it ends with the object, before the reads
        // and the write in place further down.
        NoNewFiles noFiles;
        // Going from 1 to 100 lengthens the line, so this write needs a replacement file just like
        // the new key and the erased section after it.
        EXPECT_FALSE(store.WriteInt("x", 100));
        EXPECT_FALSE(store.WriteInt("new", 1));
        EXPECT_FALSE(store.EraseSection("a"));
    }
    // A store that took over the planned text before the disk write had succeeded would answer 100
    // and 1 here.
    EXPECT_EQ(store.ReadInt("x", 0), 1);
    EXPECT_EQ(store.ReadInt("new", 0), 0);
    EXPECT_EQ(file.Get(), "[a]\r\nx=1\r\n");
    // A write in place still works.
    EXPECT_TRUE(store.WriteInt("x", 2));
    EXPECT_EQ(file.Get(), "[a]\r\nx=2\r\n");

    // A data file in a folder that does not exist.
    ProfileStore nowhere(file.Dir() + "/missing/taviro.ini");
    nowhere.CurrentSection = "a";
    // Where the file cannot be made, the write reports false. A read is no error in that case and
    // returns the caller's default, here 7.
    EXPECT_FALSE(nowhere.WriteInt("x", 1));
    EXPECT_EQ(nowhere.ReadInt("x", 7), 7);
}

TEST(StoreFile, DataFileOfItsOwnerInAFolderHeMayNotWriteStillGrows) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    constexpr uid_t kNobody = 65534;
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    // The folder stays with root and others may only enter it. The second user can thus neither
    // create a temporary file there nor rename one over the data file, while the data file itself
    // is his, so the longer text has to go into the existing file.
    ASSERT_EQ(chmod(file.Dir().c_str(), 0755), 0);
    ASSERT_EQ(chown(file.Path().c_str(), kNobody, kNobody), 0);
    // Giving up root cannot be undone within a process, so a child does it and the test itself
    // keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. The child leaves through _exit so that it runs neither the destructors nor the exit
        // handlers it shares with the parent, which would clean up the parent's files. Code 2
        // means that the setup failed, 1 that a store call did.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(2);
        ProfileStore store(file.Path());
        store.CurrentSection = "a";
        // The chain covers a longer value, a new key, a new section and a deletion that shortens
        // the file, and stops at the first failure. The comma expression switches CurrentSection
        // to b halfway; DeleteKey still reaches [a] because it is told its section.
        const bool ok = store.WriteInt("x", 100) && store.WriteInt("new", 5) &&
                        (store.CurrentSection = "b", store.WriteString("k", "v")) &&
                        store.DeleteKey("a", "x");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The line x=100 came and went again, so [a] keeps only new=5, followed by the added [b].
    // Leftover bytes at the end would show that the file was not cut to its new length after the
    // deletion.
    EXPECT_EQ(file.Get(), "[a]\r\nnew=5\r\n[b]\r\nk=v\r\n");
}

TEST(StoreFile, FollowsAChangedDataFilePath) {
    TempDataFile one, two;
    one.Put("[a]\r\nx=1\r\n");
    two.Put("[a]\r\nx=2\r\n");
    ProfileStore store;
    store.CurrentSection = "a";
    // The store was built without a path, so reads give their defaults and a write has nowhere to
    // go and reports false.
    EXPECT_EQ(store.ReadInt("x", 0), 0) << "no path: an empty store";
    EXPECT_FALSE(store.WriteInt("x", 5));
    store.DataFilePath = one.Path();
    EXPECT_EQ(store.ReadInt("x", 0), 1);
    // Changing the path is enough: content held from the first file must be dropped at the next
    // access, while CurrentSection stays as set.
    store.DataFilePath = two.Path();
    EXPECT_EQ(store.ReadInt("x", 0), 2);
    EXPECT_TRUE(store.WriteInt("x", 3));
    // The first file must be unchanged, which shows that the write followed the new path and did
    // not go to the file read earlier.
    EXPECT_EQ(one.Get(), "[a]\r\nx=1\r\n");
    EXPECT_EQ(two.Get(), "[a]\r\nx=3\r\n");
}

TEST(StoreFile, WritesThroughASymbolicLink) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    const std::string link = file.Dir() + "/link.ini";
    ASSERT_EQ(symlink(file.Path().c_str(), link.c_str()), 0);
    ProfileStore store(link);
    store.CurrentSection = "a";
    // The longer value forces a replacement, the case where a link is easily lost: a rename over
    // the link's own name would turn it into a regular file and leave the real data file with x=1.
    ASSERT_TRUE(store.WriteInt("x", 1000));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(file.Get(), "[a]\r\nx=1000\r\n");
}

// Something other than a regular file under the data file's name is never
// read (a pipe would block, /dev/zero never ends) nor written.
TEST(StoreFile, NonRegularDataFileIsNeitherReadNorWritten) {
    // Make puts the object under the data file's path before a store is opened on it.
    struct Row {
        const char* What;
        std::function<void(const std::string& path)> Make;
    };
    const Row rows[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }},
    };
    for (const Row& r : rows) {
        // Names the kind of object in a failure message, since all rows share the same checks.
        SCOPED_TRACE(r.What);
        TempDataFile file;
        r.Make(file.Path());
        ProfileStore store(file.Path());
        store.CurrentSection = "a";
        // Opening a pipe for reading normally waits until someone opens it for writing, so a plain
        // open would hang the test here instead of failing it.
        EXPECT_EQ(store.ReadInt("x", 7), 7);
        EXPECT_FALSE(store.WriteInt("x", 1));
        EXPECT_FALSE(store.EraseSection("a"));
        struct stat st {};
        // lstat looks at the name itself; stat would follow the link and describe /dev/zero. A
        // store that renamed a new file over the name would leave a regular file here.
        ASSERT_EQ(lstat(file.Path().c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << "nothing put in its place";
    }
}

TEST(StoreFile, NeverWritesThroughALinkPlantedAfterTheFirstOpen) {
    TempDataFile file, victim;
    victim.Put("keep me\n");
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    // The store has now seen a regular file under this name. That sets the case apart from
    // WritesThroughASymbolicLink, where the link was there from the first open on and is followed.
    ASSERT_EQ(store.ReadInt("x", 0), 1);
    ASSERT_EQ(unlink(file.Path().c_str()), 0);
    ASSERT_EQ(symlink(victim.Path().c_str(), file.Path().c_str()), 0);
    EXPECT_EQ(store.ReadInt("x", 0), 0) << "the link's file is not read either";
    EXPECT_FALSE(store.WriteInt("x", 2)); // same length: would be written in place
    // The longer way round is covered too: a new key would go through a replacement file, and that
    // must not be renamed over the link or onto its target.
    EXPECT_FALSE(store.WriteInt("y", 300));
    EXPECT_EQ(victim.Get(), "keep me\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file.Path()));
}

// In a folder others may write (the program run from a shared folder), a
// second user plants links under the data file's and the temporary file's
// names, pointing at a file of the program's user.
TEST(StoreFile, LinksPlantedByASecondUserAreNeverFollowed) {
    if (!CanActAsSecondUser())
        GTEST_SKIP() << kNeedsRoot;
    TempDataFile file, victim;
    victim.Put("keep me\n");
    file.Put("[a]\r\nx=1\r\n");
    ASSERT_EQ(chmod(file.Dir().c_str(), 0777), 0); // no sticky bit: no protection by the kernel
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    ASSERT_EQ(store.ReadInt("x", 0), 1);
    const std::string data = file.Path(), temp = file.Path() + ".tmp", target = victim.Path();
    // Removing a name takes write permission on the folder, not ownership of the file, so with
    // mode 0777 the second user can swap the data file for a link. The function returns 0 only if
    // the removal and both links worked, so a setup that failed cannot pass for a refusal by the
    // store.
    ASSERT_EQ(RunAsNobody([&] {
                  return unlink(data.c_str()) == 0 && symlink(target.c_str(), data.c_str()) == 0 &&
                                 symlink(target.c_str(), temp.c_str()) == 0
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_FALSE(store.WriteInt("x", 2));
    EXPECT_FALSE(store.WriteInt("y", 300));
    EXPECT_EQ(victim.Get(), "keep me\n");
    // A write returns only true or false; the reason is collected by the store and fetched here.
    // The first entry must name the object under the data file's name as the cause.
    const auto problems = store.TakeProblems();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].Cause, StoreProblemCause::NotRegularFile);

    // A data file not made yet: its first write makes a new regular file in
    // spite of a link in the temporary file's way.
    ASSERT_EQ(unlink(data.c_str()), 0);
    // Only the link under the data file's name was removed; the one under the temporary name still
    // points at the other file. A new store is used so that nothing the first one remembers takes
    // part. The bytes must end up in a regular file under the data name.
    ProfileStore fresh(data);
    fresh.CurrentSection = "a";
    EXPECT_TRUE(fresh.WriteInt("x", 5));
    EXPECT_EQ(victim.Get(), "keep me\n");
    EXPECT_FALSE(std::filesystem::is_symlink(data));
    EXPECT_EQ(file.Get(), "[a]\r\nx=5\r\n");
}

// Bytes this process has read through read calls so far.
long long BytesRead() {
    // The file consists of pairs such as "rchar: 1234", so the name is read with its colon. rchar
    // counts what read calls returned, whether it came from the page cache or the disk, so the
    // figure does not depend on what was cached. Where the file cannot be read the result is 0.
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    return 0;
}

TEST(StoreFile, StartUpAfterARecentChangeReadsTheFileOnce) {
    TempDataFile file;
    // The two sections and the 50000 keys make 677824 bytes, large enough that a second reading of
    // the file stands out clearly from other small reads of the process.
    std::string text = "[options]\r\nRefresh=5\r\nTabIndex=0\r\n[Dats u]\r\n";
    for (int i = 0; i < 50000; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    file.Put(text);
    // A change a moment ago, though past the file system's finest tick.
    struct stat st {};
    ASSERT_EQ(stat(file.Path().c_str(), &st), 0);
    timespec now{};
    // Waits until the coarse clock is at least 50 ms past the file's ctime. That clock is the one
    // the kernel takes file times from, so a later change would get a different stamp. The cast
    // keeps the product of seconds and 1000000000 in 64 bits even where time_t is narrower.
    do {
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (static_cast<std::int64_t>(now.tv_sec - st.st_ctim.tv_sec) * 1000000000 +
                 (now.tv_nsec - st.st_ctim.tv_nsec) <
             50000000);
    // Taken after the waiting and before the store is built, so its first look at the file is
    // counted.
    const long long before = BytesRead();
    const auto started = std::chrono::steady_clock::now();
    ProfileStore store(file.Path());
    store.CurrentSection = "options";
    EXPECT_EQ(store.ReadInt("Refresh", 0), 5);
    // To know that a write changes nothing, the store must compare it with the content it holds;
    // reading the file again for this would show in the count.
    EXPECT_TRUE(store.WriteInt("Refresh", 5)); // changes nothing
    EXPECT_TRUE(store.WriteInt("TabIndex", 0));
    EXPECT_TRUE(store.WriteInt("TabIndex", 2)); // in place
    EXPECT_TRUE(store.WriteInt("alpha", 255));  // a new key: the file replaced
    // Must be answered from what the store itself has just written, without reading the replaced
    // file again.
    EXPECT_EQ(store.ReadInt("alpha", 0), 255);
    const long long read = BytesRead() - before;
    // The store checks the content again once its timestamp tick (seconds)
    // has passed; a machine that stalled that long shows that check, not
    // the start-up's reads.
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(2))
        GTEST_SKIP() << "the machine stalled for seconds: the reads tell nothing";
    // One and a half times the size, 1016736 bytes, leaves room for one full reading and small
    // extras, while two readings would make 1355648.
    EXPECT_LT(read, static_cast<long long>(text.size() * 3 / 2)) << "read " << read << " bytes";
}

// Outside edits: a human or an editor changing the file while the store runs.
// A run that only reads looks at the file once; should it write after all,
// the write still sees the outside edit and keeps it.
TEST(StoreOutsideEdits, ReadOnlyRunLooksOnceAndItsWritesStillCheck) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\ny=5\r\n");
    ProfileStore store(file.Path());
    // Called before the first read, so that read is the one look the rest of the run relies on.
    store.ReadOnlyRun();
    store.CurrentSection = "a";
    ASSERT_EQ(store.ReadInt("x", 0), 1);
    {
        // Renaming the other file over the data file gives the path a new inode, as many editors
        // do when they save.
        TempDataFile other;
        other.Put("[a]\r\nx=2\r\ny=5\r\n");
        ASSERT_EQ(rename(other.Path().c_str(), file.Path().c_str()), 0);
    }
    EXPECT_EQ(store.ReadInt("x", 0), 1) << "the first look stands for the run";
    // The write has to be worked out on the file as it is now. Built on the remembered text it
    // would put x=1 back; the expected bytes hold x=2 from outside and y=6 from the store.
    ASSERT_TRUE(store.WriteInt("y", 6));
    EXPECT_EQ(file.Get(), "[a]\r\nx=2\r\ny=6\r\n");
}

// A group of reads looks at the file once; the read after it looks again.
TEST(StoreOutsideEdits, AGroupOfReadsLooksOnceAndTheNextReadAgain) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\ny=5\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    // ASSERT_EQ needs a function without a return value, which this lambda is. If it fails, it
    // leaves the lambda and not the test.
    auto editElsewhere = [&](const char* text) {
        TempDataFile other;
        other.Put(text);
        ASSERT_EQ(rename(other.Path().c_str(), file.Path().c_str()), 0);
    };
    {
        // The group lasts as long as this object does, so it needs a name: an unnamed one would be
        // destroyed at the end of its own line and the reads below would no longer form a group.
        const ProfileStore::OneLook together(store);
        ASSERT_EQ(store.ReadInt("x", 0), 1);
        editElsewhere("[a]\r\nx=2\r\ny=5\r\n");
        EXPECT_EQ(store.ReadInt("x", 0), 1) << "the group's first look stands";
        ASSERT_TRUE(store.WriteInt("y", 6)); // still checks: keeps x=2
        EXPECT_EQ(store.ReadInt("y", 0), 6);
        // The write had to look at the file again and the store now holds that newer content.
        // Reads later in the same group therefore see the outside x=2, although the group has not
        // ended.
        EXPECT_EQ(store.ReadInt("x", 0), 2);
    }
    // The group ended with the block, so this edit must be seen by the very next read.
    editElsewhere("[a]\r\nx=3\r\ny=6\r\n");
    EXPECT_EQ(store.ReadInt("x", 0), 3);
    EXPECT_EQ(file.Get(), "[a]\r\nx=3\r\ny=6\r\n");
}

TEST(StoreOutsideEdits, NextReadSeesThem) {
    TempDataFile file;
    file.Put("[a]\r\nx=1\r\n");
    ProfileStore store(file.Path());
    store.CurrentSection = "a";
    ASSERT_EQ(store.ReadInt("x", 0), 1);

    // An editor that saves by writing a new file and renaming it over.
    {
        TempDataFile other;
        other.Put("; edited\r\n[a]\r\nx=2\r\n");
        ASSERT_EQ(rename(other.Path().c_str(), file.Path().c_str()), 0);
    }
    // The added first line moves everything behind it, so an answer based on remembered positions
    // would be wrong here.
    EXPECT_EQ(store.ReadInt("x", 0), 2);

    // A same-size change straight after the store's own write, well within
    // one tick of the file system's clock.
    ASSERT_TRUE(store.WriteInt("x", 41));
    {
        const std::string text = file.Get();
        const int fd = open(file.Path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // Overwrites the two digits at offset 17, leaving size and inode as they were. The
        // modification time may be the same as after the store's own write, so matching stamps are
        // not enough for the store to trust its copy so soon after a write.
        ASSERT_EQ(pwrite(fd, "77", 2, static_cast<off_t>(text.find("41"))), 2);
        close(fd);
    }
    EXPECT_EQ(store.ReadInt("x", 0), 77);

    // A same-size change that puts the old mtime back still changes ctime.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.Path().c_str(), old, 0), 0);
    // This read lets the store take note of the file with its old modification time, so the next
    // change can leave that stamp as the store last saw it.
    ASSERT_EQ(store.ReadInt("x", 0), 77);
    {
        const std::string text = file.Get();
        const int fd = open(file.Path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, "55", 2, static_cast<off_t>(text.find("77"))), 2);
        // Done after the write, which would otherwise move the time forward again. Size, inode and
        // mtime now match what the store saw, leaving ctime, which the caller cannot choose.
        ASSERT_EQ(futimens(fd, old), 0);
        close(fd);
    }
    EXPECT_EQ(store.ReadInt("x", 0), 55);

    // A write after an outside change is planned on the new content.
    file.Put("[b]\r\ny=1\r\n[a]\r\nx=3\r\n");
    // The sections have changed places and x=1 became x=3 elsewhere in the file. The new key must
    // go behind x=3 in [a], at the end; a position worked out on the old content would land in the
    // wrong spot.
    ASSERT_TRUE(store.WriteInt("z", 4));
    EXPECT_EQ(file.Get(), "[b]\r\ny=1\r\n[a]\r\nx=3\r\nz=4\r\n");

    // A removed file is an empty store again.
    ASSERT_EQ(unlink(file.Path().c_str()), 0);
    // The default -1 comes back although the store had content in memory a moment ago: a missing
    // file must not be covered up by the copy.
    EXPECT_EQ(store.ReadInt("x", -1), -1);
}

#endif // _WIN32

TEST(StoreOutsideEdits, TwoStoresOnOneFileSeeEachOthersWrites) {
    // Both write within the same tick of the file system's clock, in place
    // (same length) and by replacing the file (longer values, new keys).
    TempDataFile file;
    // Each store has its own memory and they share nothing but the path, so they can learn of each
    // other's writes only through the file.
    ProfileStore a(file.Path()), b(file.Path());
    a.CurrentSection = b.CurrentSection = "Dats u";
    a.TodayKey = b.TodayKey = "01.01.2024";
    // Each round adds one count from either store, which makes 120 after 60 rounds. A store that
    // counted from a stale copy would overwrite the other's step and the total would fall short.
    // The count passes from 9 to 10 and from 99 to 100, so it also changes its length on the way.
    for (int i = 0; i < 60; ++i) {
        a.IncrementToday();
        b.IncrementToday();
        // b adds the keys with even numbers and a those with odd ones, so each store keeps meeting
        // lines that the other has put in.
        ASSERT_TRUE((i % 2 ? a : b).WriteInt("k" + std::to_string(i), i));
    }
    EXPECT_EQ(a.ReadInt("01.01.2024", 0), 120);
    EXPECT_EQ(b.ReadInt("01.01.2024", 0), 120);
    std::vector<std::string> keys;
    a.ReadSectionKeys(keys);
    // The 60 keys k0 to k59 and the day's counter. Fewer would mean that one store had written the
    // file without the other's new key.
    EXPECT_EQ(keys.size(), 61u);
}

// cp1251: every byte round-trips, letters fold to their own small letter.
TEST(StoreEncoding, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    // The run includes the zero byte, which a std::string holds like any other, and bytes without
    // a letter, which must still turn into something that converts back to the same byte.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::string back;
    ASSERT_TRUE(cp1251::FromUtf8(cp1251::ToUtf8(all), back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(cp1251::ToUtf8("\xa8\xb8\x88\xb9\xc0\xff"), "Ёё€№Ая");
    // The entries break UTF-8 in different ways: an overlong form, an encoded surrogate, a
    // sequence cut short, a lone continuation byte and a code point beyond the end of Unicode.
    // Each must be turned down rather than replaced by some other character.
    for (const char* bad : {"\xc0\x80", "\xed\xa0\x80", "\xe2\x82", "\x80", "\xf4\x90\x80\x80"})
        EXPECT_FALSE(cp1251::FromUtf8(bad, back))
            << "invalid UTF-8 " << testing::PrintToString(bad);
    EXPECT_FALSE(cp1251::FromUtf8("ä", back)) << "no such letter in cp1251";
}

TEST(StoreEncoding, CyrillicCapitalsFoldToTheirSmallLetters) {
    // The two strings run in parallel, so a letter added to one needs its partner at the same
    // place in the other. In cp1251 a letter takes one byte, so after the conversion equal indexes
    // are a pair; there are 53.
    const std::string upper = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎЈҐЄЇІЅABCXYZ";
    const std::string lower = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўјґєїіѕabcxyz";
    std::string u, l;
    ASSERT_TRUE(cp1251::FromUtf8(upper, u));
    ASSERT_TRUE(cp1251::FromUtf8(lower, l));
    ASSERT_EQ(u.size(), l.size());
    std::set<unsigned char> folded;
    for (std::size_t i = 0; i < u.size(); ++i) {
        // The casts matter because char may be signed: a Cyrillic byte would then be negative and
        // would not match the unsigned value.
        EXPECT_EQ(cp1251::Fold(static_cast<unsigned char>(u[i])), static_cast<unsigned char>(l[i]))
            << "letter " << i;
        // Collects what the small letters fold to. If two of them folded to the same byte, the set
        // would end up smaller than the string.
        folded.insert(cp1251::Fold(static_cast<unsigned char>(l[i])));
    }
    EXPECT_EQ(folded.size(), l.size()) << "distinct letters stay distinct (е is not ё)";
    // The two characters lie exactly as far apart as "A" and "a" do in ASCII, so folding by simply
    // adding that distance would make them equal.
    EXPECT_FALSE(cp1251::FoldEqual("[", "{")) << "no folding beyond letters";
}

TEST(StoreDayKey, FormatsWithLeadingZeros) {
    // The fields go from year down to second, while the key starts with the day. The time of day
    // has no influence: one minute before midnight still belongs to the 5th.
    EXPECT_EQ(DayKey({2006, 3, 5, 23, 59, 0}), "05.03.2006");
    EXPECT_EQ(DayKey({2006, 12, 31, 0, 0, 0}), "31.12.2006");
    // Takes the month first and the year second, in the order they appear in the text.
    EXPECT_EQ(MonthStamp(3, 2006), "03.2006");
}

TEST(StoreDayKey, ParsesOnlyRealDates) {
    struct Row {
        const char* Key;
        // Day doubles as the marker because no real date has day 0; the month and year of such
        // rows are not looked at.
        int Day, Month, Year; // 0: not a date
    };
    // Day and month may have one or two digits and the year exactly four, so "5.3.2006" is read
    // although DayKey would write it with zeros. The February rows cover the leap year rule: 2024
    // is divisible by 4, 2000 by 400, while 1900 is divisible by 100 but not by 400 and so has no
    // 29th.
    const Row rows[] = {
        {"05.03.2006", 5, 3, 2006},
        {"5.3.2006", 5, 3, 2006},
        {"29.02.2024", 29, 2, 2024},
        {"29.02.2000", 29, 2, 2000},
        {"31.12.9999", 31, 12, 9999},
        {"29.02.2023", 0, 0, 0},
        {"29.02.1900", 0, 0, 0},
        {"31.04.2006", 0, 0, 0},
        {"00.03.2006", 0, 0, 0},
        {"05.13.2006", 0, 0, 0},
        {"05.03.06", 0, 0, 0},
        {"05.03.20061", 0, 0, 0},
        {"005.03.2006", 0, 0, 0},
        {" 05.03.2006", 0, 0, 0},
        {"05.03.2006 ", 0, 0, 0},
        {"05/03/2006", 0, 0, 0},
        {"05.03.0000", 0, 0, 0},
        {"+5.03.2006", 0, 0, 0},
        {"", 0, 0, 0},
        {"..", 0, 0, 0},
        {"prog1", 0, 0, 0},
    };
    for (const Row& r : rows) {
        // Values that no date can have, so the checks can tell whether the parser wrote to them.
        // On failure all three must still be -1: a text such as "05.13.2006" may not leave its day
        // behind although that part was readable.
        int d = -1, m = -1, y = -1;
        const bool ok = ParseDayKey(r.Key, d, m, y);
        EXPECT_EQ(ok, r.Day != 0) << r.Key;
        if (ok)
            EXPECT_EQ(std::make_tuple(d, m, y), std::make_tuple(r.Day, r.Month, r.Year)) << r.Key;
        else
            EXPECT_EQ(std::make_tuple(d, m, y), std::make_tuple(-1, -1, -1)) << r.Key;
    }
}

} // namespace
