// Interface rows for the network tests: a six-byte address that differs in
// its last byte, and the address text such a row has.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

/// A row with the address 00-1A-2B-3C-4D-<last> and counters in bytes.
inline InterfaceRow NetRow(std::uint8_t last, std::uint64_t in, std::uint64_t out,
                           std::uint64_t speed = 100000000, std::string name = "eth") {
    InterfaceRow row;
    row.Description = std::move(name);
    row.PhysAddr = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, last};
    row.Speed = speed;
    row.InOctets = in;
    row.OutOctets = out;
    return row;
}

/// The address text NetRow(last, ...) has.
inline std::string NetAddr(std::uint8_t last) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("00-1A-2B-3C-4D-") + kHex[last >> 4] + kHex[last & 0x0F];
}
