// The tray icon's own bitmap font: the ten digits, the minus sign and the
// decimal point, so the digital icon looks the same on every desktop whatever
// fonts it has.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace digitfont {

inline constexpr int kGlyphWidth = 4;
inline constexpr int kGlyphHeight = 7;
/// Glyph width plus a one-pixel gap to the next glyph.
inline constexpr int kAdvance = 5;

/// One glyph, one row per entry, top row first; bit 3 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

/// The glyph of a digit, '-' or '.'; nothing for any other character.
std::optional<Glyph> GlyphFor(char c);

/// How many of a glyph's columns are drawn: the decimal point takes one, so a
/// figure such as "22.4" still fits the 16-pixel icon; every other glyph
/// kGlyphWidth.
int InkColumns(char c);

} // namespace digitfont
