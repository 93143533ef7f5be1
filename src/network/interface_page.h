// The interface page of the settings tab as plain data: the items of the two
// link selectors, their selections and the figures of the chosen interfaces.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

/// One column of the page: the LAN link (CB5, Label36/23/30/18) or the modem
/// link (CB6, Label37/24/32/31).
struct InterfaceColumn {
    int Selected = -1;       ///< selector index; -1 for no selection
    std::string Description; ///< label caption and hint; empty when none
    std::string Speed = "0";
    std::string InOctets = "0";
    std::string OutOctets = "0";
};

struct InterfacePage {
    /// Items of both selectors: "нет", then each listed row's LinkIdentity.
    std::vector<std::string> Items;
    InterfaceColumn Lan;
    InterfaceColumn Modem;
};

/// Rebuilds the page from a table read. Rows without an identity are left
/// out; each selector settles on the last item equal to its saved text, and
/// its labels show the row of that item. When the table could not be read
/// the page holds only "нет" with no selection.
InterfacePage BuildInterfacePage(IfTableResult result, const std::vector<InterfaceRow>& rows,
                                 const std::string& savedLan, const std::string& savedModem);
