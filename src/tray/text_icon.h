// Draws a short number as the pictures of the digital tray icon: 16 x 16, and
// anew for the trays that ask for 22 or 24 pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A true-colour picture; every pixel a colour 0x00BBGGRR, top row first.
struct IconBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

inline constexpr int kTextIconSize = 16;

/// Width and height of a text in the digit font. Characters other than the
/// digits, '-' and '.' are skipped: they take no room and draw nothing.
struct TextExtent {
    int Width = 0;
    int Height = 0;
};
TextExtent MeasureIconText(const std::string& text);

/// The whole 16 x 16 area in the background colour, the text centred on it in
/// the text colour at x = (16 - w) / 2, y = (16 - h) / 2 (C++ division, so a
/// text wider than 16 pixels starts left of the picture and loses columns on
/// both sides). Colours are 0x00BBGGRR; bits above the low 24 are ignored.
IconBitmap RenderTextBitmap(const std::string& text, std::uint32_t textColour,
                            std::uint32_t backColour);

/// The text drawn for a tray of this size, by the same rule of fill, centre
/// and clip. 16: RenderTextBitmap. 22 and 24: each glyph 6 x 10 with one-pixel
/// strokes (inner columns and the rows between the bars doubled), one pixel
/// apart, so three digits fit and four lose columns on both sides, as at 16.
/// An empty bitmap for any other size (32 is the 16 x 16 picture doubled).
IconBitmap RenderTextBitmapAt(int size, const std::string& text, std::uint32_t textColour,
                              std::uint32_t backColour);
