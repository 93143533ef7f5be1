// Showing a month's last fill again: the store's section versions it rests
// on, and a kept month that still follows every write and outside edit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "charts/month_fill.h"
#include "store/profile_store.h"

namespace fs = std::filesystem;

namespace {

class ChartsMemo : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("taviro_unit_charts_memo_" + std::to_string(rd()));
        fs::create_directories(dir_);
        path_ = (dir_ / "taviro.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // An edit made by someone else: the file rewritten in place.
    void EditOutside(const std::string& text) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path dir_;
    std::string path_;
};

// What a chart shows of one fill: bars, sum, record, minimum and bad keys.
struct Shown {
    MonthFillMemo Memo;
    std::vector<std::string> Keys;
    MonthSeries Series;

    std::string Fill(ProfileStore& store, const std::string& section, int month = 3,
                     std::uint32_t colour = 255) {
        MonthStats stats;
        std::string bad;
        const std::int64_t sum =
            FillMonthSeriesCached(Memo, store, Keys, Series, section, month, 2024, colour, &stats,
                                  [&bad](const std::string& k) { bad += " bad:" + k; });
        std::string out;
        for (const MonthBar& b : Series.Bars())
            out += b.Label + '=' + std::to_string(static_cast<long long>(b.Value)) + '#' +
                   std::to_string(b.Colour) + ' ';
        return out + "sum=" + std::to_string(sum) + " record=" + std::to_string(stats.Record) +
               " min=" + std::to_string(stats.ShownMinimum()) + bad;
    }
};

} // namespace

TEST_F(ChartsMemo, SectionVersionChangesExactlyWhenTheSectionDoes) {
    EditOutside("[Dats guest]\n01.03.2024=30\n[other]\nk=1\n");
    ProfileStore store(path_);
    const std::uint64_t start = store.SectionVersion("Dats guest");
    ASSERT_NE(start, 0u);

    // Writes elsewhere, and writes that change nothing, keep the number.
    store.CurrentSection = "other";
    ASSERT_TRUE(store.WriteInt("k", 2));
    store.CurrentSection = "Dats guest";
    ASSERT_TRUE(store.WriteInt("01.03.2024", 30));
    EXPECT_TRUE(store.DeleteKey("Dats guest", "absent"));
    EXPECT_EQ(store.SectionVersion("DATS GUEST"), start);

    // Every change of its keys or values, in place or not, gives a new one.
    std::uint64_t last = start;
    const auto changed = [&] {
        const std::uint64_t now = store.SectionVersion("Dats guest");
        const bool differs = now != last && now != 0;
        last = now;
        return differs;
    };
    store.TodayKey = "01.03.2024";
    store.IncrementToday();
    EXPECT_TRUE(changed()) << "in place";
    ASSERT_TRUE(store.WriteInt("02.03.2024", 5));
    EXPECT_TRUE(changed()) << "new key";
    ASSERT_TRUE(store.DeleteKey("Dats guest", "02.03.2024"));
    EXPECT_TRUE(changed()) << "removed key";
    EditOutside("[Dats guest]\n01.03.2024=310\n");
    EXPECT_TRUE(changed()) << "outside edit";
    ASSERT_TRUE(store.EraseSection("Dats guest"));
    EXPECT_TRUE(changed()) << "erased";

    // A name the file cannot hold has no version to rely on.
    EXPECT_EQ(store.SectionVersion("Dats [guest]"), 0u);
}

TEST_F(ChartsMemo, KeptMonthFollowsWritesAndOutsideEdits) {
    EditOutside("[Dats guest]\n01.03.2024=30\nnot-a-day=1\n01.04.2024=7\n"
                "[Dats other]\n01.03.2024=5\n");
    ProfileStore store(path_);
    Shown chart;
    const std::string first = "1=30#255 sum=30 record=30 min=30 bad:not-a-day";
    EXPECT_EQ(chart.Fill(store, "Dats guest"), first);
    EXPECT_FALSE(chart.Keys.empty());
    // Nothing changed: the same month again, bad keys named again, no listing.
    EXPECT_EQ(chart.Fill(store, "Dats guest"), first);
    EXPECT_TRUE(chart.Keys.empty());
    EXPECT_EQ(store.CurrentSection, "Dats guest");

    // The minute tick's write.
    store.CurrentSection = "Dats guest";
    store.TodayKey = "02.03.2024";
    store.IncrementToday();
    EXPECT_EQ(chart.Fill(store, "Dats guest"),
              "1=30#255 2=1#255 sum=31 record=30 min=1 bad:not-a-day");
    store.IncrementToday();
    EXPECT_EQ(chart.Fill(store, "Dats guest"),
              "1=30#255 2=2#255 sum=32 record=30 min=2 bad:not-a-day");

    // Another file's content, written by someone else.
    EditOutside("[Dats guest]\n01.03.2024=45\n03.03.2024=12\n[Dats other]\n01.03.2024=5\n");
    EXPECT_EQ(chart.Fill(store, "Dats guest"), "1=45#255 3=12#255 sum=57 record=45 min=12");

    // Section, month and colour are each part of what was kept.
    EXPECT_EQ(chart.Fill(store, "Dats other"), "1=5#255 sum=5 record=5 min=5");
    EXPECT_EQ(chart.Fill(store, "Dats other", 4), "sum=0 record=0 min=0");
    EXPECT_EQ(chart.Fill(store, "Dats other", 3, 0xFF00), "1=5#65280 sum=5 record=5 min=5");

    // The file gone: the month is empty, not the one kept.
    fs::remove(path_);
    EXPECT_EQ(chart.Fill(store, "Dats other", 3, 0xFF00), "sum=0 record=0 min=0");
}
