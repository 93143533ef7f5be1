// The interface table's address texts, the interface page and the two
// address rules.
#include <gtest/gtest.h>

#include "network/interface_page.h"
#include "network/interface_table.h"
#include "network/online.h"
#include "platform/fake/fake_platform.h"
#include "unit_network_fixture.h"

// Checks how rows of the interface table become text and how a stored link is found among them
// again. A link's identity is its address text or, without an address, its cleaned name; the
// interface page lists these identities and looks up the saved Lan and Modem choices, and
// FindLinkRow picks the row that stands for one identity. The last tests cover the online rule and
// the list of local addresses. Rows are made in memory, so no real interface is read.
TEST(FormatPhysAddress, HexPairsUpperCaseJoinedByDashes) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // No bytes give six zero pairs, the same text as an address of six zero bytes; ten bytes are
    // cut to the first eight.
    const Case cases[] = {
        {{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "00-1A-2B-3C-4D-5E"},
        {{}, "00-00-00-00-00-00"},
        {{0xFF}, "FF"},
        {{0xab, 0xcd, 0xef, 0x01}, "AB-CD-EF-01"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "01-02-03-04-05-06-07-08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPhysAddress(c.bytes), c.text);
}

TEST(RowDescription, CutAtZeroByteAndTrailingBlanksAndControls) {
    InterfaceRow row;
    // The length is given because the literal holds a zero byte, where the plain constructor would
    // stop: 8 characters, the zero and 7 more make 16.
    row.Description = std::string("eth0 \t\r\n\0garbage", 16);
    EXPECT_EQ(RowDescription(row), "eth0");
    // Only trailing blanks go; leading and inner ones are part of the name.
    row.Description = " wl an  ";
    EXPECT_EQ(RowDescription(row), " wl an");
    // Longer descriptions are cut to 256 characters.
    row.Description = std::string(300, 'x');
    EXPECT_EQ(RowDescription(row).size(), 256u);
}

TEST(InterfacePage, SavedNoneSelectsItemZeroAndLeavesLabelsEmpty) {
    const std::vector<InterfaceRow> rows{NetRow(1, 5000, 6000)};
    InterfacePage page = BuildInterfacePage(IfTableResult::Success, rows, "нет", "нет");
    EXPECT_EQ(page.Items, (std::vector<std::string>{"нет", NetAddr(1)}));
    for (const InterfaceColumn* col : {&page.Lan, &page.Modem}) {
        // 0 is the "нет" item, chosen on purpose; -1, in the tests below, means the saved link was
        // not found.
        EXPECT_EQ(col->Selected, 0);
        EXPECT_EQ(col->Description, "");
        EXPECT_EQ(col->Speed, "0");
        EXPECT_EQ(col->InOctets, "0");
        EXPECT_EQ(col->OutOctets, "0");
    }
}

// A link is known by its address text, or by its interface name when it has
// no address (dial-up, tunnels); loopback and nameless rows are never listed.
TEST(LinkIdentity, AddressOrInterfaceNameOfLinksWithoutOne) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> addr;
        std::string name;
        bool loopback;
        std::string identity;
    };
    // An address of zero bytes counts as none, so the name takes over. A name equal to the "нет"
    // item or to the empty address text gives no identity, since it would read as no link at all.
    const Case cases[] = {
        {"ethernet", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "eth0", false, "00-1A-2B-3C-4D-5E"},
        {"address wins over name", {0xAB}, "ppp0", false, "AB"},
        {"dial-up", {}, "ppp0", false, "ppp0"},
        {"tunnel with trailing blanks", {}, "tun0 \t", false, "tun0"},
        {"all-zero address", {0, 0, 0, 0, 0, 0}, "dummy0", false, "dummy0"},
        {"loopback", {}, "lo", true, ""},
        {"nameless", {}, "", false, ""},
        {"name that reads as none", {}, "нет", false, ""},
        {"name that reads as no address", {}, "00-00-00-00-00-00", false, ""},
    };
    for (const auto& c : cases) {
        InterfaceRow row;
        row.PhysAddr = c.addr;
        row.Description = c.name;
        row.Loopback = c.loopback;
        EXPECT_EQ(LinkIdentity(row), c.identity) << c.what;
    }
}

namespace {
// Leaves the address empty, so the row can be known only by its name.
InterfaceRow NamedRow(const std::string& name, std::uint64_t in, std::uint64_t out,
                      bool loopback = false) {
    InterfaceRow row;
    row.Description = name;
    row.Loopback = loopback;
    row.InOctets = in;
    row.OutOctets = out;
    return row;
}
} // namespace

TEST(InterfacePage, ListsAddressLessLinksByNameAndFindsThemAgain) {
    // Zero address and no name: like the default row at the end of the list, it has no identity
    // and must not be listed.
    InterfaceRow zeros = NamedRow("", 0, 0);
    zeros.PhysAddr = {0, 0, 0, 0, 0, 0};
    const std::vector<InterfaceRow> rows{NamedRow("lo", 9, 9, true), NetRow(7, 1, 2),
                                         NamedRow("ppp0", 5000, 6000), zeros, InterfaceRow{}};
    InterfacePage page = BuildInterfacePage(IfTableResult::Success, rows, NetAddr(7), "ppp0");
    // Of five rows two are listed, in table order after the "нет" item, so the indexes 1 and 2
    // below refer to this list and not to the rows.
    EXPECT_EQ(page.Items, (std::vector<std::string>{"нет", NetAddr(7), "ppp0"}));
    EXPECT_EQ(page.Lan.Selected, 1);
    EXPECT_EQ(page.Modem.Selected, 2);
    EXPECT_EQ(page.Modem.Description, "ppp0");
    EXPECT_EQ(page.Modem.InOctets, "5000");
    EXPECT_EQ(page.Modem.OutOctets, "6000");

    // The dial-up gone, its stored name selects nothing until it is back.
    const std::vector<InterfaceRow> without{rows[0], rows[1]};
    page = BuildInterfacePage(IfTableResult::Success, without, NetAddr(7), "ppp0");
    EXPECT_EQ(page.Items, (std::vector<std::string>{"нет", NetAddr(7)}));
    EXPECT_EQ(page.Modem.Selected, -1);
    EXPECT_EQ(page.Modem.InOctets, "0");
}

TEST(InterfacePage, EachColumnShowsItsChosenRowAndTheLaterDuplicateWins) {
    // 64-bit counters are shown whole, as unsigned decimals.
    const std::vector<InterfaceRow> rows{NetRow(1, 10, 20, 1000, "br0"),
                                         NetRow(2, 6000000000ull, 7, 56000, "ppp0 "),
                                         NetRow(1, 30, 40, 2000, "eth0")};
    InterfacePage page = BuildInterfacePage(IfTableResult::Success, rows, NetAddr(1), NetAddr(2));
    // Duplicates are not merged: "нет" and three rows make 4 items. The first and third row share
    // an address, and the third, item 3, is selected.
    EXPECT_EQ(page.Items.size(), 4u);
    EXPECT_EQ(page.Lan.Selected, 3);
    EXPECT_EQ(page.Lan.Description, "eth0");
    EXPECT_EQ(page.Lan.Speed, "2000");
    EXPECT_EQ(page.Lan.InOctets, "30");
    EXPECT_EQ(page.Lan.OutOctets, "40");
    EXPECT_EQ(page.Modem.Selected, 2);
    EXPECT_EQ(page.Modem.Description, "ppp0");
    EXPECT_EQ(page.Modem.Speed, "56000");
    // Larger than 32 bits can hold, so a narrowing anywhere on the way would show here.
    EXPECT_EQ(page.Modem.InOctets, "6000000000");
}

TEST(InterfacePage, AbsentSavedInterfaceOrUnreadableTableLeavesNoSelection) {
    const std::vector<InterfaceRow> rows{NetRow(1, 10, 20)};
    // An empty saved name selects nothing (-1), unlike a saved "нет", which selects item 0.
    InterfacePage absent = BuildInterfacePage(IfTableResult::Success, rows, NetAddr(9), "");
    EXPECT_EQ(absent.Lan.Selected, -1);
    EXPECT_EQ(absent.Lan.InOctets, "0");
    EXPECT_EQ(absent.Modem.Selected, -1);
    for (IfTableResult r : {IfTableResult::TableError, IfTableResult::NoLibrary}) {
        // The rows do contain the saved address; the failed result alone must keep them off the
        // page.
        InterfacePage page = BuildInterfacePage(r, rows, NetAddr(1), NetAddr(1));
        EXPECT_EQ(page.Items, std::vector<std::string>{"нет"});
        EXPECT_EQ(page.Lan.Selected, -1);
        EXPECT_EQ(page.Modem.Selected, -1);
    }
}

TEST(FindLinkRow, LastRowWithTheIdentityStandsForTheLink) {
    const std::vector<InterfaceRow> rows{NetRow(1, 1, 1), NamedRow("ppp0", 4, 4), NetRow(2, 2, 2),
                                         NetRow(1, 3, 3), NamedRow("lo", 5, 5, true)};
    ASSERT_NE(FindLinkRow(rows, NetAddr(1)), nullptr);
    // Rows 0 and 3 share the address and the later one, with 3 octets, is returned, the same
    // choice the interface page makes.
    EXPECT_EQ(FindLinkRow(rows, NetAddr(1))->InOctets, 3u);
    ASSERT_NE(FindLinkRow(rows, "ppp0"), nullptr);
    EXPECT_EQ(FindLinkRow(rows, "ppp0")->InOctets, 4u);
    for (const char* nothing : {"нет", "", "lo", "ppp1", "00-00-00-00-00-00"})
        EXPECT_EQ(FindLinkRow(rows, nothing), nullptr) << nothing;
    // A row without address formats to this very text, yet it must not be found by it.
    EXPECT_EQ(FindLinkRow({InterfaceRow{}}, kNoPhysAddress), nullptr);
}

TEST(IsOnline, NeedsAModemAndAnAddressOtherThanLanAndLoopback) {
    struct Case {
        std::vector<std::string> addresses;
        const char* lanIp;
        const char* modem;
        bool online;
    };
    // Kept in a named string because the table holds only its c_str() pointer, which would dangle
    // if taken from a temporary.
    const std::string modem = NetAddr(2);
    const Case cases[] = {
        {{"127.0.0.1"}, "нет", modem.c_str(), false},
        {{"192.168.0.5"}, "192.168.0.5", modem.c_str(), false},
        {{"192.168.0.5", "10.64.1.9"}, "192.168.0.5", modem.c_str(), true},
        {{"10.64.1.9", "192.168.0.5"}, "192.168.0.5", modem.c_str(), true},
        {{"192.168.0.5", "10.64.1.9"}, "192.168.0.5", "нет", false},
        {{"192.168.0.5", "10.64.1.9"}, "192.168.0.5", "", false},
        {{"192.168.0.5"}, "нет", modem.c_str(), true},
        {{"192.168.0.5"}, "", modem.c_str(), true},
        {{"192.168.0.5"}, " 192.168.0.5", modem.c_str(), true},
        {{}, "нет", modem.c_str(), false},
        {{"127.0.0.1", "127.0.0.1"}, "", modem.c_str(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOnline(c.addresses, c.lanIp, c.modem), c.online)
            << c.addresses.size() << " addresses, lan '" << c.lanIp << "', modem '" << c.modem
            << "'";
}

TEST(ListLocalAddresses, KeepsThePlatformOrderAndNeverComesBackEmpty) {
    FakePlatform platform;
    platform.Addresses = {"10.0.0.2", "192.168.1.4", "10.0.0.2"};
    EXPECT_EQ(ListLocalAddresses(platform), platform.Addresses);
    platform.Addresses.clear();
    const auto none = ListLocalAddresses(platform);
    EXPECT_EQ(none, std::vector<std::string>{"127.0.0.1"});
    EXPECT_FALSE(HasNetworkAddress(none.front()));
    EXPECT_TRUE(HasNetworkAddress("127.0.1.1"));
}
