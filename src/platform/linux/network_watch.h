// Whether the host's links or IPv4 addresses may have changed since a
// reader last looked, from the kernel's own change messages (rtnetlink).
// The interface table and the address list keep what does not change
// between refreshes and read it again only after such a message.
#pragma once

#include <cstdint>
#include <functional>

namespace platform_linux {

/// A number that stays the same exactly while nothing a reader keeps can
/// have changed; readers compare it with the one of their last full read.
using ChangeGeneration = std::function<std::uint64_t()>;

class NetworkChangeWatch {
public:
    /// Subscribes to link and IPv4 address changes of the process's network
    /// namespace. Without the kernel's messages (no socket) every call of
    /// Generation() reports a change, so readers read everything each time.
    NetworkChangeWatch();
    ~NetworkChangeWatch();
    NetworkChangeWatch(const NetworkChangeWatch&) = delete;
    NetworkChangeWatch& operator=(const NetworkChangeWatch&) = delete;

    /// Takes the messages that arrived since the last call; a new number
    /// when there was any, or when messages may have been lost.
    std::uint64_t Generation();

    /// Whether the kernel's messages are received.
    bool Watching() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::uint64_t generation_ = 0;
};

} // namespace platform_linux
