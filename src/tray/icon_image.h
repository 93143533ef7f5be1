// Turns the 16 x 16 picture of the digital tray icon into an icon image:
// a 32 x 32, 16-colour device-independent bitmap with an all-opaque mask,
// laid out byte for byte as an icon resource, and that image as an .ico file;
// likewise the pictures for the other sizes trays ask for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tray/text_icon.h"

/// The 40-byte bitmap header at the start of an icon image.
struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

/// A palette bitmap: colour table entries are 0x00BBGGRR, pixel rows are
/// bottom row first, each row padded to whole 32-bit words, and within a byte
/// the leftmost pixel takes the highest bits.
struct IndexedDib {
    BitmapInfoHeader Header;
    std::vector<std::uint32_t> ColourTable;
    std::vector<std::uint8_t> Bits;
};

/// The fixed 16-colour table of the digital icon, in the classic order:
/// black, maroon, green, olive, navy, purple, teal, silver, grey, red,
/// lime, yellow, blue, fuchsia, aqua, white. The default icon colours black (0)
/// and bright green (65280) are entries 0 and 10.
extern const std::array<std::uint32_t, 16> kIconPalette;

/// Bytes per pixel row: ((width * bits + 31) / 32) * 4.
int DibRowBytes(int width, int bitCount);

/// The colour table for a bitmap of this depth: black and white for 1 bit,
/// kIconPalette for 4 bits, no table for any other depth.
std::vector<std::uint32_t> FillColourTable(int bitCount);

/// Index of the table entry nearest to the colour (squared distance over red,
/// green and blue; ties go to the lower index). Bits above the low 24 are ignored.
int NearestColourIndex(const std::vector<std::uint32_t>& table, std::uint32_t colour);

/// The source as a width x height palette bitmap of 1 or 4 bits per pixel,
/// every pixel matched to its nearest table entry. Sizes that differ are
/// stretched (each target pixel takes the source pixel it falls on, so 16 onto
/// 32 makes 2 x 2 blocks) when stretch is set, else the source is copied to
/// the top-left corner and the rest is entry 0. Nothing for other depths,
/// sizes below 1 or an empty source.
std::optional<IndexedDib> ConvertDib(const IconBitmap& source, int width, int height, int bitCount,
                                     bool stretch);

/// The icon image: header with biHeight doubled, colour table (blue, green,
/// red, 0 per entry), colour rows, then all-zero mask rows (every pixel
/// opaque). 744 bytes for 32 x 32 at 4 bits. Nothing when ConvertDib fails.
std::optional<std::vector<std::uint8_t>> BuildIconImage(const IconBitmap& source, int width,
                                                        int height, int bitCount);

/// An .ico file holding the one icon image: the 6-byte directory header, one
/// 16-byte directory entry, then the image. Nothing when the image is too
/// short to hold a header.
std::optional<std::vector<std::uint8_t>> WrapAsIcoFile(const std::vector<std::uint8_t>& image);

/// The whole digital icon: the text drawn on 16 x 16, turned into the
/// 32 x 32 16-colour image and wrapped as an .ico file.
std::optional<std::vector<std::uint8_t>>
TextIconFile(const std::string& text, std::uint32_t textColour, std::uint32_t backColour);

/// The sizes trays ask for, smallest first; the digital icon has a picture
/// of its own for each, so no tray shows a smoothed copy.
inline constexpr std::array<int, 4> kTrayIconSizes = {16, 22, 24, 32};

/// The digital icon for one of kTrayIconSizes as an .ico file of a 16-colour
/// image of that size, both colours matched to kIconPalette as at 32: 32 is
/// TextIconFile; 16, 22 and 24 are RenderTextBitmapAt copied pixel for pixel.
/// Nothing for any other size.
std::optional<std::vector<std::uint8_t>> TextIconFileAt(int size, const std::string& text,
                                                        std::uint32_t textColour,
                                                        std::uint32_t backColour);
