// The host's own IPv4 addresses, read from its interfaces.
#pragma once

#include "platform/linux/network_watch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform_linux {

/// IPv4 addresses of the interfaces that are up, in interface-index order,
/// 127.0.0.0/8 left out; the single item "127.0.0.1" when there is none.
std::vector<std::string> ReadLocalAddresses();

/// ReadLocalAddresses(), kept while the change generation stays the same:
/// an address that comes or goes, and a link going up or down, move it.
class LocalAddressReader {
public:
    /// Without a generation, every read is a full one.
    explicit LocalAddressReader(ChangeGeneration generation = {});
    std::vector<std::string> Read();

private:
    ChangeGeneration generation_;
    std::optional<std::uint64_t> keptAt_;
    std::vector<std::string> kept_;
};

} // namespace platform_linux
