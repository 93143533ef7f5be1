// A section handle of the store: every access names its section itself, so a
// change of the current section between two accesses (a tick run inside a
// modal box) cannot send the second one elsewhere; the section it used stays
// the current one, as an assignment would leave it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
