// The user's choices that the minute tick and the refresh act on, held by the
// meter for the run. Each one is set by the operation of its control's
// handler, so a tick reads them as the controls stood when it began; the
// start-up's restoring of the controls runs those handlers too.
#pragma once

#include <string>
#include <vector>

#include "store/data_file.h"

struct RunChoices {
    bool NoPause = false; ///< NEZamorozit: the all-users entry keeps counting

    // The idle-traffic alarm.
    bool IdleAlarmOn = false;     ///< CB3
    bool IdleSoundChosen = false; ///< E4 names a file
    bool WatchLan = false;        ///< CheckBox4
    bool WatchModem = false;      ///< CheckBox2
    int IdleThreshold = 5;        ///< TrackMin, as its range holds it
    int IdleAlarmMode = -1;       ///< RG2, -1 for none

    // The connection alarm.
    bool ConnectionAlarmOn = false;     ///< CheckBox1 (and the menu's N8)
    bool ConnectionSoundChosen = false; ///< PlayFile names a file
    int ConnectionAlarmMode = -1;       ///< RG1, -1 for none

    // The network as the window shows it.
    std::vector<std::string> Addresses; ///< EditIP's list: the host's addresses as last read
    std::string ShownAddress;           ///< EditIP's text: the first address once read
    std::string LanLink;                ///< CB5's text: the LAN interface
    std::string ModemLink;              ///< CB6's text: the modem interface, "нет" for none
    /// Edit1: the LAN's own address, not a way online; "нет" as Edit1 starts.
    std::string LanIp = datafile::kNone;
};
