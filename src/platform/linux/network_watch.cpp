// Change messages of the kernel's routing socket: links and IPv4 addresses.
#include "platform/linux/network_watch.h"

#include <cerrno>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform_linux {

NetworkChangeWatch::NetworkChangeWatch() {
    int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return;
    // A link that comes or goes, is renamed, changes its address or its
    // carrier (and with it its speed), or an IPv4 address that comes or goes:
    // all arrive as messages here. Counters moving send nothing.
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
}

NetworkChangeWatch::~NetworkChangeWatch() {
    if (fd_ >= 0)
        close(fd_);
}

std::uint64_t NetworkChangeWatch::Generation() {
    if (fd_ < 0)
        return ++generation_;
    bool changed = false;
    char buffer[8192];
    for (;;) {
        ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            changed = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // ENOBUFS: the kernel dropped messages it could not queue. Anything
        // else but "nothing more" is as unknown as that.
        if (n == 0 || errno != EAGAIN)
            changed = true;
        break;
    }
    if (changed)
        ++generation_;
    return generation_;
}

} // namespace platform_linux
