// Where two texts of one length differ, as the ranges an in-place write of
// the new text must cover.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace changed {

struct Range {
    std::size_t At = 0;
    std::size_t Size = 0;
    std::size_t End() const { return At + Size; }
};

/// The ranges of [from, to) in which `before` and `after` (of one length)
/// differ, in order: differing bytes within one block of `block` bytes are
/// one range, and so is a run of differing bytes that goes on into the next
/// block. Each range starts and ends on a differing byte.
std::vector<Range> Ranges(std::string_view before, std::string_view after, std::size_t from,
                          std::size_t to, std::size_t block);

/// True when every range lies within one block of `block` bytes.
bool EachWithinOneBlock(const std::vector<Range>& ranges, std::size_t block);

} // namespace changed
