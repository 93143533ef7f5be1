// The network interface table as the network watch sees it: reading it, the
// text that identifies a link (its physical address, or the interface name of
// a link that has none, such as a dial-up), and finding a link's row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

/// The address text of rows that have no address or an all-zero one; such
/// rows are never listed, chosen or counted.
inline constexpr const char* kNoPhysAddress = "00-00-00-00-00-00";

/// Upper-case hex pairs joined by "-", e.g. "00-1A-2B-3C-4D-5E". Only the
/// first 8 bytes count; no bytes at all give kNoPhysAddress.
std::string FormatPhysAddress(const std::uint8_t* bytes, std::size_t length);
std::string FormatPhysAddress(const std::vector<std::uint8_t>& bytes);

/// Index of the last item equal to `saved`, -1 when none (or no items).
int FindSavedInterface(const std::vector<std::string>& items, const std::string& saved);

/// Reads the table through the platform into `rows`. Rows are left empty
/// unless the result is Success.
IfTableResult LoadIfTable(Platform& platform, std::vector<InterfaceRow>& rows);

/// The row's description as a label shows it: up to the first zero byte, at
/// most 256 bytes, trailing blanks and control characters removed.
std::string RowDescription(const InterfaceRow& row);

/// The text by which the link selectors list the row and the data file keeps
/// the choice: the address text; for a link without an address (ppp, tun,
/// some mobile links) its interface name, so that a dial-up that goes and
/// comes back under the same name is found again. Empty for rows that take
/// part in nothing: the loopback link, and an address-less row whose name is
/// missing or could be mistaken for "нет" or the no-address text.
std::string LinkIdentity(const InterfaceRow& row);

/// The row that stands for the link identified by `identity`: the last such
/// row in table order (interfaces that share an address, such as a bridge
/// and its port, would otherwise mix their counters), or nullptr.
const InterfaceRow* FindLinkRow(const std::vector<InterfaceRow>& table,
                                const std::string& identity);
