// Conversion tables of code page 1251 and its case folding. Written out by
// hand so that the store needs neither iconv nor Qt.
#include "store/cp1251.h"

#include <array>
#include <cstdint>

namespace cp1251 {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

char32_t CodePoint(unsigned char b) {
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80];
}

// The byte for a code point, or -1 when cp1251 has none.
int ByteOf(char32_t cp) {
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    for (int c = 0xC0; c <= 0xDF; ++c) // А..Я
        t[c] = static_cast<unsigned char>(c + 32);
    // Capitals outside the А..Я run and their small letters.
    constexpr unsigned char pairs[][2] = {
        {0xA8, 0xB8}, // Ё ё
        {0x80, 0x90}, // Ђ ђ
        {0x81, 0x83}, // Ѓ ѓ
        {0x8A, 0x9A}, // Љ љ
        {0x8C, 0x9C}, // Њ њ
        {0x8D, 0x9D}, // Ќ ќ
        {0x8E, 0x9E}, // Ћ ћ
        {0x8F, 0x9F}, // Џ џ
        {0xA1, 0xA2}, // Ў ў
        {0xA3, 0xBC}, // Ј ј
        {0xA5, 0xB4}, // Ґ ґ
        {0xAA, 0xBA}, // Є є
        {0xAF, 0xBF}, // Ї ї
        {0xB2, 0xB3}, // І і
        {0xBD, 0xBE}, // Ѕ ѕ
    };
    for (const auto& p : pairs)
        t[p[0]] = p[1];
    return t;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

} // namespace

bool FromUtf8(std::string_view utf8, std::string& out) {
    out.clear();
    out.reserve(utf8.size());
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t len;
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(b0));
            ++i;
            continue;
        }
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            cp = b0 & 0x1F;
            len = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            cp = b0 & 0x0F;
            len = 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            cp = b0 & 0x07;
            len = 4;
        } else {
            return false; // stray continuation byte, overlong lead or beyond U+10FFFF
        }
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        const int byte = ByteOf(cp);
        if (byte < 0)
            return false;
        out.push_back(static_cast<char>(byte));
        i += len;
    }
    return true;
}

void AppendUtf8(std::string_view bytes, std::string& out) {
    std::size_t extra = 0; // bytes beyond one per character
    for (char ch : bytes) {
        const char32_t cp = CodePoint(static_cast<unsigned char>(ch));
        extra += cp < 0x80 ? 0 : cp < 0x800 ? 1 : 2;
    }
    if (extra == 0) {
        out.append(bytes);
        return;
    }
    std::size_t at = out.size();
    out.resize(at + bytes.size() + extra);
    for (char ch : bytes) {
        const char32_t cp = CodePoint(static_cast<unsigned char>(ch));
        if (cp < 0x80) {
            out[at++] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            out[at++] = static_cast<char>(0xC0 | (cp >> 6));
            out[at++] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out[at++] = static_cast<char>(0xE0 | (cp >> 12));
            out[at++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[at++] = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
}

unsigned char Fold(unsigned char c) {
    return kFold[c];
}

bool FoldEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

std::size_t FoldHash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char c : s) {
        h ^= kFold[static_cast<unsigned char>(c)];
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

} // namespace cp1251
