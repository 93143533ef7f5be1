// The interface table and the local addresses on the real Windows calls.
// Under Wine the table is compared with the Linux links it reports (Wine
// shows Linux's / as drive Z:); on Windows those comparisons are skipped.
#include "platform/windows/local_addresses.h"
#include "platform/windows/windows_platform.h"

#include <winsock2.h>

#include <ws2tcpip.h>

#include <windows.h>

#include <iphlpapi.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace {

// Checks the platform's interface table and address list against a second source for the same
// facts: the link files under this folder, the system's adapter call, or a fixed list of cases.
// Counters keep moving while a test runs, so they are held between two outside readings or
// compared as growth over a known amount of traffic, not for equality. The helpers return plain
// values, and most report failure as an empty or zero result that the calling test then asserts
// on.
const std::filesystem::path kLinuxLinks = "Z:\\sys\\class\\net";

struct LinuxLink {
    std::string Address; ///< "AA-BB-..." as the program writes it
    // 64 bits wide, so a count that has outgrown the table's 32 bits can be recognised.
    std::uint64_t Received = 0;
    std::uint64_t Sent = 0;
};

// A missing file and one that does not start with a number both end in nullopt, since extraction
// fails either way.
std::optional<std::uint64_t> ReadNumber(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::uint64_t value = 0;
    if (!(in >> value))
        return std::nullopt;
    return value;
}

// Keys are the link folders' names, the same text the table gives as a row's Description. If the
// folder cannot be opened the loop does not run and the map is empty.
std::map<std::string, LinuxLink> ReadLinuxLinks() {
    std::map<std::string, LinuxLink> links;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kLinuxLinks, error)) {
        LinuxLink link;
        std::ifstream in(entry.path() / "address");
        std::getline(in, link.Address);
        // Brings the link file's form to the program's: "0a:1b:2c" becomes "0A-1B-2C".
        std::replace(link.Address.begin(), link.Address.end(), ':', '-');
        std::transform(link.Address.begin(), link.Address.end(), link.Address.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        link.Received = ReadNumber(entry.path() / "statistics" / "rx_bytes").value_or(0);
        link.Sent = ReadNumber(entry.path() / "statistics" / "tx_bytes").value_or(0);
        links[entry.path().filename().string()] = link;
    }
    return links;
}

std::string AddressText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Two hex digits and the terminating zero need three characters.
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += (text.empty() ? "" : "-") + std::string(pair);
    }
    // Linux gives the loopback link six zero bytes as its address, while the table's row has none;
    // this text makes the two compare equal.
    return text.empty() ? "00-00-00-00-00-00" : text;
}

// The result points into `rows` and is valid only until that vector is filled again.
const InterfaceRow* RowNamed(const std::vector<InterfaceRow>& rows, const std::string& name) {
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const InterfaceRow& r) { return r.Description == name; });
    return it == rows.end() ? nullptr : &*it;
}

TEST(WindowsInterfaceTable, RowsCarryTheLinksAddressesAndCounters) {
    if (!std::filesystem::exists(kLinuxLinks))
        GTEST_SKIP() << "compares with the Linux links that Wine reports; not under Wine";
    WindowsPlatform platform;
    // The table is loaded between two readings of the links, so each of its counters must lie
    // between the earlier and the later value.
    const auto before = ReadLinuxLinks();
    std::vector<InterfaceRow> rows;
    ASSERT_EQ(platform.LoadInterfaceTable(rows), IfTableResult::Success);
    const auto after = ReadLinuxLinks();
    ASSERT_FALSE(before.empty());

    for (const auto& [name, link] : before) {
        SCOPED_TRACE(name);
        const InterfaceRow* row = RowNamed(rows, name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(AddressText(row->PhysAddr), link.Address);
        // The table's counters are 32 bits wide; compare while they fit.
        const LinuxLink& later = after.at(name);
        // Counters only grow, so if the later reading fits in 32 bits the earlier one does too. At
        // 4294967296 the shift gives 1 and the comparison is left out.
        if (later.Received >> 32 == 0 && later.Sent >> 32 == 0) {
            EXPECT_GE(row->InOctets, link.Received);
            EXPECT_LE(row->InOctets, later.Received);
            EXPECT_GE(row->OutOctets, link.Sent);
            EXPECT_LE(row->OutOctets, later.Sent);
        }
    }
}

/// Sends `bytes` in datagrams from one loopback socket to another.
std::size_t SendOverLoopback(std::size_t bytes) {
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return 0;
    SOCKET receiver = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    SOCKET sender = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    std::size_t sent = 0;
    // Port 0 lets the system choose a free port; getsockname then writes it into `address`, which
    // serves as the destination below.
    if (bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        const std::string chunk(1024, 'x');
        char buffer[2048];
        // Each datagram is received before the next is sent, so the receive buffer cannot fill up
        // and drop any. For 65536 bytes the loop runs 64 times.
        while (sent < bytes && sendto(sender, chunk.data(), static_cast<int>(chunk.size()), 0,
                                      reinterpret_cast<sockaddr*>(&address), sizeof address) > 0) {
            sent += chunk.size();
            recv(receiver, buffer, sizeof buffer, 0);
        }
    }
    closesocket(sender);
    closesocket(receiver);
    WSACleanup();
    return sent;
}

// The counters are read anew at every call, not kept from an earlier table.
TEST(WindowsInterfaceTable, LoopbackTrafficShowsInTheNextTable) {
    if (!std::filesystem::exists(kLinuxLinks / "lo"))
        GTEST_SKIP() << "Windows' loopback interface keeps no counters; this runs under Wine";
    WindowsPlatform platform;
    std::vector<InterfaceRow> rows;
    ASSERT_EQ(platform.LoadInterfaceTable(rows), IfTableResult::Success);
    ASSERT_NE(RowNamed(rows, "lo"), nullptr);
    // A copy, not a pointer, because the second load refills the same vector.
    const InterfaceRow first = *RowNamed(rows, "lo");
    // The margin of 1048576 bytes is sixteen times what the test sends, which leaves room for
    // headers and other loopback traffic.
    if ((first.InOctets + (1 << 20)) >> 32)
        GTEST_SKIP() << "the loopback counter is about to wrap at 32 bits";

    const std::size_t sent = SendOverLoopback(64 * 1024);
    ASSERT_EQ(sent, 64u * 1024);
    ASSERT_EQ(platform.LoadInterfaceTable(rows), IfTableResult::Success);
    const InterfaceRow* second = RowNamed(rows, "lo");
    ASSERT_NE(second, nullptr);
    // At least, not exactly: `sent` counts payload alone, and other programs may use the loopback
    // link meanwhile.
    EXPECT_GE(second->InOctets - first.InOctets, sent);
    EXPECT_GE(second->OutOctets - first.OutOctets, sent);
    EXPECT_TRUE(second->PhysAddr.empty());
}

/// The host's IPv4 unicast addresses on adapters that are up, loopback left
/// out, by the adapter call (not the resolver the platform uses).
std::set<std::string> AdapterAddresses() {
    ULONG size = 64 * 1024;
    std::vector<unsigned char> buffer(size);
    // The adapters form a linked list inside `buffer`, so its pointers must not outlive the
    // vector.
    auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    std::set<std::string> found;
    if (GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST, nullptr,
                             adapters, &size) != NO_ERROR)
        return found;
    for (auto* adapter = adapters; adapter; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp)
            continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            // Only AF_INET was asked for, so every address here is a sockaddr_in.
            auto* ip = reinterpret_cast<sockaddr_in*>(unicast->Address.lpSockaddr);
            // inet_ntoa reuses its buffer, so the text is copied before the next call overwrites
            // it.
            std::string text = inet_ntoa(ip->sin_addr);
            if (!text.starts_with("127."))
                found.insert(text);
        }
    }
    return found;
}

TEST(WindowsLocalAddresses, AreTheHostsOwnAddressesWithoutLoopback) {
    WindowsPlatform platform;
    const std::vector<std::string> addresses = platform.LocalAddresses();
    ASSERT_FALSE(addresses.empty());
    std::set<std::string> expected = AdapterAddresses();
    // A host with no other address up is expected to report loopback alone, as the platform's list
    // is not to be empty.
    if (expected.empty())
        expected.insert("127.0.0.1");
    // Compared as sets, since the two sources may list addresses in different orders or repeat
    // one.
    EXPECT_EQ(std::set<std::string>(addresses.begin(), addresses.end()), expected);
}

TEST(WindowsLocalAddresses, LoopbackRangeIsLeftOutAndAnEmptyListIsLoopbackAlone) {
    using List = std::vector<std::string>;
    const struct {
        List resolved;
        List expected;
    } cases[] = {
        {{}, {"127.0.0.1"}},
        {{"127.0.0.1"}, {"127.0.0.1"}},
        {{"127.0.1.1"}, {"127.0.0.1"}},
        {{"127.0.1.1", "10.0.0.5"}, {"10.0.0.5"}},
        {{"192.168.1.9", "10.0.0.5"}, {"192.168.1.9", "10.0.0.5"}},
        {{"128.0.0.1"}, {"128.0.0.1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_windows::WithoutLoopback(c.resolved), c.expected)
            << testing::PrintToString(c.resolved);
}

} // namespace
