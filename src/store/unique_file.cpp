// New files under names no one can have planted beforehand: the temporary
// files of the data file's replace and of an export. A fixed name (such as
// "<file>.tmp") can be taken by another user or by a file that happens to
// have it; a random name, created exclusively and never through a link,
// cannot.
#include <atomic>
#include <cstdint>
#include <random>

#include "store/file_ops.h"

namespace fileops {

namespace {

constexpr std::size_t kRandomDigits = 16;
constexpr int kAttempts = 32;

std::uint64_t RandomNumber() {
    static std::atomic<std::uint64_t> counter{0};
    std::random_device device;
    const std::uint64_t drawn = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // Two draws that the system's source gave alike still differ by the counter.
    return drawn ^ (++counter * 0x9E3779B97F4A7C15ULL);
}

std::string Hex(std::uint64_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(kRandomDigits, '0');
    for (std::size_t i = kRandomDigits; i-- > 0; n >>= 4)
        text[i] = kDigits[n & 0xF];
    return text;
}

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

std::size_t LastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsSeparator(path[i]))
            return i;
    return std::string_view::npos;
}

} // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status CreateUniqueBeside(const std::string& target, std::string_view suffix, bool ownerOnly,
                          OpenFile& out, std::string& created) {
    Status s = Status::Failed;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        created = target + "." + Hex(RandomNumber()) + std::string(suffix);
        s = CreateNew(created, out, ownerOnly);
        if (s != Status::Exists)
            break;
    }
    if (s != Status::Ok)
        created.clear();
    return s;
}

bool IsUniqueNameFor(std::string_view name, std::string_view target, std::string_view suffix) {
    if (name.size() != target.size() + 1 + kRandomDigits + suffix.size() ||
        !name.starts_with(target) || !name.ends_with(suffix) || name[target.size()] != '.')
        return false;
    for (const char c : name.substr(target.size() + 1, kRandomDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace fileops
