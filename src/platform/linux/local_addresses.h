// The host's own IPv4 addresses, read from its interfaces.
#pragma once

#include <string>
#include <vector>

namespace platform_linux {

/// IPv4 addresses of the interfaces that are up, in interface-index order,
/// 127.0.0.0/8 left out; the single item "127.0.0.1" when there is none.
std::vector<std::string> ReadLocalAddresses();

} // namespace platform_linux
