// A section handle of the store: every access names its section itself, so a
// change of the current section between two accesses (a tick run inside a
// modal box) cannot send the second one elsewhere; the section it used stays
// the current one, as an assignment would leave it. And the settings table
// read and written through it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/settings.h"
#include "store/store_section.h"
#include "support/data_file_test.h"

namespace {

using StoreSectionTest = DataFileTest;

TEST_F(StoreSectionTest, EachAccessNamesItsSectionAndLeavesItCurrent) {
    StoreSection options = store.In("options");
    ASSERT_TRUE(options.WriteInt("Refresh", 7));
    store.CurrentSection = "Window"; // as a nested refresh would leave it
    ASSERT_TRUE(options.WriteBool("autouser", true));
    EXPECT_EQ(store.CurrentSection, "options");

    store.CurrentSection = "Window";
    EXPECT_EQ(options.ReadInt("refresh", 0), 7) << "names match ignoring case";
    store.CurrentSection = "Window";
    EXPECT_TRUE(options.ReadBool("autouser", false));
    store.CurrentSection = "Window";
    ASSERT_TRUE(options.WriteString("lanip", "10.0.0.2"));
    std::vector<std::string> keys;
    store.CurrentSection = "Window";
    options.ReadSectionKeys(keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"Refresh", "autouser", "lanip"}));
    EXPECT_TRUE(Keys("Window").empty());

    store.TodayKey = "05.03.2024";
    store.CurrentSection = "Window";
    store.In("Dats A").IncrementToday();
    EXPECT_EQ(ReadInt("Dats A", "05.03.2024"), 1);
}

} // namespace

namespace {

// The settings table's handle: a missing option reads as its default, a
// stored one as stored (never clamped: the control clamps), and each write
// is the one a raw section write makes.
using SettingsTest = DataFileTest;

TEST_F(SettingsTest, ReadsDefaultsAndStoredValuesAndWritesUnderTheKey) {
    Settings config(store.In("options"));
    EXPECT_EQ(config.Read(setting::kRefresh), 5);
    EXPECT_TRUE(config.Read(setting::kDetectWinUser));
    EXPECT_EQ(config.Read(setting::kLanIp), "нет");
    EXPECT_EQ(config.Text(setting::kAlarmMin, "unset"), "unset");

    Write("options", "refresh", "99");
    Write("options", "autorun гость", "1");
    EXPECT_EQ(config.Read(setting::kRefresh), 99);
    EXPECT_TRUE(config.Read(setting::kAutorun, "гость"));
    EXPECT_FALSE(config.Read(setting::kAutorun, "иван"));

    ASSERT_TRUE(config.Write(setting::kAlarmMin, 7));
    ASSERT_TRUE(config.Write(setting::kAutoUser, true));
    ASSERT_TRUE(config.Write(setting::kPlayFile, "/a/звонок.wav"));
    ASSERT_TRUE(config.Write(setting::kAutorun, "иван", true));
    EXPECT_EQ(Read("options", "alarmmin"), "7");
    EXPECT_EQ(Read("options", "autouser"), "1");
    EXPECT_EQ(Read("options", "playfile"), "/a/звонок.wav");
    EXPECT_EQ(Read("options", "autorun иван"), "1");
}

TEST(SettingsTable, EveryNumberDefaultLiesInItsRange) {
    for (const IntSetting& s :
         {setting::kAlpha, setting::kRefresh, setting::kTabIndex, setting::kTextIcon,
          setting::kBgIcon, setting::kTextLb, setting::kBgLb, setting::kChartUserProcInet,
          setting::kChartTraficIn, setting::kChartTraficOut, setting::kIcon, setting::kWhoOnline,
          setting::kAlarmMin, setting::kOpovehenie, setting::kOpovehenieTraffic, setting::kQuota,
          setting::kQuotaDay}) {
        EXPECT_LE(s.Min, s.Default) << s.Key;
        EXPECT_LE(s.Default, s.Max) << s.Key;
    }
}

} // namespace
