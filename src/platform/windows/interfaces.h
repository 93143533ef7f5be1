// The network interface table from the IP helper library.
#pragma once

#include "platform/platform.h"

#include <vector>

namespace platform_windows {

/// Loads IPHLPAPI.DLL from the system folder for this one call (a computer
/// without it still runs, with no interface data), reads the table into a
/// buffer with room for 513 rows, and unloads the library. A library without
/// GetIfTable counts as no library. A table that does not fit is an error.
IfTableResult ReadInterfaceTable(std::vector<InterfaceRow>& rows);

} // namespace platform_windows
