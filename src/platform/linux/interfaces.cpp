// The network interface table from /sys/class/net.
#include "platform/linux/interfaces.h"

#include "platform/linux/sys_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform_linux {
namespace {

// Turns a class/net folder tree into interface rows. Read() compares the change generation with
// keptAt_: if they match, ReadCounters() refreshes just the byte counts through the descriptors
// held in links_. Otherwise, or when a counter fails, ReadAll() closes those descriptors and
// rebuilds links_ from the folder. On success the rows are copied out of links_, which owns the
// descriptors until CloseLinks() runs.
constexpr long kLoopbackType = 772; // ARPHRD_LOOPBACK

// Takes the leading number of the first line and ignores what follows, so "12 x" gives 12; an
// empty line or a value outside the range of T gives nothing.
template <typename T> std::optional<T> ReadNumber(const std::string& path) {
    auto line = ReadFirstLine(path);
    if (!line)
        return std::nullopt;
    T value{};
    const char* begin = line->data();
    const char* end = begin + line->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin)
        return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLoopback(const std::string& dir) {
    return ReadNumber<long>(dir + "/type").value_or(0) == kLoopbackType;
}

// The address is used only when its byte count equals addr_len: a length of 6 accepts
// "52:54:00:12:34:56". An empty result covers loopback as well as a missing or unparsable address.
std::vector<std::uint8_t> PhysAddrOf(const std::string& dir) {
    if (IsLoopback(dir))
        return {};
    auto length = ReadNumber<long>(dir + "/addr_len");
    if (!length || *length <= 0)
        return {};
    auto text = ReadFirstLine(dir + "/address");
    if (!text)
        return {};
    auto bytes = ParseLinkAddress(*text);
    if (!bytes || bytes->size() != static_cast<std::size_t>(*length))
        return {};
    return *bytes;
}

std::uint64_t SpeedOf(const std::string& dir) {
    // Links that are down or have no fixed rate refuse the read or say -1.
    auto mbits = ReadNumber<long long>(dir + "/speed");
    if (!mbits || *mbits <= 0)
        return 0;
    // Megabits become bits per second: 1000 gives 1000000000.
    return static_cast<std::uint64_t>(*mbits) * 1000000u;
}

// A counter file kept open: read again from its start, the kernel writes
// the current value anew, so no open and close per refresh.
std::optional<std::uint64_t> ReadCounter(int fd) {
    // Holds the 20 digits of the largest 64-bit value and a line feed. The text is not
    // null-terminated, so the parse below is bounded by n.
    char text[32];
    ssize_t n;
    do
        n = pread(fd, text, sizeof text, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return std::nullopt;
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text, text + n, value);
    if (ec != std::errc() || ptr == text)
        return std::nullopt;
    return value;
}

int OpenCounter(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

std::optional<std::vector<std::uint8_t>> ParseLinkAddress(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 2 > text.size())
            return std::nullopt;
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The pair "52" becomes 5 * 16 + 2 = 82.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
        if (i == text.size())
            break;
        if (text[i] != ':' || i + 1 == text.size())
            return std::nullopt;
        ++i;
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

InterfaceTableReader::InterfaceTableReader(std::string classNetDir, ChangeGeneration generation)
    : dir_(std::move(classNetDir)), generation_(std::move(generation)) {}

InterfaceTableReader::~InterfaceTableReader() {
    CloseLinks();
}

// A Link does not close its own descriptors, so links_ must be emptied through here. Clearing it
// also keeps the destructor from closing the same numbers twice.
void InterfaceTableReader::CloseLinks() {
    for (Link& link : links_) {
        if (link.inFd >= 0)
            close(link.inFd);
        if (link.outFd >= 0)
            close(link.outFd);
    }
    links_.clear();
}

IfTableResult InterfaceTableReader::ReadAll() {
    ++fullReads_;
    CloseLinks();
    DIR* dir = opendir(dir_.c_str());
    if (!dir)
        return errno == ENOENT ? IfTableResult::NoLibrary : IfTableResult::TableError;

    std::vector<std::pair<long, std::string>> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Files such as bonding_masters have no index and are no links.
        if (auto index = ReadNumber<long>(dir_ + "/" + name + "/ifindex"))
            names.emplace_back(*index, std::move(name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    links_.reserve(names.size());
    for (const auto& [index, name] : names) {
        std::string base = dir_ + "/" + name;
        Link link;
        link.row.Description = name;
        link.row.Index = static_cast<std::uint32_t>(index);
        link.row.PhysAddr = PhysAddrOf(base);
        link.row.Loopback = IsLoopback(base);
        link.row.Speed = SpeedOf(base);
        link.inFd = OpenCounter(base + "/statistics/rx_bytes");
        link.outFd = OpenCounter(base + "/statistics/tx_bytes");
        links_.push_back(std::move(link));
    }
    for (Link& link : links_) {
        link.row.InOctets = link.inFd >= 0 ? ReadCounter(link.inFd).value_or(0) : 0;
        link.row.OutOctets = link.outFd >= 0 ? ReadCounter(link.outFd).value_or(0) : 0;
    }
    return IfTableResult::Success;
}

// Can return false with some rows already updated; Read() then rebuilds the whole table, so such a
// mixture is not handed out.
bool InterfaceTableReader::ReadCounters() {
    for (Link& link : links_) {
        for (auto [fd, value] : {std::pair{link.inFd, &link.row.InOctets},
                                 std::pair{link.outFd, &link.row.OutOctets}}) {
            if (fd < 0)
                continue;
            auto counter = ReadCounter(fd);
            // A link removed since the last look: its files read no more.
            if (!counter)
                return false;
            *value = *counter;
        }
    }
    return true;
}

IfTableResult InterfaceTableReader::Read(std::vector<InterfaceRow>& rows) {
    IfTableResult result = IfTableResult::Success;
    if (!generation_) {
        result = ReadAll();
    } else {
        // Taken before the files are read: a change that arrives during the read makes the next
        // generation differ from keptAt_, which forces another full read.
        const std::uint64_t now = generation_();
        // An empty keptAt_ equals no number, so the first read, and one after a failed full read,
        // goes to ReadAll() without trying the counters.
        if (!(keptAt_ == now && ReadCounters())) {
            result = ReadAll();
            keptAt_.reset();
            if (result == IfTableResult::Success)
                keptAt_ = now;
        }
    }
    if (result != IfTableResult::Success) {
        rows.clear();
        return result;
    }
    // Assigned in place, so the rows' texts keep their storage.
    rows.resize(links_.size());
    for (std::size_t i = 0; i < links_.size(); ++i)
        rows[i] = links_[i].row;
    return result;
}

IfTableResult ReadInterfaceTable(const std::string& classNetDir, std::vector<InterfaceRow>& rows) {
    // The temporary reader has no generation, so it reads in full, and its destructor closes the
    // counter files at the end of this statement.
    return InterfaceTableReader(classNetDir).Read(rows);
}

} // namespace platform_linux
