// What one minute of use adds to the data file: the counting rule of the
// minute tick as a pure decision, and the increments that carry it out.
#pragma once

#include <string>
#include <vector>

class ProfileStore;

/// The window state the counting reads, taken at the moment of the tick.
struct MinuteInputs {
    std::string User;              ///< the active user's name; empty when none is selected
    std::string ActiveDatsSection; ///< "Dats " + the active user, as the users keep it
    bool NeZamorozit = false;      ///< the all-users entry keeps counting
    bool Online = false;           ///< the online rule held at this tick
    std::vector<std::string> WatchedProcesses; ///< checked items of the process list, in order
};

/// The sections that grow by one this minute, in the order they are written.
std::vector<std::string> MinuteSections(const MinuteInputs& in);

/// Adds one under the store's TodayKey to each section of MinuteSections,
/// each a fresh read and write with CurrentSection set right before it.
void CountMinute(ProfileStore& store, const MinuteInputs& in);
