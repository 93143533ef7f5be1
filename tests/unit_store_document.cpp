// The document's index after edits against an index built afresh from the
// same bytes: sections and keys moved by an edit must be found exactly where
// a new look at the file would find them.
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "store/ini_document.h"

namespace {

const std::vector<std::string> kSections = {"s0", "S1", "s2", "dats u", "s4"};
const std::vector<std::string> kKeys = {"k0", "K1", "k2", "01.01.2024", "k4", "k5"};

// Everything a caller can see of the document, and where its next edits go.
// The reads come first: a plan may join a deferred section into the text.
std::string Observe(IniDocument& d) {
    std::string out;
    for (const std::string& s : kSections) {
        std::vector<std::string_view> names;
        d.KeyNames(s, names);
        out += "[" + s + "]";
        for (std::string_view n : names) {
            const auto v = d.Value(s, n);
            out += std::string(n) + "=" + (v ? std::string(*v) : "<none>") + ";";
        }
        out += "\n";
    }
    for (const std::string& s : kSections) {
        const IniDocument::Edit w = d.PlanWrite(s, "fresh", "1");
        out += s + " new@" + std::to_string(w.Pos) + "+" + w.Insert;
        if (const auto e = d.PlanEraseSection(s))
            out += " erase@" + std::to_string(e->Pos) + ":" + std::to_string(e->Erase);
        out += "\n";
    }
    return out;
}

// Each file, with edits made at once and deferred (as a batch makes them).
class StoreDocumentIndex : public testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(StoreDocumentIndex, EditedIndexEqualsAFreshOne) {
    std::mt19937 rng(7);
    const auto [initial, deferred] = GetParam();
    for (int run = 0; run < 40; ++run) {
        IniDocument doc;
        doc.Assign(initial);
        doc.SetDeferred(deferred);
        for (int step = 0; step < 60; ++step) {
            const std::string& s = kSections[rng() % kSections.size()];
            const std::string& k = kKeys[rng() % kKeys.size()];
            // Parse some sections before the edit, so that moved key
            // indexes are checked as well as unparsed ones.
            if (rng() % 2) {
                std::vector<std::string_view> names;
                doc.KeyNames(kSections[rng() % kSections.size()], names);
            }
            std::optional<IniDocument::Edit> e;
            switch (rng() % 6) {
            case 0:
            case 1:
                e = doc.PlanWrite(s, k, std::string(rng() % 7, 'v'));
                break;
            case 2:
                e = doc.PlanWrite(s, k, std::to_string(rng() % 1000));
                break;
            case 3:
            case 4:
                e = doc.PlanDeleteKey(s, k);
                break;
            default:
                if (rng() % 4 == 0)
                    e = doc.PlanEraseSection(s);
            }
            if (!e)
                continue;
            doc.Apply(*e);
            // Now and then a look at the whole as the document holds it.
            if (rng() % 3 == 0) {
                const std::string seen = Observe(doc);
                IniDocument fresh;
                fresh.Assign(doc.Bytes());
                ASSERT_EQ(seen, Observe(fresh)) << "run " << run << " step " << step << "\n"
                                                << doc.Bytes();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDocumentIndex,
    testing::Combine(
        testing::Values("", "[s0]\r\nk0=1\r\n[S1]\r\nk1=2\r\n",
                        // Byte-order mark, comments and text before and between sections.
                        "\xEF\xBB\xBF[s2]\r\nk2=3\r\n; note\r\n\r\n[s0]\r\n; empty\r\n[s4]\r\nk4=4",
                        // Duplicate sections, lone CR and LF-only lines, no final break.
                        "head\n[s0]\rk0=1\r[S0]\nk0=2\n[dats u]\r\n01.01.2024=5\r\n[s0]\r\nk1=x",
                        // Lines that look like headers or keys but are neither.
                        "[s1]\r\n[x\r\n=5\r\nplain\r\n[s2] tail\r\nk2=1\r\n[s4]"),
        testing::Bool()));

} // namespace
