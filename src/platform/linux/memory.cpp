// Memory figures from /proc/meminfo.
#include "platform/linux/memory.h"

#include "platform/linux/sys_files.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform_linux {
namespace {

// Turns the kernel's memory table into a MemoryStatus. ReadMemoryStatus reads the file once, while
// MemoryStatusReader keeps a descriptor and a text buffer between calls; both hand the whole text
// to ParseMeminfo, which looks up each figure by name through Field.
constexpr const char* kMeminfo = "/proc/meminfo";

// The value of a "Name:   123 kB" line, in bytes.
std::optional<std::uint64_t> Field(std::string_view text, std::string_view name) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // The colon must follow the name directly, so a longer name that merely starts the same
        // way is passed over.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        std::uint64_t kb = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
        if (ec != std::errc() || ptr == line.data())
            return std::nullopt;
        return kb * 1024;
    }
    return std::nullopt;
}

} // namespace

MemoryStatus ParseMeminfo(std::string_view text) {
    MemoryStatus status;
    auto total = Field(text, "MemTotal");
    // A zero total would be the divisor of the load below.
    if (!total || *total == 0)
        return status;
    auto avail = Field(text, "MemAvailable");
    if (!avail)
        avail = Field(text, "MemFree");
    // Capped at the total, so the available share stays within 100 and the unsigned subtraction
    // below cannot wrap.
    std::uint64_t availPhys = std::min(avail.value_or(0), *total);
    status.AvailPhys = availPhys;
    status.AvailVirtual = availPhys + Field(text, "SwapFree").value_or(0);
    // With 4000 kB available of 16000 kB the share is 25 and the load 75; the share rounds down,
    // so the load rounds up.
    status.MemoryLoad = static_cast<std::uint32_t>(100 - availPhys * 100 / *total);
    return status;
}

MemoryStatus ReadMemoryStatus() {
    auto text = ReadSmallFile(kMeminfo);
    return text ? ParseMeminfo(*text) : MemoryStatus{};
}

MemoryStatusReader::~MemoryStatusReader() {
    if (fd_ >= 0)
        close(fd_);
}

bool MemoryStatusReader::ReadText(std::string& text) {
    if (fd_ < 0)
        fd_ = open(kMeminfo, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    text.clear();
    char buf[4096];
    for (;;) {
        // The offset is the length read so far, so every call starts at 0 whatever the
        // descriptor's own position.
        ssize_t n = pread(fd_, buf, sizeof buf, static_cast<off_t>(text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Forgetting the descriptor is what makes the second attempt in Read open the file
            // again.
            close(fd_);
            fd_ = -1;
            return false;
        }
        if (n == 0)
            return true;
        text.append(buf, static_cast<std::size_t>(n));
    }
}

MemoryStatus MemoryStatusReader::Read() {
    // One reopen when the kept file fails, as after a fork's close-all.
    if (ReadText(text_) || ReadText(text_))
        return ParseMeminfo(text_);
    return {};
}

} // namespace platform_linux
