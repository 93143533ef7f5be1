// Code page 1251 (the data file's bytes) to and from UTF-8 (the program's
// strings), and the letter-case folding that section and key names match by.
#pragma once

#include <string>
#include <string_view>

namespace cp1251 {

/// Converts UTF-8 text to cp1251 bytes. False when the text is not valid
/// UTF-8 or holds a character that cp1251 has no byte for; out is then
/// unspecified.
bool FromUtf8(std::string_view utf8, std::string& out);

/// Appends the UTF-8 form of cp1251 bytes to out. Every byte has one: the
/// one byte cp1251 leaves unassigned (0x98) stands for U+0098, so any file
/// round-trips.
void AppendUtf8(std::string_view bytes, std::string& out);

inline std::string ToUtf8(std::string_view bytes) {
    std::string out;
    AppendUtf8(bytes, out);
    return out;
}

/// The lower-case form of a cp1251 byte: Latin A-Z and every Cyrillic
/// capital of the code page (Ё, Ђ, Є, І, Ї, Ј, Љ, ... included) fold to
/// their small letters; every other byte is itself.
unsigned char Fold(unsigned char c);

/// True when a and b are the same name without regard to letter case.
bool FoldEqual(std::string_view a, std::string_view b);

/// A hash of the folded bytes, so that names equal under FoldEqual hash alike.
std::size_t FoldHash(std::string_view s);

} // namespace cp1251
