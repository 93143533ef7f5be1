// The digital tray icon's drawing: measure, fill, centre, clip.
#include "tray/text_icon.h"

#include <array>
#include <numeric>

#include "tray/digit_font.h"

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// How the digit font's pixels land on a picture: each glyph column and row
// drawn this many pixels wide and high, glyphs this many pixels apart.
struct GlyphLayout {
    std::array<int, digitfont::kGlyphWidth> ColumnWidths;
    std::array<int, digitfont::kGlyphHeight> RowHeights;
    int Gap;

    /// The drawn width of one character: its ink columns only.
    int WidthOf(char c) const {
        return std::accumulate(ColumnWidths.begin(),
                               ColumnWidths.begin() + digitfont::InkColumns(c), 0);
    }
    int GlyphHeight() const { return std::accumulate(RowHeights.begin(), RowHeights.end(), 0); }
};

constexpr int kFontGap = digitfont::kAdvance - digitfont::kGlyphWidth;

constexpr GlyphLayout kPlainLayout{{1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, kFontGap};

// For 22 and 24 pixels, where a whole-pixel scale of two no longer fits
// three digits and any other scale would smear: the outer columns (the
// upright strokes) and the rows of the bars stay one pixel, the inner
// columns and the rows between the bars are doubled. A glyph becomes 6 x 10
// with one-pixel strokes, filling about the share of the picture it fills
// at 16 and 32, and three digits still fit.
constexpr GlyphLayout kSpreadLayout{{1, 2, 2, 1}, {1, 2, 1, 1, 2, 2, 1}, kFontGap};

TextExtent Measure(const std::string& text, const GlyphLayout& layout) {
    int width = 0;
    bool any = false;
    for (char c : text) {
        if (digitfont::GlyphFor(c)) {
            width += layout.WidthOf(c) + layout.Gap;
            any = true;
        }
    }
    // The gap after the last glyph is not ink, so it does not count: one digit
    // then sits exactly in the middle of the picture.
    return {any ? width - layout.Gap : 0, layout.GlyphHeight()};
}

IconBitmap Draw(int size, const GlyphLayout& layout, const std::string& text,
                std::uint32_t textColour, std::uint32_t backColour) {
    IconBitmap bmp;
    bmp.Width = size;
    bmp.Height = size;
    bmp.Pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                      backColour & kRgbMask);
    const std::uint32_t ink = textColour & kRgbMask;
    auto fill = [&](int left, int top, int width, int height) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                if (x >= 0 && x < size && y >= 0 && y < size) {
                    bmp.Pixels[static_cast<std::size_t>(y * size + x)] = ink;
                }
            }
        }
    };

    const TextExtent extent = Measure(text, layout);
    int penX = (size - extent.Width) / 2;
    const int top = (size - extent.Height) / 2;
    for (char c : text) {
        const auto glyph = digitfont::GlyphFor(c);
        if (!glyph) {
            continue;
        }
        int y = top;
        for (int gy = 0; gy < digitfont::kGlyphHeight; ++gy) {
            const std::uint8_t row = (*glyph)[static_cast<std::size_t>(gy)];
            const int height = layout.RowHeights[static_cast<std::size_t>(gy)];
            int x = penX;
            for (int gx = 0; gx < digitfont::InkColumns(c); ++gx) {
                const int width = layout.ColumnWidths[static_cast<std::size_t>(gx)];
                if ((row >> (digitfont::kGlyphWidth - 1 - gx)) & 1u) {
                    fill(x, y, width, height);
                }
                x += width;
            }
            y += height;
        }
        penX += layout.WidthOf(c) + layout.Gap;
    }
    return bmp;
}

} // namespace

TextExtent MeasureIconText(const std::string& text) {
    return Measure(text, kPlainLayout);
}

IconBitmap RenderTextBitmap(const std::string& text, std::uint32_t textColour,
                            std::uint32_t backColour) {
    return Draw(kTextIconSize, kPlainLayout, text, textColour, backColour);
}

IconBitmap RenderTextBitmapAt(int size, const std::string& text, std::uint32_t textColour,
                              std::uint32_t backColour) {
    switch (size) {
    case kTextIconSize:
        return RenderTextBitmap(text, textColour, backColour);
    case 22:
    case 24:
        return Draw(size, kSpreadLayout, text, textColour, backColour);
    default:
        return {};
    }
}
