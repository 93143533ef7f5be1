// The user's choices that the minute tick and the refresh act on, held by the
// meter for the run. Each one is set by the operation of its control's
// handler, so a tick reads them as the controls stood when it began; the
// start-up's restoring of the controls runs those handlers too.
#pragma once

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
};
