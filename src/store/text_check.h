// Whether a data file's content reads as INI text at all: a file of another
// kind (binary bytes, another format) named as the data file is kept byte
// for byte, and the user is told what it holds.
#pragma once

#include <cstddef>
#include <string_view>

/// How much of the start of a file the check reads.
inline constexpr std::size_t kIniTextCheckHead = 64 * 1024;

/// True when most lines that are not blank are neither a section header, a
/// key=value line nor a comment, or the content holds NUL bytes in most of
/// its lines: text the program did not write. Only the first
/// kIniTextCheckHead bytes (whole lines) are looked at.
bool MostlyNotIniText(std::string_view bytes);
