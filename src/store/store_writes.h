// What the store has handed to the disk so far, for the benchmarks and the
// tests of how the file is written.
#pragma once

#include <cstdint>

struct StoreWrites {
    std::uint64_t Replaces = 0; ///< whole new files put in the data file's place
    std::uint64_t InPlace = 0;  ///< changes written over the file where they stand
    std::uint64_t Bytes = 0;    ///< bytes written by both
};
