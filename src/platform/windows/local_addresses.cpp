// Local addresses on Windows sockets 1.1. The resolver of Windows (and of
// Wine) answers the host's own name from its interfaces, whatever a hosts
// file says, and with the loopback address alone when there is no network.
#include "platform/windows/local_addresses.h"

#include <winsock2.h>

#include <cstring>

namespace platform_windows {

std::vector<std::string> WithoutLoopback(std::vector<std::string> addresses) {
    std::erase_if(addresses, [](const std::string& a) { return a.starts_with("127."); });
    if (addresses.empty())
        addresses.push_back("127.0.0.1");
    return addresses;
}

std::vector<std::string> ReadLocalAddresses() {
    std::vector<std::string> addresses;
    WSADATA data{};
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0)
        return WithoutLoopback({});
    char name[64] = {};
    if (gethostname(name, sizeof name - 1) == 0) {
        if (const hostent* host = gethostbyname(name);
            host && host->h_addrtype == AF_INET && host->h_length == 4) {
            for (char** entry = host->h_addr_list; *entry; ++entry) {
                in_addr address{};
                std::memcpy(&address, *entry, sizeof address);
                addresses.emplace_back(inet_ntoa(address));
            }
        }
    }
    WSACleanup();
    return WithoutLoopback(std::move(addresses));
}

} // namespace platform_windows
