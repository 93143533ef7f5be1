// The network interface table from /sys/class/net.
#pragma once

#include "platform/linux/network_watch.h"
#include "platform/platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_linux {

/// Reads one row per interface of a /sys/class/net tree, in ascending
/// interface-index order. NoLibrary when the folder does not exist,
/// TableError when it cannot be listed.
///
/// What does not change while a link exists (its name, index, type,
/// address and speed) is kept after a full read, together with the open
/// counter files of each link; later reads only read the two counters
/// again, as long as the change generation stays the same. Every change of
/// a link that could alter the kept part (a link added, removed or renamed,
/// its address set, its carrier going down or up, which is when its speed
/// changes) moves the generation, and so does a counter file that can no
/// longer be read: the next read is a full one.
class InterfaceTableReader {
public:
    /// Without a generation, every read is a full one.
    explicit InterfaceTableReader(std::string classNetDir = "/sys/class/net",
                                  ChangeGeneration generation = {});
    ~InterfaceTableReader();
    InterfaceTableReader(const InterfaceTableReader&) = delete;
    InterfaceTableReader& operator=(const InterfaceTableReader&) = delete;

    IfTableResult Read(std::vector<InterfaceRow>& rows);

    /// Full reads so far (for tests).
    int FullReads() const { return fullReads_; }

private:
    struct Link {
        InterfaceRow row; ///< counters as last read
        int inFd = -1;
        int outFd = -1;
    };

    IfTableResult ReadAll();
    bool ReadCounters();
    void CloseLinks();

    std::string dir_;
    ChangeGeneration generation_;
    std::vector<Link> links_;
    std::optional<std::uint64_t> keptAt_; ///< the generation of the kept links
    int fullReads_ = 0;
};

/// One full read with nothing kept.
IfTableResult ReadInterfaceTable(const std::string& classNetDir, std::vector<InterfaceRow>& rows);

/// Parses a link address written as colon-separated hex pairs
/// ("52:54:00:12:34:56"); nothing for any other form (tunnels write
/// dotted IPv4 there).
std::optional<std::vector<std::uint8_t>> ParseLinkAddress(std::string_view text);

} // namespace platform_linux
