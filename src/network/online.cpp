// The any-network-address rule and the online rule.
#include "network/online.h"

#include "store/data_file.h"

std::vector<std::string> ListLocalAddresses(Platform& platform) {
    std::vector<std::string> addresses = platform.LocalAddresses();
    // Callers select item 0 and test it; an empty list must read as "no
    // network address", not as an address that differs from the loopback.
    if (addresses.empty())
        addresses.emplace_back(kLoopbackAddress);
    return addresses;
}

bool HasNetworkAddress(const std::string& firstAddress) {
    return firstAddress != kLoopbackAddress;
}

bool IsOnline(const std::vector<std::string>& addresses, const std::string& lanIp,
              const std::string& modemText) {
    if (modemText.empty() || modemText == datafile::kNone)
        return false;
    for (const auto& address : addresses)
        if (address != lanIp && address != kLoopbackAddress)
            return true;
    return false;
}
