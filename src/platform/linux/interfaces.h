// The network interface table from /sys/class/net.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_linux {

/// Reads one row per interface of classNetDir (normally "/sys/class/net"),
/// in ascending interface-index order. NoLibrary when the folder does not
/// exist, TableError when it cannot be listed.
IfTableResult ReadInterfaceTable(const std::string& classNetDir, std::vector<InterfaceRow>& rows);

/// Parses a link address written as colon-separated hex pairs
/// ("52:54:00:12:34:56"); nothing for any other form (tunnels write
/// dotted IPv4 there).
std::optional<std::vector<std::uint8_t>> ParseLinkAddress(std::string_view text);

} // namespace platform_linux
