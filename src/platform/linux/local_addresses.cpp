// The host's own IPv4 addresses. The resolver cannot stand in here: Debian
// maps the host name to 127.0.1.1 whether or not the host is on a network.
#include "platform/linux/local_addresses.h"

#include <algorithm>
#include <arpa/inet.h>
#include <climits>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <utility>

namespace platform_linux {
namespace {

constexpr const char* kNoAddress = "127.0.0.1";

unsigned IndexOf(const char* name) {
    // Address labels such as "eth0:1" belong to the link before the colon.
    std::string link = name;
    link = link.substr(0, link.find(':'));
    unsigned index = if_nametoindex(link.c_str());
    return index == 0 ? UINT_MAX : index;
}

} // namespace

std::vector<std::string> ReadLocalAddresses() {
    std::vector<std::pair<unsigned, std::string>> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* it = list; it; it = it->ifa_next) {
            if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !(it->ifa_flags & IFF_UP))
                continue;
            in_addr addr = reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr;
            if ((ntohl(addr.s_addr) >> 24) == 127)
                continue;
            char text[INET_ADDRSTRLEN] = {};
            if (inet_ntop(AF_INET, &addr, text, sizeof text))
                found.emplace_back(IndexOf(it->ifa_name), text);
        }
        freeifaddrs(list);
    }
    // Stable: the addresses of one interface keep the kernel's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> addresses;
    for (auto& entry : found)
        addresses.push_back(std::move(entry.second));
    if (addresses.empty())
        addresses.emplace_back(kNoAddress);
    return addresses;
}

LocalAddressReader::LocalAddressReader(ChangeGeneration generation)
    : generation_(std::move(generation)) {}

std::vector<std::string> LocalAddressReader::Read() {
    if (!generation_)
        return ReadLocalAddresses();
    const std::uint64_t now = generation_();
    if (keptAt_ != now) {
        kept_ = ReadLocalAddresses();
        keptAt_ = now;
    }
    return kept_;
}

} // namespace platform_linux
