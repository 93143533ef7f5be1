// The two rules about the host's own IPv4 addresses: whether it has any
// network address, and whether it is online over the modem link.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

/// The address a host without any network address reports.
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

/// The host's addresses in the platform's order; never empty: a host the
/// platform reports no address for is a host with only the loopback.
std::vector<std::string> ListLocalAddresses(Platform& platform);

/// True when the first local address is not the loopback one.
bool HasNetworkAddress(const std::string& firstAddress);

/// Online: a modem interface is chosen and present (`modemText` neither
/// empty nor "нет"), and some address is neither `lanIp` nor the loopback.
/// Exact, case-sensitive comparisons.
bool IsOnline(const std::vector<std::string>& addresses, const std::string& lanIp,
              const std::string& modemText);
