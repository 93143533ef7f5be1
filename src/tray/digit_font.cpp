// Glyph shapes of the tray icon's digit font.
#include "tray/digit_font.h"

namespace digitfont {
namespace {

// Written as pictures so a shape can be checked by eye; '#' is ink.
constexpr Glyph Picture(std::array<const char*, kGlyphHeight> rows) {
    Glyph g{};
    for (int y = 0; y < kGlyphHeight; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < kGlyphWidth; ++x) {
            // Each step moves the earlier pixels one bit up, so column 0 ends in bit 3 and column
            // 3 in bit 0. The row "#..#" runs through 1, 2, 4 and ends as 9.
            bits = static_cast<std::uint8_t>(bits << 1);
            if (rows[static_cast<std::size_t>(y)][x] == '#') {
                bits |= 1;
            }
        }
        g[static_cast<std::size_t>(y)] = bits;
    }
    return g;
}

// The place in the array is the digit's value, so the order must stay 0 to 9. Being constexpr, a
// missing row stops the build instead of reading a null pointer at run time.
constexpr std::array<Glyph, 10> kDigits = {
    Picture({{".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}}),
    Picture({{"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"}}),
    Picture({{".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}}),
    Picture({{".##.", "#..#", "...#", ".##.", "...#", "#..#", ".##."}}),
    Picture({{"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"}}),
    Picture({{"####", "#...", "###.", "...#", "...#", "#..#", ".##."}}),
    Picture({{".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}}),
    Picture({{"####", "...#", "...#", "..#.", "..#.", ".#..", ".#.."}}),
    Picture({{".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}}),
    Picture({{".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}}),
};

constexpr Glyph kMinus = Picture({{"....", "....", "....", "####", "....", "....", "...."}});
constexpr Glyph kPoint = Picture({{"....", "....", "....", "....", "....", "....", "#..."}});

} // namespace

std::optional<Glyph> GlyphFor(char c) {
    if (c >= '0' && c <= '9') {
        return kDigits[static_cast<std::size_t>(c - '0')];
    }
    if (c == '-') {
        return kMinus;
    }
    if (c == '.') {
        return kPoint;
    }
    return std::nullopt;
}

int InkColumns(char c) {
    return c == '.' ? 1 : kGlyphWidth;
}

} // namespace digitfont
