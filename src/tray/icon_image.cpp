// Icon image building: nearest-colour conversion, the icon resource layout and
// the .ico wrapper. All multi-byte fields are written little-endian.
#include "tray/icon_image.h"

namespace {

// Turns a drawn text picture into the bytes of a one-image .ico file held in memory.
// TextIconFileAt and TextIconFile have the text drawn, BuildIconImage reduces it through
// ConvertDib to palette indexes and lays out header, colour table, colour rows and mask, and
// WrapAsIcoFile puts the directory in front. Colours travel as one number with red in the lowest
// byte and are turned round only when the colour table is written. Failure at a step passes up as
// nullopt, and no state is kept between calls.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

constexpr int kIconSize = 32;
constexpr int kIconBits = 4;
constexpr std::size_t kIcoDirSize = 6;
constexpr std::size_t kIcoEntrySize = 16;

// Low byte first whatever the machine's own order: 0x1234 goes out as 34 12. Bits above the low 16
// are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Reads back what Put32 wrote. The caller makes sure that at + 3 lies inside the vector.
std::uint32_t Get32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8) |
           (static_cast<std::uint32_t>(in[at + 2]) << 16) |
           (static_cast<std::uint32_t>(in[at + 3]) << 24);
}

// Written field by field, so padding and byte order of the struct don't matter. The fields add up
// to 40 bytes, with the width at offset 4, the height at 8 and the bit count at 14, where
// WrapAsIcoFile reads them.
void PutHeader(std::vector<std::uint8_t>& out, const BitmapInfoHeader& h) {
    Put32(out, h.biSize);
    Put32(out, static_cast<std::uint32_t>(h.biWidth));
    Put32(out, static_cast<std::uint32_t>(h.biHeight));
    Put16(out, h.biPlanes);
    Put16(out, h.biBitCount);
    Put32(out, h.biCompression);
    Put32(out, h.biSizeImage);
    Put32(out, static_cast<std::uint32_t>(h.biXPelsPerMeter));
    Put32(out, static_cast<std::uint32_t>(h.biYPelsPerMeter));
    Put32(out, h.biClrUsed);
    Put32(out, h.biClrImportant);
}

} // namespace

// Pixels store positions in this table, and the order also settles ties in NearestColourIndex.
const std::array<std::uint32_t, 16> kIconPalette = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
};

// Rows are padded to whole 32-bit units: 18 pixels at 4 bits are 72 bits, which take three units,
// so 12 bytes.
int DibRowBytes(int width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

std::vector<std::uint32_t> FillColourTable(int bitCount) {
    switch (bitCount) {
    case 1:
        return {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    case 4:
        return {kIconPalette.begin(), kIconPalette.end()};
    default:
        return {};
    }
}

// Compares by the sum of squared channel differences. In the 16-colour table Rgb(160, 160, 160) is
// 32 away per channel from both greys, so index 7, the lighter one, wins over 8. An empty table
// gives 0.
int NearestColourIndex(const std::vector<std::uint32_t>& table, std::uint32_t colour) {
    auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        long distance = 0;
        for (int shift : {0, 8, 16}) {
            const long d = channel(colour, shift) - channel(table[i], shift);
            distance += d * d;
        }
        // Strictly smaller only, so the lower index keeps a tie.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// With stretch the source is scaled to the target size by picking single pixels, without blending;
// otherwise its top left part is copied and cropped as needed. Other depths than 1 and 4, empty
// sizes and a pixel count that doesn't match the source's dimensions give nullopt.
std::optional<IndexedDib> ConvertDib(const IconBitmap& source, int width, int height, int bitCount,
                                     bool stretch) {
    if ((bitCount != 1 && bitCount != 4) || width < 1 || height < 1 || source.Width < 1 ||
        source.Height < 1 ||
        source.Pixels.size() !=
            static_cast<std::size_t>(source.Width) * static_cast<std::size_t>(source.Height)) {
        return std::nullopt;
    }
    IndexedDib dib;
    dib.Header.biWidth = width;
    dib.Header.biHeight = height;
    dib.Header.biBitCount = static_cast<std::uint16_t>(bitCount);
    dib.ColourTable = FillColourTable(bitCount);

    const int rowBytes = DibRowBytes(width, bitCount);
    // The zeros matter: pixels are ORed in below, and skipped pixels and row padding keep them.
    dib.Bits.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), 0);
    const bool scale = stretch && (width != source.Width || height != source.Height);
    const int pixelsPerByte = 8 / bitCount;
    // A separate flag, because 0 is a real colour (black) and can't mark "none yet".
    bool haveLast = false;
    std::uint32_t lastColour = 0;
    std::uint32_t lastIndex = 0;

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sx = x;
            int sy = y;
            if (scale) {
                // Rounds down, so the result stays below source.Width: from 32 to 16 pixels, x =
                // 15 reads column 30.
                sx = static_cast<int>(static_cast<long>(x) * source.Width / width);
                sy = static_cast<int>(static_cast<long>(y) * source.Height / height);
            } else if (x >= source.Width || y >= source.Height) {
                continue; // outside the copied source: stays entry 0
            }
            // The picture has few colours: match each run of one colour once.
            const std::uint32_t colour = source.At(sx, sy);
            if (!haveLast || colour != lastColour) {
                lastColour = colour;
                lastIndex = static_cast<std::uint32_t>(NearestColourIndex(dib.ColourTable, colour));
                haveLast = true;
            }
            const std::uint32_t index = lastIndex;
            // Bottom row first in the bits.
            const std::size_t row = static_cast<std::size_t>(height - 1 - y);
            const std::size_t at = row * static_cast<std::size_t>(rowBytes) +
                                   static_cast<std::size_t>(x / pixelsPerByte);
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit, x = 0 shifts by 7.
            const int shift = 8 - bitCount * (x % pixelsPerByte + 1);
            dib.Bits[at] = static_cast<std::uint8_t>(dib.Bits[at] | (index << shift));
        }
    }
    return dib;
}

std::optional<std::vector<std::uint8_t>> BuildIconImage(const IconBitmap& source, int width,
                                                        int height, int bitCount) {
    auto target = ConvertDib(source, width, height, bitCount, true);
    if (!target) {
        return std::nullopt;
    }
    const std::size_t maskBytes =
        static_cast<std::size_t>(DibRowBytes(width, 1)) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> image;
    image.reserve(kBitmapInfoHeaderSize + target->ColourTable.size() * 4 + target->Bits.size() +
                  maskBytes);

    BitmapInfoHeader header = target->Header;
    // Only this copy is doubled, as the icon format expects; WrapAsIcoFile halves the height again
    // for the directory entry.
    header.biHeight *= 2; // colour rows plus mask rows
    PutHeader(image, header);
    for (std::uint32_t c : target->ColourTable) {
        image.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF)); // blue
        image.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));  // green
        image.push_back(static_cast<std::uint8_t>(c & 0xFF));         // red
        image.push_back(0);
    }
    image.insert(image.end(), target->Bits.begin(), target->Bits.end());
    // A mask bit of 0 means the colour pixel is drawn, so the whole square is opaque, background
    // included.
    image.insert(image.end(), maskBytes, 0);
    return image;
}

// Takes size and depth from the image's own header, so the directory entry agrees with it. The
// length check must come before these reads.
std::optional<std::vector<std::uint8_t>> WrapAsIcoFile(const std::vector<std::uint8_t>& image) {
    if (image.size() < kBitmapInfoHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t width = Get32(image, 4);
    const std::uint32_t height = Get32(image, 8) / 2;
    const std::uint32_t bitCount = image[14] | (static_cast<std::uint32_t>(image[15]) << 8);
    // A negative size, read as unsigned, becomes huge and is refused here too.
    if (width == 0 || width > 256 || height == 0 || height > 256) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> file;
    file.reserve(kIcoDirSize + kIcoEntrySize + image.size());
    Put16(file, 0); // reserved
    Put16(file, 1); // type: icon
    Put16(file, 1); // one image
    // A size of 256 is written as 0; palette sizes above 255 likewise.
    file.push_back(static_cast<std::uint8_t>(width & 0xFF));
    file.push_back(static_cast<std::uint8_t>(height & 0xFF));
    file.push_back(static_cast<std::uint8_t>(bitCount < 8 ? (1u << bitCount) : 0));
    file.push_back(0); // reserved
    Put16(file, 1);    // planes
    Put16(file, bitCount);
    Put32(file, static_cast<std::uint32_t>(image.size()));
    // The image starts at byte 22, right after the directory and its single entry.
    Put32(file, static_cast<std::uint32_t>(kIcoDirSize + kIcoEntrySize));
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::optional<std::vector<std::uint8_t>>
TextIconFile(const std::string& text, std::uint32_t textColour, std::uint32_t backColour) {
    const auto image = BuildIconImage(RenderTextBitmap(text, textColour, backColour), kIconSize,
                                      kIconSize, kIconBits);
    if (!image) {
        return std::nullopt;
    }
    return WrapAsIcoFile(*image);
}

std::optional<std::vector<std::uint8_t>> TextIconFileAt(int size, const std::string& text,
                                                        std::uint32_t textColour,
                                                        std::uint32_t backColour) {
    // This size goes through RenderTextBitmap, whose picture BuildIconImage scales if it isn't 32
    // by 32 already.
    if (size == kIconSize) {
        return TextIconFile(text, textColour, backColour);
    }
    // Same size in and out: ConvertDib copies, it does not scale.
    const auto image = BuildIconImage(RenderTextBitmapAt(size, text, textColour, backColour), size,
                                      size, kIconBits);
    if (!image) {
        return std::nullopt;
    }
    return WrapAsIcoFile(*image);
}
