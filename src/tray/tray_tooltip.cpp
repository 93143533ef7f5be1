// Tooltip text of the tray icon.
#include "tray/tray_tooltip.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr const char* kSat = "просидел ";
constexpr const char* kIn = "IN ";
constexpr const char* kOut = "Кб,OUT ";
constexpr const char* kKb = "Кб";

// Length of the UTF-8 sequence that starts with this byte; 1 for stray bytes.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

} // namespace

std::string FirstCodePoints(const std::string& utf8, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < utf8.size(); ++n) {
        std::size_t len = SequenceLength(static_cast<unsigned char>(utf8[at]));
        // A sequence cut short or with a non-continuation byte counts its lead alone.
        for (std::size_t k = 1; k < len; ++k) {
            if (at + k >= utf8.size() ||
                (static_cast<unsigned char>(utf8[at + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        }
        at += len;
    }
    return utf8.substr(0, at);
}

std::string TrayTooltip(const std::string& user, int minutes, int receivedKb, int sentKb,
                        const std::string& lineBreak, const std::string& lastLine) {
    // 64 bits so that the magnitude of the lowest int is representable.
    const std::int64_t whole = minutes;
    const std::int64_t magnitude = whole < 0 ? -whole : whole;
    std::string text = user;
    text += lineBreak;
    text += kSat;
    if (whole < 0) {
        text += '-';
    }
    text += std::to_string(magnitude / 60);
    text += ':';
    text += std::to_string(magnitude % 60);
    text += lineBreak;
    text += kIn;
    text += std::to_string(receivedKb);
    text += kOut;
    text += std::to_string(sentKb);
    text += kKb;
    if (!lastLine.empty()) {
        text += lineBreak;
        text += lastLine;
    }
    return FirstCodePoints(text, kTrayTooltipLength);
}
