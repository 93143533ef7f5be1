// The digital tray icon's pure pipeline: drawing, colour matching, the icon
// image layout, the .ico wrapper, the tooltip and the style choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tray/digit_font.h"
#include "tray/icon_figure.h"
#include "tray/icon_image.h"
#include "tray/icon_style.h"
#include "tray/text_icon.h"
#include "tray/tray_tooltip.h"

namespace {

// Follows a short text from pixels to file bytes. RenderTextBitmap draws it in two colours,
// ConvertDib and BuildIconImage give palette-index rows stored bottom up, and TextIconFile puts 22
// bytes of icon header in front. The helpers here read the results back at fixed offsets, so the
// layout is checked byte by byte, and they rely on the caller having checked the size first. The
// tooltip and style tests need no picture and run tables of inputs against expected values. The
// tests share constants but no state, so their order does not matter.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kLime = 65280;

// Red sits in the lowest byte, as in a Windows COLORREF: Rgb(0, 255, 0) is 255 << 8 = 65280, the
// value of kLime. Colour tables inside an icon image use the opposite order, blue first.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The picture as text: '#' where the text colour is, '.' elsewhere.
std::vector<std::string> Art(const IconBitmap& bmp, std::uint32_t ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height; ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width; ++x) {
            // The match is exact, so a pixel of a wrong background colour also shows as '.'; the
            // background has to be checked separately.
            row += bmp.At(x, y) == ink ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// A byte promotes to a signed int, and 0x80 or more shifted left by 24 does not fit in one. The
// top byte is therefore widened to 32 unsigned bits before its shift.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Colour-table index of pixel (x, y), top row 0, in a 32 x 32 4-bit icon image.
int ImageIndex(const std::vector<std::uint8_t>& image, int x, int y) {
    // Rows are stored bottom up, so the top picture row 0 is stored row 31.
    const std::size_t row = static_cast<std::size_t>(31 - y);
    // The pixels follow a 40-byte header and 16 colour entries of 4 bytes. A row of 32 pixels at
    // two per byte takes 16 bytes, and the left pixel of a pair is the high half. Pixel (7, 4) is
    // in stored row 27, at byte 104 + 27 * 16 + 3 = 539, low half.
    const std::uint8_t byte = image[40 + 64 + row * 16 + static_cast<std::size_t>(x / 2)];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Colour-table index of pixel (x, y), top row 0, in a size x size 4-bit icon image.
int ImageIndexAt(const std::vector<std::uint8_t>& image, int size, int x, int y) {
    const std::size_t row = static_cast<std::size_t>(size - 1 - y);
    // Stored rows are padded to a multiple of 4 bytes, so size / 2 is not enough: 22 pixels need
    // 11 bytes but take 12.
    const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(size, 4));
    const std::uint8_t byte = image[40 + 64 + row * rowBytes + static_cast<std::size_t>(x / 2)];
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// The glyph is 4 x 7, so on the 16 x 16 picture it starts at x = (16 - 4) / 2 = 6 and at y = (16 -
// 7) / 2 = 4, rounded down.
TEST(TrayIconDrawing, SingleDigitIsCentred) {
    const std::vector<std::string> expected = {
        "................", "................", "................", "................",
        "......####......", "......#.........", "......###.......", ".........#......",
        ".........#......", "......#..#......", ".......##.......", "................",
        "................", "................", "................", "................",
    };
    EXPECT_EQ(Art(RenderTextBitmap("5", kLime, kBlack), kLime), expected);
}

TEST(TrayIconDrawing, ThreeDigitsFitAndFourLoseColumnsOnBothSides) {
    auto inkCount = [](const IconBitmap& bmp) {
        int n = 0;
        for (auto p : bmp.Pixels) {
            n += p == kLime;
        }
        return n;
    };
    // Each glyph row is a bit mask, so its set bits are its ink pixels. The sum is what a digit
    // drawn without clipping must show.
    auto glyphInk = [](char c) {
        int n = 0;
        const auto glyph = *digitfont::GlyphFor(c);
        for (auto row : glyph) {
            n += __builtin_popcount(row);
        }
        return n;
    };
    // Three glyphs of 4 columns with two gaps of 1 are 14 pixels wide and fit into 16, so no ink
    // may be missing.
    EXPECT_EQ(inkCount(RenderTextBitmap("888", kLime, kBlack)), 3 * glyphInk('8'));

    // "1000" is 19 pixels wide and starts at x = -1: column 0 shows the second
    // column of the "1", column 15 the second column of the last "0".
    const IconBitmap wide = RenderTextBitmap("1000", kLime, kBlack);
    // Four glyphs and three gaps make 19 pixels, and (16 - 19) / 2 truncates to -1. The glyphs
    // start at x = -1, 4, 9 and 14, which cuts one column on the left and two on the right. Bit 3
    // of a glyph row is its leftmost column, so the second column tested below is bit 2.
    const auto one = *digitfont::GlyphFor('1');
    const auto zero = *digitfont::GlyphFor('0');
    for (int gy = 0; gy < digitfont::kGlyphHeight; ++gy) {
        const int y = 4 + gy;
        EXPECT_EQ(wide.At(0, y) == kLime, ((one[gy] >> 2) & 1) == 1) << "row " << y;
        EXPECT_EQ(wide.At(15, y) == kLime, ((zero[gy] >> 2) & 1) == 1) << "row " << y;
    }
    EXPECT_LT(inkCount(wide), glyphInk('1') + 3 * glyphInk('0'));
}

TEST(TrayIconDrawing, BackgroundFillsEverythingAndUnknownCharactersAreSkipped) {
    const IconBitmap empty = RenderTextBitmap("", kLime, Rgb(1, 2, 3));
    for (auto p : empty.Pixels) {
        ASSERT_EQ(p, Rgb(1, 2, 3));
    }
    // A skipped character must take up no width either: if "x" or the space advanced the position,
    // the 5 would no longer be centred and the two pictures would differ.
    EXPECT_EQ(Art(RenderTextBitmap("x5 ", kLime, kBlack), kLime),
              Art(RenderTextBitmap("5", kLime, kBlack), kLime));
    // Bits above the colour (a system-colour flag) are not drawn.
    EXPECT_EQ(RenderTextBitmap("", kLime, 0xFF000000u | Rgb(9, 9, 9)).At(0, 0), Rgb(9, 9, 9));
}

// The pictures for trays of 22 and 24 pixels: glyphs of 6 x 10 with strokes
// one pixel wide, centred, and clipped on both sides like the 16 x 16 one.
TEST(TrayIconDrawing, LargerTraysGetTheGlyphsSpreadOnWholePixels) {
    // Glyphs are 6 columns wide here with a gap of 1. At 22 a "5" starts at x = (22 - 6) / 2 = 8,
    // y = (22 - 10) / 2 = 6, while "1000" is 27 wide and starts at x = -2, losing two columns on
    // the left and three on the right. At 24 "125" is 20 wide and starts at x = 2; the first
    // column of its "1" is blank, so ink begins at x = 3.
    struct Row {
        int size;
        const char* text;
        std::vector<std::string> art;
    } rows[] = {
        {22,
         "5",
         {
             "......................", "......................", "......................",
             "......................", "......................", "......................",
             "........######........", "........#.............", "........#.............",
             "........#####.........", ".............#........", ".............#........",
             ".............#........", "........#....#........", "........#....#........",
             ".........####.........", "......................", "......................",
             "......................", "......................", "......................",
             "......................",
         }},
        {22,
         "1000",
         {
             "......................", "......................", "......................",
             "......................", "......................", "......................",
             ".##...####...####...##", "###..#....#.#....#.#..", "###..#....#.#....#.#..",
             ".##..#....#.#....#.#..", ".##..#....#.#....#.#..", ".##..#....#.#....#.#..",
             ".##..#....#.#....#.#..", ".##..#....#.#....#.#..", ".##..#....#.#....#.#..",
             "####..####...####...##", "......................", "......................",
             "......................", "......................", "......................",
             "......................",
         }},
        {24,
         "125",
         {
             "........................", "........................", "........................",
             "........................", "........................", "........................",
             "........................", ".....##...####..######..", "...####..#....#.#.......",
             "...####..#....#.#.......", ".....##.......#.#####...", ".....##.....##.......#..",
             ".....##...##.........#..", ".....##...##.........#..", ".....##..#......#....#..",
             ".....##..#......#....#..", "...#####.######..####...", "........................",
             "........................", "........................", "........................",
             "........................", "........................", "........................",
         }},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Art(RenderTextBitmapAt(r.size, r.text, kLime, kBlack), kLime), r.art)
            << r.size << " \"" << r.text << "\"";
    }
}

TEST(TrayIconColours, NearestTableEntry) {
    // The index found here is what ends up in the pixel data, so the order of the table matters as
    // much as its colours. Rgb(200, 0, 0) is 55 away from red at 255 and 72 from maroon at 128,
    // giving 9. Rgb(64, 0, 0) is 64 away from both black and maroon, and the tie goes to the lower
    // index, 0.
    const auto table = FillColourTable(4);
    struct Row {
        std::uint32_t colour;
        int index;
    } rows[] = {
        {kBlack, 0},
        {kLime, 10},
        {Rgb(255, 255, 255), 15},
        {Rgb(200, 0, 0), 9},       // nearer red than maroon
        {Rgb(100, 100, 100), 8},   // grey
        {Rgb(0, 200, 0), 10},      // nearer lime than green
        {Rgb(64, 0, 0), 0},        // halfway between black and maroon: lower index
        {0xFF000000u | kLime, 10}, // bits above the colour are ignored
    };
    for (const auto& r : rows) {
        EXPECT_EQ(NearestColourIndex(table, r.colour), r.index) << std::hex << r.colour;
    }
}

TEST(TrayIconImage, LayoutOfTheIconImage) {
    const auto image = BuildIconImage(RenderTextBitmap("5", kLime, kBlack), 32, 32, 4);
    ASSERT_TRUE(image);
    // 40 bytes of header, 64 of colour table, 32 rows of 16 bytes of pixels and 32 rows of 4 bytes
    // of mask: 40 + 64 + 512 + 128 = 744.
    ASSERT_EQ(image->size(), 744u);
    EXPECT_EQ(Le32(*image, 0), 40u); // biSize
    EXPECT_EQ(Le32(*image, 4), 32u); // biWidth
    EXPECT_EQ(Le32(*image, 8), 64u); // biHeight: colour rows and mask rows
    EXPECT_EQ(Le16(*image, 12), 1u); // biPlanes
    EXPECT_EQ(Le16(*image, 14), 4u); // biBitCount
    // The remaining header fields, from compression to the colour counts, stay zero. For a 4-bit
    // image a zero colour count means the full table of 16 entries.
    for (std::size_t at = 16; at < 40; ++at) {
        EXPECT_EQ((*image)[at], 0) << "header byte " << at;
    }
    for (std::size_t i = 0; i < 16; ++i) {
        const std::uint32_t c = kIconPalette[i];
        // The palette constant holds red in its low byte, while a table entry in the image is
        // blue, green, red, zero; the bytes are swapped on the way.
        const std::size_t at = 40 + i * 4;
        EXPECT_EQ((*image)[at], (c >> 16) & 0xFF) << "blue of " << i;
        EXPECT_EQ((*image)[at + 1], (c >> 8) & 0xFF) << "green of " << i;
        EXPECT_EQ((*image)[at + 2], c & 0xFF) << "red of " << i;
        EXPECT_EQ((*image)[at + 3], 0);
    }
    // A zero mask bit makes the pixel opaque, so the background colour is drawn rather than
    // letting the taskbar show through.
    for (std::size_t at = 744 - 128; at < 744; ++at) {
        ASSERT_EQ((*image)[at], 0) << "mask byte " << at;
    }
}

TEST(TrayIconImage, EverySourcePixelBecomesATwoByTwoBlockOfItsNearestEntry) {
    // Neither colour is in the table.
    const std::uint32_t text = Rgb(0, 200, 0);
    // The text is nearest to lime, entry 10, and this background to black, entry 0, so only these
    // two indexes may appear.
    const std::uint32_t back = Rgb(10, 10, 30);
    const IconBitmap source = RenderTextBitmap("57", text, back);
    const auto image = BuildIconImage(source, 32, 32, 4);
    ASSERT_TRUE(image);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Halving both coordinates maps four target pixels to one source pixel: x 14 and 15
            // with y 8 and 9 all come from source pixel (7, 4).
            const int expected = source.At(x / 2, y / 2) == text ? 10 : 0;
            ASSERT_EQ(ImageIndex(*image, x, y), expected) << x << "," << y;
        }
    }
}

// 16, 22 and 24 are drawn at their own size and copied pixel for pixel, both
// colours matched to the table as at 32; any other size has no picture.
TEST(TrayIconImage, EveryTraySizeIsItsOwnPictureInTheMatchedColours) {
    const std::uint32_t text = Rgb(0, 200, 0);   // nearest: lime, 10
    const std::uint32_t back = Rgb(230, 20, 20); // nearest: red, 9
    for (int size : {16, 22, 24}) {
        // At 22 pixels this is 12 * 22 = 264 bytes of colour rows and 4 * 22 = 88 of mask rows,
        // which makes the whole file 22 + 40 + 64 + 264 + 88 = 478 bytes.
        const std::size_t colourBytes = static_cast<std::size_t>(DibRowBytes(size, 4) * size);
        const std::size_t maskBytes = static_cast<std::size_t>(DibRowBytes(size, 1) * size);
        // The texts cover centred digits, a minus sign, text too wide for the picture, and no text
        // at all, where the background alone must remain.
        for (const char* t : {"5", "125", "-3", "1000", "88888", ""}) {
            SCOPED_TRACE(testing::Message() << size << " \"" << t << "\"");
            const auto file = TextIconFileAt(size, t, text, back);
            ASSERT_TRUE(file);
            ASSERT_EQ(file->size(), 22 + 40 + 64 + colourBytes + maskBytes);
            EXPECT_EQ((*file)[6], size);
            EXPECT_EQ((*file)[7], size);
            EXPECT_EQ((*file)[8], 16);
            // The icon directory takes 6 bytes and its single entry 16. Dropping them leaves the
            // image, so the offsets below count from its own header.
            const std::vector<std::uint8_t> image(file->begin() + 22, file->end());
            EXPECT_EQ(Le32(image, 4), static_cast<std::uint32_t>(size));
            EXPECT_EQ(Le32(image, 8), static_cast<std::uint32_t>(2 * size));
            EXPECT_EQ(Le16(image, 14), 4u);
            // The reference picture keeps the unmatched colours. It says which pixels are text,
            // and the file must hold entry 10 there and 9 elsewhere.
            const IconBitmap picture = RenderTextBitmapAt(size, t, text, back);
            ASSERT_EQ(picture.Width, size);
            ASSERT_EQ(picture.Height, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    ASSERT_EQ(ImageIndexAt(image, size, x, y), picture.At(x, y) == text ? 10 : 9)
                        << x << "," << y;
                }
            }
            for (std::size_t at = image.size() - maskBytes; at < image.size(); ++at) {
                ASSERT_EQ(image[at], 0) << "mask byte " << at;
            }
        }
    }
    EXPECT_EQ(RenderTextBitmapAt(16, "125", text, back).Pixels,
              RenderTextBitmap("125", text, back).Pixels);
    // Size 32 must give the same file as the function without a size, whose picture is the 16 x 16
    // one doubled.
    EXPECT_EQ(TextIconFileAt(32, "42", kLime, kBlack), TextIconFile("42", kLime, kBlack));
    // A size without a picture gives no file and an empty bitmap; it does not fall back to the
    // nearest known size.
    for (int size : {0, 20, 48}) {
        EXPECT_FALSE(TextIconFileAt(size, "42", kLime, kBlack)) << size;
        EXPECT_TRUE(RenderTextBitmapAt(size, "42", kLime, kBlack).Pixels.empty()) << size;
    }
}

TEST(TrayIconImage, ConvertDibDepthsAndCopyWithoutStretch) {
    const IconBitmap source = RenderTextBitmap("8", Rgb(255, 255, 255), kBlack);
    // A depth of 8, a zero width and a source without pixels are each refused with an empty
    // result.
    EXPECT_FALSE(ConvertDib(source, 32, 32, 8, true));
    EXPECT_FALSE(ConvertDib(source, 0, 32, 4, true));
    EXPECT_FALSE(ConvertDib(IconBitmap{}, 32, 32, 4, true));

    const auto mono = ConvertDib(source, 16, 16, 1, true);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->ColourTable, (std::vector<std::uint32_t>{0, Rgb(255, 255, 255)}));
    ASSERT_EQ(mono->Bits.size(), 16u * 4); // rows padded to 4 bytes
    // Picture row 4 of "8" is ".##." at x 6..9: ink at x 7 (lowest bit of
    // byte 0) and x 8 (highest bit of byte 1). Row 5 "#..#": x 6 and x 9.
    EXPECT_EQ(mono->Bits[(15 - 4) * 4], 0b00000001);
    EXPECT_EQ(mono->Bits[(15 - 4) * 4 + 1], 0b10000000);
    // The leftmost pixel of a byte is its highest bit, so x 6 is bit 1 of byte 0 and x 9 is bit 6
    // of byte 1.
    EXPECT_EQ(mono->Bits[(15 - 5) * 4], 0b00000010);
    EXPECT_EQ(mono->Bits[(15 - 5) * 4 + 1], 0b01000000);

    // Without stretching the 16 x 16 lands in the top-left corner unscaled and
    // the rest is entry 0: picture row 4 is stored row 27, x 6 black, x 7 white.
    const auto copied = ConvertDib(source, 32, 32, 4, false);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Bits[(31 - 4) * 16 + 3], 0x0F); // x 6 = 0, x 7 = white (15)
    for (std::size_t row = 0; row < 32; ++row) {
        for (std::size_t byte = 0; byte < 16; ++byte) {
            // Because rows are stored bottom up, the copied picture occupies stored rows 16 to 31,
            // and its 16 columns fill the first 8 bytes of each.
            if (row < 16 || byte >= 8) { // picture rows 16..31 or columns 16..31
                ASSERT_EQ(copied->Bits[row * 16 + byte], 0) << row << "," << byte;
            }
        }
    }
}

TEST(TrayIconImage, IcoFileWrapsTheImage) {
    const auto file = TextIconFile("42", kLime, kBlack);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 6u + 16u + 744u);
    EXPECT_EQ(Le16(*file, 0), 0u);  // reserved
    EXPECT_EQ(Le16(*file, 2), 1u);  // icon
    EXPECT_EQ(Le16(*file, 4), 1u);  // one image
    EXPECT_EQ((*file)[6], 32);      // width
    EXPECT_EQ((*file)[7], 32);      // height
    EXPECT_EQ((*file)[8], 16);      // colours
    EXPECT_EQ(Le16(*file, 10), 1u); // planes
    EXPECT_EQ(Le16(*file, 12), 4u); // bits
    EXPECT_EQ(Le32(*file, 14), 744u);
    // The image offset counts from the start of the file: 6 bytes of directory plus one 16-byte
    // entry.
    EXPECT_EQ(Le32(*file, 18), 22u);
    const auto image = BuildIconImage(RenderTextBitmap("42", kLime, kBlack), 32, 32, 4);
    EXPECT_TRUE(std::equal(image->begin(), image->end(), file->begin() + 22));

    // Ten bytes cannot hold the 40-byte image header, so there is nothing to wrap and no file
    // comes back.
    EXPECT_FALSE(WrapAsIcoFile(std::vector<std::uint8_t>(10, 0)));
}

// FNV-1a, 64 bits: a short fingerprint of a whole file.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        // The byte is mixed in before the multiplication, which is what sets FNV-1a apart from
        // FNV-1. The product wraps modulo 2 to the 64, which unsigned arithmetic guarantees.
        h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// The 32 x 32 icon every tray has always been given, pinned byte for byte:
// the files these texts and colours made before the icon had other sizes.
TEST(TrayIconImage, ThirtyTwoPixelFileIsUnchanged) {
    // The rows take a single digit, three digits, a clipped text with colours outside the table, a
    // colour with flag bits above it, and an empty text. A mismatch shows only that some byte
    // changed, not which one; the layout tests above help to find it.
    struct Row {
        const char* text;
        std::uint32_t textColour, backColour;
        std::uint64_t fingerprint;
    } rows[] = {
        {"5", kLime, kBlack, 0xb2e5eb568e961239ull},
        {"125", Rgb(255, 0, 0), Rgb(255, 255, 255), 0x5febeddf10baabf9ull},
        {"1000", Rgb(0, 200, 0), Rgb(10, 10, 30), 0x0e02149a215bcf39ull},
        {"-3", 0xFF000000u | kLime, Rgb(128, 128, 128), 0xd7539fe911bb8b09ull},
        {"", kLime, kBlack, 0xa490004cff39d9b9ull},
    };
    for (const auto& r : rows) {
        const auto file = TextIconFile(r.text, r.textColour, r.backColour);
        ASSERT_TRUE(file) << r.text;
        EXPECT_EQ(file->size(), 766u) << r.text;
        EXPECT_EQ(Fingerprint(*file), r.fingerprint) << std::hex << "\"" << r.text << "\"";
    }
}

TEST(TrayTooltipText, LinesNumbersAndCut) {
    struct Row {
        std::string user;
        int minutes, received, sent;
        std::string expected;
    } rows[] = {
        {"гость", 125, 300, 20, "гость\nпросидел 2:5\nIN 300Кб,OUT 20Кб"},
        {"a", 0, 0, 0, "a\nпросидел 0:0\nIN 0Кб,OUT 0Кб"},
        {"a", 60, -1, 7, "a\nпросидел 1:0\nIN -1Кб,OUT 7Кб"},
        {"все пользователи", -125, 1, 2, "все пользователи\nпросидел -2:5\nIN 1Кб,OUT 2Кб"},
        {"x", INT32_MIN, 0, 0, "x\nпросидел -35791394:8\nIN 0Кб,OUT 0Кб"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TrayTooltip(r.user, r.minutes, r.received, r.sent), r.expected);
    }
}

TEST(TrayTooltipText, LongNameLosesTheTailAtSixtyCharacters) {
    // 40 Cyrillic letters: 80 bytes, but 40 characters.
    std::string name;
    // The limit counts characters, not bytes. Counted in bytes, 60 would already end the text
    // after 30 of these two-byte letters.
    for (int i = 0; i < 40; ++i) {
        name += "ж";
    }
    // name(40) + "\n"(1) + "просидел 2:5"(12) + "\n"(1) = 54; six more: "IN 300".
    EXPECT_EQ(TrayTooltip(name, 125, 300, 20), name + "\nпросидел 2:5\nIN 300");
    // A name longer than the limit uses all of it, so the time and the traffic disappear
    // completely.
    EXPECT_EQ(TrayTooltip(std::string(70, 'n'), 1, 2, 3), std::string(60, 'n'));
}

TEST(TrayTooltipText, FirstCodePointsKeepsWholeCharacters) {
    EXPECT_EQ(FirstCodePoints("жжж", 2), "жж");
    EXPECT_EQ(FirstCodePoints("ab", 5), "ab");
    // A cut-off sequence at the end counts its lead byte as one character.
    EXPECT_EQ(FirstCodePoints(std::string("a\xD0", 2), 2), std::string("a\xD0", 2));
    // 0xD0 announces a two-byte character, but "z" is no continuation byte. The stray lead byte
    // counts as one character by itself and must not swallow the letter after it.
    EXPECT_EQ(FirstCodePoints(std::string("\xD0z", 2), 1), std::string("\xD0", 1));
}

TEST(TrayIconStyle, StylesChooseWhatIsShown) {
    MemoryStatus memory;
    memory.MemoryLoad = 37;
    memory.AvailPhys = (1000ull << 20) + 12345;
    memory.AvailVirtual = 5ull << 30;
    struct Row {
        int style;
        int minutes;
        TrayIconKind kind;
        std::string text;
    } rows[] = {
        {0, 5, TrayIconKind::ProgramIcon, ""}, {1, 5, TrayIconKind::Digital, "5"},
        {1, -3, TrayIconKind::Digital, "-3"},  {2, 5, TrayIconKind::Digital, "0.9"},
        {3, 5, TrayIconKind::Digital, "37"},   {4, 5, TrayIconKind::Digital, "5.0"},
        {5, 5, TrayIconKind::Unchanged, ""},   {7, 5, TrayIconKind::Unchanged, ""},
        {-1, 5, TrayIconKind::Unchanged, ""},
    };
    for (const auto& r : rows) {
        const TrayIconPlan plan = PlanTrayIcon(r.style, r.minutes, memory);
        EXPECT_EQ(plan.Kind, r.kind) << "style " << r.style;
        EXPECT_EQ(plan.Text, r.text) << "style " << r.style;
    }
}

// A figure whose digits do not fit the icon moves to the next unit that fits,
// cut toward zero, and never loses digits off its sides.
TEST(TrayIconFigure, TooLongFiguresShowInTheNextUnitThatFits) {
    struct Row {
        std::int64_t value;
        FigureUnit unit;
        std::string text;
        bool exact;
    } rows[] = {
        {999, FigureUnit::Megabytes, "999", true},
        {1000, FigureUnit::Megabytes, "0.9", false},
        {22974, FigureUnit::Megabytes, "22.4", false}, // five digits
        {99999, FigureUnit::Megabytes, "97.6", false},
        {102400, FigureUnit::Megabytes, "100", false},  // 100.0 GB is too wide: whole GB
        {1048575, FigureUnit::Megabytes, "0.9", false}, // 1023.9 GB: terabytes
        {134217727, FigureUnit::Megabytes, "127", false},
        {59, FigureUnit::Minutes, "59", true},
        {1234, FigureUnit::Minutes, "20.5", false},
        {1440, FigureUnit::Minutes, "24.0", false},
        {-99, FigureUnit::Minutes, "-99", true},
        {-125, FigureUnit::Minutes, "-2.0", false},
        {-1234, FigureUnit::Minutes, "-20", false},
        {100, FigureUnit::Plain, "100", true},
    };
    for (const auto& r : rows) {
        const IconFigure figure = FitIconFigure(r.value, r.unit);
        EXPECT_EQ(figure.Text, r.text) << r.value;
        EXPECT_EQ(figure.Exact, r.exact) << r.value;
        EXPECT_TRUE(FitsIcon(figure.Text)) << r.value;
    }
}

TEST(TrayIconFigure, FiveDigitsOfFreeMemoryDrawAsGigabytesAndTheTooltipKeepsThem) {
    MemoryStatus memory;
    memory.AvailPhys = 22974ull << 20;
    const TrayIconPlan plan = PlanTrayIcon(2, 0, memory);
    EXPECT_EQ(plan.Text, "22.4");
    EXPECT_EQ(plan.ExactFigure, "свободно ОП 22974Мб");
    EXPECT_EQ(TrayTooltip("a", 1, 2, 3, "\n", plan.ExactFigure),
              "a\nпросидел 0:1\nIN 2Кб,OUT 3Кб\nсвободно ОП 22974Мб");
    // A figure that fits adds nothing to the tooltip.
    EXPECT_TRUE(PlanTrayIcon(2, 0, MemoryStatus{0, 999ull << 20, 0}).ExactFigure.empty());
    EXPECT_TRUE(PlanTrayIcon(1, 1234, memory).ExactFigure.empty());

    // "22.4" fills the picture from edge to edge: 4 + 1 + 4 + 1 + 1 + 1 + 4.
    EXPECT_EQ(MeasureIconText("22.4").Width, 16);
    const std::vector<std::string> art = Art(RenderTextBitmap("22.4", kLime, kBlack), kLime);
    EXPECT_EQ(art[10], "####.####.#....#");
    EXPECT_EQ(art[4], ".##...##....#..#");
}

} // namespace
