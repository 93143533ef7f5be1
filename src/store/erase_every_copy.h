// Erasing a section in every copy of it. A data file edited by hand may hold
// a section twice; reads take the first copy, so a deletion that erased only
// that one would bring the next copy's days back.
#pragma once

#include <string>

class ProfileStore;

/// Erases every copy of `section`, as one change of the file; the store's
/// current section stays as it was. False when an erasure failed.
bool EraseEveryCopy(ProfileStore& store, const std::string& section);
