// The network interface table from /sys/class/net.
#include "platform/linux/interfaces.h"

#include "platform/linux/sys_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>

namespace platform_linux {
namespace {

constexpr long kLoopbackType = 772; // ARPHRD_LOOPBACK

template <typename T> std::optional<T> ReadNumber(const std::string& path) {
    auto line = ReadFirstLine(path);
    if (!line)
        return std::nullopt;
    T value{};
    const char* begin = line->data();
    const char* end = begin + line->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin)
        return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLoopback(const std::string& dir) {
    return ReadNumber<long>(dir + "/type").value_or(0) == kLoopbackType;
}

std::vector<std::uint8_t> PhysAddrOf(const std::string& dir) {
    if (IsLoopback(dir))
        return {};
    auto length = ReadNumber<long>(dir + "/addr_len");
    if (!length || *length <= 0)
        return {};
    auto text = ReadFirstLine(dir + "/address");
    if (!text)
        return {};
    auto bytes = ParseLinkAddress(*text);
    if (!bytes || bytes->size() != static_cast<std::size_t>(*length))
        return {};
    return *bytes;
}

std::uint64_t SpeedOf(const std::string& dir) {
    // Links that are down or have no fixed rate refuse the read or say -1.
    auto mbits = ReadNumber<long long>(dir + "/speed");
    if (!mbits || *mbits <= 0)
        return 0;
    return static_cast<std::uint64_t>(*mbits) * 1000000u;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ParseLinkAddress(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 2 > text.size())
            return std::nullopt;
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
        if (i == text.size())
            break;
        if (text[i] != ':' || i + 1 == text.size())
            return std::nullopt;
        ++i;
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

IfTableResult ReadInterfaceTable(const std::string& classNetDir, std::vector<InterfaceRow>& rows) {
    rows.clear();
    DIR* dir = opendir(classNetDir.c_str());
    if (!dir)
        return errno == ENOENT ? IfTableResult::NoLibrary : IfTableResult::TableError;

    std::vector<std::pair<long, std::string>> links;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Files such as bonding_masters have no index and are no links.
        if (auto index = ReadNumber<long>(classNetDir + "/" + name + "/ifindex"))
            links.emplace_back(*index, std::move(name));
    }
    closedir(dir);
    std::sort(links.begin(), links.end());

    rows.reserve(links.size());
    for (const auto& [index, name] : links) {
        std::string base = classNetDir + "/" + name;
        InterfaceRow row;
        row.Description = name;
        row.PhysAddr = PhysAddrOf(base);
        row.Loopback = IsLoopback(base);
        row.Speed = SpeedOf(base);
        row.InOctets = ReadNumber<std::uint64_t>(base + "/statistics/rx_bytes").value_or(0);
        row.OutOctets = ReadNumber<std::uint64_t>(base + "/statistics/tx_bytes").value_or(0);
        rows.push_back(std::move(row));
    }
    return IfTableResult::Success;
}

} // namespace platform_linux
