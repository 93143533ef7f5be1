// The host's own IPv4 addresses through the resolver.
#pragma once

#include <string>
#include <vector>

namespace platform_windows {

/// The addresses the resolver gives for the host's own name (Windows
/// sockets 1.1: gethostname, gethostbyname), in its order, loopback range
/// left out; the single item "127.0.0.1" when none is left.
std::vector<std::string> ReadLocalAddresses();

/// The rule's last step on its own: drops 127.0.0.0/8, and gives
/// "127.0.0.1" alone for an empty result.
std::vector<std::string> WithoutLoopback(std::vector<std::string> addresses);

} // namespace platform_windows
