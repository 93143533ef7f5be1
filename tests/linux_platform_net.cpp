// The interface table and the local addresses of the Linux platform layer:
// on a made-up /sys/class/net tree, and on real links inside a network
// namespace that the test creates and deletes itself. The namespace half
// runs this binary again under "ip netns exec", which shows that
// namespace's links in /sys/class/net; TAVIRO_NETNS_CHILD selects it.
#include "network/interface_page.h"
#include "network/interface_table.h"
#include "network/traffic_accounting.h"
#include "network/traffic_state.h"
#include "platform/linux/interfaces.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/network_watch.h"
#include "store/profile_store.h"
#include "store/store_section.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/if_packet.h>
#include <linux/if_tun.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildVariable = "TAVIRO_NETNS_CHILD";

using Bytes = std::vector<std::uint8_t>;

const InterfaceRow* Find(const std::vector<InterfaceRow>& rows, const std::string& name) {
    for (const auto& row : rows)
        if (row.Description == name)
            return &row;
    return nullptr;
}

} // namespace

TEST(LinuxInterfaces, LinkAddressText) {
    const struct {
        const char* text;
        std::optional<Bytes> bytes;
    } cases[] = {
        {"52:54:00:ab:CD:ef", Bytes{0x52, 0x54, 0x00, 0xab, 0xcd, 0xef}},
        {"00:00:00:00:00:00", Bytes(6, 0)},
        {"ff", Bytes{0xff}},
        {"0.0.0.0", std::nullopt}, // tunnels
        {"", std::nullopt},
        {"52:54:", std::nullopt},
        {"5:54", std::nullopt},
        {"52-54", std::nullopt},
        {"zz:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_linux::ParseLinkAddress(c.text), c.bytes) << c.text;
}

TEST(LinuxInterfaces, TableFromSysfsInIndexOrder) {
    TempFolder sys;
    struct Link {
        std::string name, index, type, addrLen, address;
        std::optional<std::string> speed;
        std::string rx, tx;
    };
    // Names sort otherwise than indexes; values as the kernel writes them.
    const Link links[] = {
        {"zz0", "4", "1", "6", "52:54:00:12:34:56\n", "1000\n", "5000000000\n", "7\n"},
        {"lo", "1", "772", "6", "00:00:00:00:00:00\n", std::nullopt, "100\n", "100\n"},
        {"wg0", "3", "65534", "0", "\n", "-1\n", "0\n", "0\n"},
        {"a-tun", "10", "768", "4", "0.0.0.0\n", "10\n", "1\n", "2\n"},
    };
    for (const auto& l : links) {
        fs::path dir = sys.path / l.name;
        WriteFile(dir / "ifindex", l.index + "\n");
        WriteFile(dir / "type", l.type + "\n");
        WriteFile(dir / "addr_len", l.addrLen + "\n");
        WriteFile(dir / "address", l.address);
        if (l.speed)
            WriteFile(dir / "speed", *l.speed);
        WriteFile(dir / "statistics/rx_bytes", l.rx);
        WriteFile(dir / "statistics/tx_bytes", l.tx);
    }
    WriteFile(sys.path / "bonding_masters", "\n");

    std::vector<InterfaceRow> rows;
    ASSERT_EQ(platform_linux::ReadInterfaceTable(sys.path.string(), rows), IfTableResult::Success);
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* name;
        Bytes addr;
        std::uint64_t speed, in, out;
    } want[] = {
        {"lo", {}, 0, 100, 100},
        {"wg0", {}, 0, 0, 0},
        {"zz0", {0x52, 0x54, 0x00, 0x12, 0x34, 0x56}, 1000000000, 5000000000, 7},
        {"a-tun", {}, 10000000, 1, 2},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Description, want[i].name);
        EXPECT_EQ(rows[i].PhysAddr, want[i].addr) << want[i].name;
        EXPECT_EQ(rows[i].Speed, want[i].speed) << want[i].name;
        EXPECT_EQ(rows[i].InOctets, want[i].in) << want[i].name;
        EXPECT_EQ(rows[i].OutOctets, want[i].out) << want[i].name;
    }

    rows.resize(3);
    EXPECT_EQ(platform_linux::ReadInterfaceTable((sys.path / "none").string(), rows),
              IfTableResult::NoLibrary);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(platform_linux::ReadInterfaceTable((sys.path / "bonding_masters").string(), rows),
              IfTableResult::TableError);
}

// After a full read the reader keeps each link's name, index, type, address
// and speed with its counter files open; while the change generation stays,
// only the two counters are read, and they are read fresh.
TEST(LinuxInterfaces, KeptPartIsReadAgainOnlyAfterAChange) {
    TempFolder sys;
    auto link = [&](const std::string& name, const char* index, const char* type,
                    const char* address) {
        fs::path dir = sys.path / name;
        WriteFile(dir / "ifindex", std::string(index) + "\n");
        WriteFile(dir / "type", std::string(type) + "\n");
        WriteFile(dir / "addr_len", "6\n");
        WriteFile(dir / "address", address);
        WriteFile(dir / "speed", "100\n");
        WriteFile(dir / "statistics/rx_bytes", "100\n");
        WriteFile(dir / "statistics/tx_bytes", "200\n");
    };
    link("eth0", "2", "1", "52:54:00:00:00:01\n");
    link("lo", "1", "772", "00:00:00:00:00:00\n");
    std::uint64_t generation = 7;
    platform_linux::InterfaceTableReader reader(sys.path.string(), [&] { return generation; });
    std::vector<InterfaceRow> rows;
    auto eth0 = [&] {
        EXPECT_EQ(reader.Read(rows), IfTableResult::Success);
        const InterfaceRow* row = Find(rows, "eth0");
        return row ? *row : InterfaceRow{};
    };
    EXPECT_EQ(eth0().PhysAddr, (Bytes{0x52, 0x54, 0x00, 0x00, 0x00, 0x01}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Description, "lo");

    // Counters move; the address file is rewritten with no change reported.
    WriteFile(sys.path / "eth0/statistics/rx_bytes", "150\n");
    WriteFile(sys.path / "eth0/statistics/tx_bytes", "4294967396\n");
    WriteFile(sys.path / "eth0/address", "52:54:00:00:00:02\n");
    WriteFile(sys.path / "eth0/speed", "1000\n");
    InterfaceRow row = eth0();
    EXPECT_EQ(row.InOctets, 150u);
    EXPECT_EQ(row.OutOctets, 4294967396u);
    EXPECT_EQ(row.PhysAddr, (Bytes{0x52, 0x54, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(row.Speed, 100000000u);
    EXPECT_EQ(reader.FullReads(), 1);

    // A reported change: everything is read again, a new link among them.
    ++generation;
    link("eth1", "3", "1", "52:54:00:00:00:03\n");
    row = eth0();
    EXPECT_EQ(row.PhysAddr, (Bytes{0x52, 0x54, 0x00, 0x00, 0x00, 0x02}));
    EXPECT_EQ(row.Speed, 1000000000u);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(reader.FullReads(), 2);

    // A counter that no longer reads, as a removed link's does: read whole
    // at once, without waiting for the report.
    WriteFile(sys.path / "eth0/statistics/rx_bytes", "");
    fs::remove_all(sys.path / "eth1");
    row = eth0();
    EXPECT_EQ(row.InOctets, 0u);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(reader.FullReads(), 3);
}

namespace {

// Runs a program without a shell; its exit status, -1 when it did not run.
int RunProgram(std::vector<std::string> args, const char* const* env = environ,
               bool quiet = false) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    int rc =
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), const_cast<char* const*>(env));
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A network namespace of this test's own, deleted again in every case.
struct Namespace {
    std::string name = "taviro-t-" + std::to_string(getpid());
    bool made = false;
    Namespace() { made = RunProgram({"ip", "netns", "add", name}, environ, true) == 0; }
    ~Namespace() {
        if (made)
            RunProgram({"ip", "netns", "del", name});
    }
    bool Ip(std::vector<std::string> args) const {
        args.insert(args.begin(), {"ip", "-n", name});
        return RunProgram(args) == 0;
    }
    /// Runs the tests of this binary that match `filter` inside the
    /// namespace, marked as the namespace half; their exit status.
    int RunTests(const std::string& filter) const {
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(kChildVariable) + "=1");
        std::vector<const char*> envp;
        for (const auto& e : env)
            envp.push_back(e.c_str());
        envp.push_back(nullptr);
        return RunProgram({"ip", "netns", "exec", name, self, "--gtest_filter=" + filter},
                          envp.data());
    }
};

// Why a test of links in a namespace of its own cannot start here (before
// the namespace is made), or null when it can.
const char* WhyNoOwnNamespace(bool withTun) {
    if (std::getenv(kChildVariable))
        return "the namespace half is running";
    if (geteuid() != 0)
        return "needs root for a network namespace";
    if (withTun && access("/dev/net/tun", R_OK | W_OK) != 0)
        return "no /dev/net/tun here";
    return nullptr;
}

} // namespace

TEST(LinuxInterfaces, RealLinksInOwnNamespace) {
    if (const char* why = WhyNoOwnNamespace(/*withTun=*/false))
        GTEST_SKIP() << why;
    Namespace ns;
    if (!ns.made)
        GTEST_SKIP() << "ip netns is not permitted here";

    // va/vb carry the frames; vc is a link that is down, so its address
    // must not be listed. The addresses are documentation ranges, and all
    // traffic stays between the ends of the pair inside the namespace.
    ASSERT_TRUE(ns.Ip({"link", "add", "va", "type", "veth", "peer", "name", "vb"}));
    ASSERT_TRUE(ns.Ip({"link", "add", "vc", "type", "veth", "peer", "name", "vd"}));
    ASSERT_TRUE(ns.Ip({"addr", "add", "192.0.2.1/24", "dev", "va"}));
    ASSERT_TRUE(ns.Ip({"addr", "add", "192.0.2.7/24", "dev", "va"}));
    ASSERT_TRUE(ns.Ip({"addr", "add", "198.51.100.1/24", "dev", "vb"}));
    ASSERT_TRUE(ns.Ip({"addr", "add", "203.0.113.1/24", "dev", "vc"}));
    for (const char* link : {"lo", "va", "vb"})
        ASSERT_TRUE(ns.Ip({"link", "set", link, "up"}));

    EXPECT_EQ(ns.RunTests("LinuxNamespaceChild.*"), 0)
        << "the namespace half failed; its output is above";
}

namespace {

Bytes HardwareAddress(int sock, const char* link) {
    ifreq req{};
    std::snprintf(req.ifr_name, sizeof req.ifr_name, "%s", link);
    if (ioctl(sock, SIOCGIFHWADDR, &req) != 0)
        return {};
    auto* data = reinterpret_cast<const std::uint8_t*>(req.ifr_hwaddr.sa_data);
    return Bytes(data, data + 6);
}

// Frames sent before the kernel has switched the pair's carrier on are
// dropped, and that switch happens shortly after "up" in a kernel worker.
// Polled until a deadline that only a hang misses, however busy the machine.
bool CarrierUp(const char* link) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(std::string("/sys/class/net/") + link + "/carrier");
        int carrier = 0;
        if (in >> carrier && carrier == 1)
            return true;
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return false;
}

} // namespace

TEST(LinuxNamespaceChild, TableShowsBothEndsAndCountsFrames) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs inside the namespace of LinuxInterfaces.RealLinksInOwnNamespace";
    int sock = socket(AF_PACKET, SOCK_RAW, 0);
    ASSERT_GE(sock, 0) << errno;
    Bytes va = HardwareAddress(sock, "va");
    Bytes vb = HardwareAddress(sock, "vb");
    ASSERT_EQ(va.size(), 6u);

    LinuxPlatform platform;
    std::vector<InterfaceRow> before;
    ASSERT_EQ(platform.LoadInterfaceTable(before), IfTableResult::Success);
    std::vector<std::string> names;
    for (const auto& row : before)
        names.push_back(row.Description);
    // Index order: lo first, then the links in the order they were made.
    std::vector<std::pair<unsigned, std::string>> byIndex;
    for (const char* n : {"lo", "va", "vb", "vc", "vd"})
        byIndex.emplace_back(if_nametoindex(n), n);
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<std::string> wantNames;
    for (const auto& [index, n] : byIndex)
        wantNames.push_back(n);
    ASSERT_EQ(names, wantNames);
    EXPECT_TRUE(Find(before, "lo")->PhysAddr.empty());
    EXPECT_EQ(Find(before, "va")->PhysAddr, va);
    EXPECT_EQ(Find(before, "vb")->PhysAddr, vb);

    ASSERT_TRUE(CarrierUp("va") && CarrierUp("vb"));
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_ifindex = static_cast<int>(if_nametoindex("va"));
    to.sll_halen = 6;
    std::copy(vb.begin(), vb.end(), to.sll_addr);
    // Ethernet frames of a local experimental type, from va to vb.
    std::array<std::uint8_t, 1000> frame{};
    std::copy(vb.begin(), vb.end(), frame.begin());
    std::copy(va.begin(), va.end(), frame.begin() + 6);
    frame[12] = 0x88;
    frame[13] = 0xb5;
    constexpr int kFrames = 16;
    for (int i = 0; i < kFrames; ++i)
        ASSERT_EQ(sendto(sock, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to),
                         sizeof to),
                  static_cast<ssize_t>(frame.size()))
            << errno;
    close(sock);

    std::vector<InterfaceRow> after;
    ASSERT_EQ(platform.LoadInterfaceTable(after), IfTableResult::Success);
    constexpr std::uint64_t kSent = kFrames * 1000;
    EXPECT_GE(Find(after, "va")->OutOctets, Find(before, "va")->OutOctets + kSent);
    EXPECT_GE(Find(after, "vb")->InOctets, Find(before, "vb")->InOctets + kSent);
}

TEST(LinuxNamespaceChild, AddressesOfLinksThatAreUpInIndexOrder) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs inside the namespace of LinuxInterfaces.RealLinksInOwnNamespace";
    std::vector<std::string> va{"192.0.2.1", "192.0.2.7"}, vb{"198.51.100.1"};
    std::vector<std::string> want = if_nametoindex("va") < if_nametoindex("vb") ? va : vb;
    for (const auto& a : (want == va ? vb : va))
        want.push_back(a);
    EXPECT_EQ(LinuxPlatform().LocalAddresses(), want);
}

// Defined last, so it runs last in the namespace: it changes the links. Each change is seen at
// the next read of the same platform, while reads with no change between
// them read only the counters.
TEST(LinuxNamespaceChild, ChangesOfLinksAndAddressesAreSeenAtTheNextRead) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "runs inside the namespace of LinuxInterfaces.RealLinksInOwnNamespace";
    platform_linux::NetworkChangeWatch watch;
    ASSERT_TRUE(watch.Watching());
    platform_linux::InterfaceTableReader reader("/sys/class/net",
                                                [&] { return watch.Generation(); });
    std::vector<InterfaceRow> rows;
    ASSERT_EQ(reader.Read(rows), IfTableResult::Success);
    ASSERT_EQ(reader.Read(rows), IfTableResult::Success);
    EXPECT_EQ(reader.FullReads(), 1);

    LinuxPlatform platform;
    auto table = [&] {
        EXPECT_EQ(platform.LoadInterfaceTable(rows), IfTableResult::Success);
        std::string text;
        for (const auto& row : rows)
            text += row.Description + (row.PhysAddr.empty() ? "" : "*") + " ";
        return text;
    };
    auto has = [](const std::vector<std::string>& list, const char* address) {
        return std::find(list.begin(), list.end(), address) != list.end();
    };
    table();
    EXPECT_TRUE(has(platform.LocalAddresses(), "198.51.100.1"));

    auto ip = [](std::vector<std::string> args) {
        args.insert(args.begin(), "ip");
        return RunProgram(args);
    };
    ASSERT_EQ(ip({"link", "set", "va", "address", "02:00:00:00:00:aa"}), 0);
    table();
    EXPECT_EQ(Find(rows, "va")->PhysAddr, (Bytes{0x02, 0, 0, 0, 0, 0xaa}));
    ASSERT_EQ(reader.Read(rows), IfTableResult::Success);
    EXPECT_EQ(Find(rows, "va")->PhysAddr, (Bytes{0x02, 0, 0, 0, 0, 0xaa}));
    EXPECT_EQ(reader.FullReads(), 2);

    ASSERT_EQ(ip({"link", "del", "vc"}), 0);
    ASSERT_EQ(ip({"link", "add", "ve", "type", "veth", "peer", "name", "vf"}), 0);
    EXPECT_EQ(table().find("vc"), std::string::npos);
    EXPECT_NE(table().find("ve*"), std::string::npos);

    ASSERT_EQ(ip({"addr", "add", "192.0.2.9/24", "dev", "va"}), 0);
    EXPECT_TRUE(has(platform.LocalAddresses(), "192.0.2.9"));
    ASSERT_EQ(ip({"link", "set", "vb", "down"}), 0);
    EXPECT_FALSE(has(platform.LocalAddresses(), "198.51.100.1"));
}

// A point-to-point link without a hardware address, as a dial-up (ppp) or a
// VPN (tun) is: the table lists it with no address and with its counters, and
// the link selectors offer it by its name.
TEST(LinuxInterfaces, AddressLessLinkInOwnNamespace) {
    if (const char* why = WhyNoOwnNamespace(/*withTun=*/true))
        GTEST_SKIP() << why;
    Namespace ns;
    if (!ns.made)
        GTEST_SKIP() << "ip netns is not permitted here";
    ASSERT_TRUE(ns.Ip({"tuntap", "add", "dev", "tp0", "mode", "tun"}));
    ASSERT_TRUE(ns.Ip({"addr", "add", "192.0.2.1", "peer", "192.0.2.2", "dev", "tp0"}));
    EXPECT_EQ(ns.RunTests("LinuxTunNamespaceChild.*"), 0)
        << "the namespace half failed; its output is above";
}

namespace {

// One's-complement sum of 16-bit words, as an IPv4 header checksum.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// An IPv4 UDP datagram from the peer 192.0.2.2 to this end 192.0.2.1.
std::vector<std::uint8_t> DatagramFromPeer(std::size_t payload) {
    std::vector<std::uint8_t> packet(20 + 8 + payload, 0x5A);
    const std::size_t total = packet.size();
    const std::uint8_t header[20] = {0x45,
                                     0,
                                     static_cast<std::uint8_t>(total >> 8),
                                     static_cast<std::uint8_t>(total),
                                     0,
                                     1,
                                     0x40,
                                     0,
                                     64,
                                     IPPROTO_UDP,
                                     0,
                                     0,
                                     192,
                                     0,
                                     2,
                                     2,
                                     192,
                                     0,
                                     2,
                                     1};
    std::copy(std::begin(header), std::end(header), packet.begin());
    const std::uint16_t sum = Checksum(packet.data(), 20);
    packet[10] = static_cast<std::uint8_t>(sum >> 8);
    packet[11] = static_cast<std::uint8_t>(sum);
    // UDP from port 9 to port 9 (discard), length, no checksum.
    const std::uint8_t udp[8] = {0,
                                 9,
                                 0,
                                 9,
                                 static_cast<std::uint8_t>((8 + payload) >> 8),
                                 static_cast<std::uint8_t>(8 + payload),
                                 0,
                                 0};
    std::copy(std::begin(udp), std::end(udp), packet.begin() + 20);
    return packet;
}

} // namespace

TEST(LinuxTunNamespaceChild, ListedByNameWithItsCounters) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP()
            << "runs inside the namespace of LinuxInterfaces.AddressLessLinkInOwnNamespace";
    // Attaching to the link is what a dial-up daemon or a VPN client does;
    // it turns the link's carrier on. The link goes up only then: going up
    // with the carrier on readies its queue at once, while a carrier that
    // comes later readies it in a kernel worker, dropping what is sent before.
    int tun = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    ASSERT_GE(tun, 0) << errno;
    ifreq req{};
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::snprintf(req.ifr_name, sizeof req.ifr_name, "%s", "tp0");
    ASSERT_EQ(ioctl(tun, TUNSETIFF, &req), 0) << errno;
    ASSERT_EQ(RunProgram({"ip", "link", "set", "tp0", "up"}), 0);

    LinuxPlatform platform;
    std::vector<InterfaceRow> before;
    ASSERT_EQ(platform.LoadInterfaceTable(before), IfTableResult::Success);
    const InterfaceRow* link = Find(before, "tp0");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->PhysAddr.empty());
    EXPECT_FALSE(link->Loopback);
    ASSERT_NE(Find(before, "lo"), nullptr);
    EXPECT_TRUE(Find(before, "lo")->Loopback);

    InterfacePage page = BuildInterfacePage(IfTableResult::Success, before, "нет", "tp0");
    EXPECT_EQ(page.Items, (std::vector<std::string>{"нет", "tp0"}));
    EXPECT_EQ(page.Modem.Selected, 1);
    EXPECT_EQ(page.Modem.Description, "tp0");

    // Received: datagrams the peer "sends", written into the link.
    constexpr int kPackets = 8;
    const std::vector<std::uint8_t> incoming = DatagramFromPeer(472);
    for (int i = 0; i < kPackets; ++i)
        ASSERT_EQ(write(tun, incoming.data(), incoming.size()),
                  static_cast<ssize_t>(incoming.size()))
            << errno;
    // Sent: datagrams to the peer, counted when the link's other end takes
    // them, as the dial-up daemon would.
    int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(udp, 0) << errno;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(9);
    peer.sin_addr.s_addr = htonl(0xC0000202); // 192.0.2.2
    const std::array<std::uint8_t, 700> payload{};
    std::size_t taken = 0;
    for (int i = 0; i < kPackets; ++i) {
        ASSERT_EQ(sendto(udp, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&peer),
                         sizeof peer),
                  static_cast<ssize_t>(payload.size()))
            << errno;
        // Anything else the kernel sends on the link (none is expected)
        // counts too; only our datagrams are counted here.
        std::array<std::uint8_t, 2048> buffer{};
        for (;;) {
            pollfd ready{tun, POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the datagram never reached the link";
            const ssize_t got = read(tun, buffer.data(), buffer.size());
            ASSERT_GT(got, 0) << errno;
            if (buffer[9] == IPPROTO_UDP && static_cast<std::size_t>(got) == 28 + payload.size()) {
                taken += static_cast<std::size_t>(got);
                break;
            }
        }
    }
    close(udp);

    std::vector<InterfaceRow> after;
    ASSERT_EQ(platform.LoadInterfaceTable(after), IfTableResult::Success);
    const InterfaceRow* now = FindLinkRow(after, "tp0");
    ASSERT_NE(now, nullptr);
    EXPECT_GE(now->InOctets, link->InOctets + kPackets * incoming.size());
    EXPECT_GE(now->OutOctets, link->OutOctets + taken);
    close(tun);
}

// A dial-up or VPN link that hangs up and dials again between two refreshes
// is a new interface under the same name, its counters starting again; the
// accounting keeps the day's total and adds what the new link counted, even
// when that has passed the old link's last reading.
TEST(LinuxInterfaces, RedialedTunLinkInOwnNamespace) {
    if (const char* why = WhyNoOwnNamespace(/*withTun=*/true))
        GTEST_SKIP() << why;
    Namespace ns;
    if (!ns.made)
        GTEST_SKIP() << "ip netns is not permitted here";
    EXPECT_EQ(ns.RunTests("LinuxTunRedialChild.*"), 0)
        << "the namespace half failed; its output is above";
}

namespace {

// The link "dialled": made, attached to (its carrier on), addressed and up.
int DialTunLink(const char* name) {
    if (RunProgram({"ip", "tuntap", "add", "dev", name, "mode", "tun"}) != 0)
        return -1;
    int tun = open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (tun < 0)
        return -1;
    ifreq req{};
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::snprintf(req.ifr_name, sizeof req.ifr_name, "%s", name);
    if (ioctl(tun, TUNSETIFF, &req) != 0 ||
        RunProgram({"ip", "addr", "add", "192.0.2.1", "peer", "192.0.2.2", "dev", name}) != 0 ||
        RunProgram({"ip", "link", "set", name, "up"}) != 0) {
        close(tun);
        return -1;
    }
    return tun;
}

void HangUpTunLink(int tun, const char* name) {
    close(tun);
    RunProgram({"ip", "tuntap", "del", "dev", name, "mode", "tun"});
}

// `count` datagrams of 500 bytes received on the link.
bool ReceiveOnLink(int tun, int count) {
    const std::vector<std::uint8_t> incoming = DatagramFromPeer(472);
    for (int i = 0; i < count; ++i)
        if (write(tun, incoming.data(), incoming.size()) != static_cast<ssize_t>(incoming.size()))
            return false;
    return true;
}

} // namespace

TEST(LinuxTunRedialChild, RedialWithinOneRefreshKeepsTheDay) {
    if (!std::getenv(kChildVariable))
        GTEST_SKIP()
            << "runs inside the namespace of LinuxInterfaces.RedialedTunLinkInOwnNamespace";
    const char* const link = "tp1";
    TempFolder folder;
    ProfileStore store{folder / "taviro.ini"};
    store.In("options").WriteString("physinternetinterface", link);
    LinuxPlatform platform;
    TrafficState state;
    std::vector<InterfaceRow> table;
    TrafficInputs in;
    in.User = "Иван";
    in.ActiveDatsSection = "Dats Иван";
    in.LanText = "нет";
    in.ModemText = link;
    in.ShownLink = "интернет";
    in.TodayKey = "02.01.2027";
    in.Now = LocalDateTime{2027, 1, 2, 12, 0, 0};
    auto storedIn = [&] { return store.In("Dats Иван modem trafficIN").ReadInt(in.TodayKey, -1); };

    int tun = DialTunLink(link);
    ASSERT_GE(tun, 0) << errno;
    ASSERT_TRUE(ReceiveOnLink(tun, 20));
    AccountTraffic(store, platform, state, table, in); // the baseline
    ASSERT_TRUE(ReceiveOnLink(tun, 400));              // about 195 KiB
    AccountTraffic(store, platform, state, table, in);
    const std::int64_t beforeRedial = storedIn();
    EXPECT_GE(beforeRedial, 190);

    // Hung up and dialled again before the next refresh; the new link
    // receives more than the old one's counter read.
    HangUpTunLink(tun, link);
    tun = DialTunLink(link);
    ASSERT_GE(tun, 0) << errno;
    ASSERT_TRUE(ReceiveOnLink(tun, 600)); // about 293 KiB
    AccountTraffic(store, platform, state, table, in);
    EXPECT_GE(storedIn(), beforeRedial + 290);
    EXPECT_LE(storedIn(), beforeRedial + 300);
    HangUpTunLink(tun, link);
}
