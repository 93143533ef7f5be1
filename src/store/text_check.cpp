#include "store/text_check.h"

#include <cstddef>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsIniLine(std::string_view line) {
    if (line.find('\0') != std::string_view::npos)
        return false;
    std::size_t b = 0;
    while (b < line.size() && IsBlank(line[b]))
        ++b;
    std::size_t e = line.size();
    while (e > b && IsBlank(line[e - 1]))
        --e;
    line = line.substr(b, e - b);
    if (line.front() == ';' || line.front() == '#')
        return true;
    if (line.front() == '[')
        return line.back() == ']';
    return line.find('=') != std::string_view::npos;
}

bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!IsBlank(c))
            return false;
    return true;
}

} // namespace

bool MostlyNotIniText(std::string_view bytes) {
    // A file of another kind shows itself in its first lines; looking at no
    // more than the head keeps every load of a large data file from paying
    // for a pass over all of it.
    if (bytes.size() > kIniTextCheckHead) {
        const std::size_t lastBreak = bytes.rfind('\n', kIniTextCheckHead);
        bytes =
            bytes.substr(0, lastBreak == std::string_view::npos ? kIniTextCheckHead : lastBreak);
    }
    std::size_t lines = 0, foreign = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (IsBlankLine(line))
            continue;
        ++lines;
        foreign += !IsIniLine(line);
    }
    return foreign * 2 > lines;
}
