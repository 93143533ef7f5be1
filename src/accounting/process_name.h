// Program identity: the reduced process name (an executable's file name
// without folder and extension) and how two names are matched by letter case.
#pragma once

#include <string>

/// The part after the last "\", ":" or "/", without its last "." and what follows.
std::string ReduceProcessName(const std::string& exeName);

/// Equal ignoring letter case, Latin and Cyrillic alike, as the data file
/// matches its section and key names (texts in UTF-8).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

/// A key that two names share exactly when SameNameIgnoringCase holds.
std::string NameFoldKey(const std::string& name);
