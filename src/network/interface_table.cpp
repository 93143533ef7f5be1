// Physical-address texts, link identities and look-ups in the interface table.
#include "network/interface_table.h"

#include <algorithm>

#include "store/data_file.h"

namespace {
constexpr std::size_t kMaxPhysAddrLen = 8;
constexpr std::size_t kMaxDescription = 256;
} // namespace

std::string FormatPhysAddress(const std::uint8_t* bytes, std::size_t length) {
    // An empty vector may hand over a null pointer with length 0, so both are caught before any
    // byte is read.
    if (length == 0 || bytes == nullptr)
        return kNoPhysAddress;
    length = std::min(length, kMaxPhysAddrLen);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 3);
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0)
            text += '-';
        // High half first, two digits for every byte: 0x0A becomes "0A". Six zero bytes therefore
        // give exactly kNoPhysAddress, which LinkIdentity takes as no address.
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::string FormatPhysAddress(const std::vector<std::uint8_t>& bytes) {
    return FormatPhysAddress(bytes.data(), bytes.size());
}

int FindSavedInterface(const std::vector<std::string>& items, const std::string& saved) {
    int found = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == saved)
            found = static_cast<int>(i);
    return found;
}

IfTableResult LoadIfTable(Platform& platform, std::vector<InterfaceRow>& rows) {
    rows.clear();
    IfTableResult result = platform.LoadInterfaceTable(rows);
    // Rows added before a failed read are dropped, so callers never work on part of a table.
    if (result != IfTableResult::Success)
        rows.clear();
    return result;
}

std::string RowDescription(const InterfaceRow& row) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    std::string text = row.Description.substr(0, row.Description.find('\0'));
    if (text.size() > kMaxDescription)
        text.resize(kMaxDescription);
    // Trimming follows the cut, so blanks left at the end by the cut go too. The cast keeps bytes
    // above 127, as in UTF-8 Cyrillic, from counting as negative and being trimmed.
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.pop_back();
    return text;
}

std::string LinkIdentity(const InterfaceRow& row) {
    std::string address = FormatPhysAddress(row.PhysAddr);
    if (address != kNoPhysAddress)
        return address;
    if (row.Loopback)
        return {};
    std::string name = RowDescription(row);
    // A link with such a name would be mistaken for the selector's "none" item or for a missing
    // address.
    if (name == kNoPhysAddress || name == datafile::kNone)
        return {};
    return name;
}

const InterfaceRow* FindLinkRow(const std::vector<InterfaceRow>& table,
                                const std::string& identity) {
    // Unlisted rows have an empty identity as well, so an empty search text would match one of
    // them.
    if (identity.empty())
        return nullptr;
    // The result points into `table` and is valid only while that vector is unchanged.
    const InterfaceRow* found = nullptr;
    for (const auto& row : table)
        if (LinkIdentity(row) == identity)
            found = &row;
    return found;
}
