// The digital tray icon's drawing: measure, fill, centre, clip.
#include "tray/text_icon.h"

#include "tray/digit_font.h"

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

int GlyphCount(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (digitfont::GlyphFor(c)) {
            ++n;
        }
    }
    return n;
}

} // namespace

TextExtent MeasureIconText(const std::string& text) {
    const int n = GlyphCount(text);
    // The gap after the last glyph is not ink, so it does not count: one digit
    // then sits exactly in the middle of the picture.
    const int width =
        n == 0 ? 0 : n * digitfont::kAdvance - (digitfont::kAdvance - digitfont::kGlyphWidth);
    return {width, digitfont::kGlyphHeight};
}

IconBitmap RenderTextBitmap(const std::string& text, std::uint32_t textColour,
                            std::uint32_t backColour) {
    IconBitmap bmp;
    bmp.Width = kTextIconSize;
    bmp.Height = kTextIconSize;
    bmp.Pixels.assign(static_cast<std::size_t>(kTextIconSize * kTextIconSize),
                      backColour & kRgbMask);

    const TextExtent extent = MeasureIconText(text);
    const int left = (kTextIconSize - extent.Width) / 2;
    const int top = (kTextIconSize - extent.Height) / 2;

    int penX = left;
    for (char c : text) {
        const auto glyph = digitfont::GlyphFor(c);
        if (!glyph) {
            continue;
        }
        for (int gy = 0; gy < digitfont::kGlyphHeight; ++gy) {
            const int y = top + gy;
            if (y < 0 || y >= kTextIconSize) {
                continue;
            }
            const std::uint8_t row = (*glyph)[static_cast<std::size_t>(gy)];
            for (int gx = 0; gx < digitfont::kGlyphWidth; ++gx) {
                const int x = penX + gx;
                const bool ink = (row >> (digitfont::kGlyphWidth - 1 - gx)) & 1u;
                if (ink && x >= 0 && x < kTextIconSize) {
                    bmp.Pixels[static_cast<std::size_t>(y * kTextIconSize + x)] =
                        textColour & kRgbMask;
                }
            }
        }
        penX += digitfont::kAdvance;
    }
    return bmp;
}
