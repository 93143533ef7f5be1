/*
 * Walks two equally long texts once, growing the last range or opening a new one at each differing
 * byte, and can check that no range crosses a block boundary.
 */
#include "store/changed_ranges.h"

#include <cstring>

namespace changed {

std::vector<Range> Ranges(std::string_view before, std::string_view after, std::size_t from,
                          std::size_t to, std::size_t block) {
    std::vector<Range> out;
    constexpr std::size_t kStride = 64; // equal strides skipped with one memcmp
    std::size_t i = from;
    while (i < to) {
        if (i + kStride <= to && std::memcmp(before.data() + i, after.data() + i, kStride) == 0) {
            i += kStride;
            continue;
        }
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        // With block 8, differing bytes 2 and 5 give {2, 4}; byte 8 then opens a new range, while
        // 7 and 8 touch and join across the boundary.
        const bool joins =
            !out.empty() && (out.back().End() == i || out.back().At / block == i / block);
        if (joins)
            out.back().Size = i + 1 - out.back().At;
        else
            out.push_back({i, 1});
        ++i;
    }
    return out;
}

bool EachWithinOneBlock(const std::vector<Range>& ranges, std::size_t block) {
    for (const Range& r : ranges)
        if (r.At / block != (r.End() - 1) / block)
            return false;
    return true;
}

} // namespace changed
