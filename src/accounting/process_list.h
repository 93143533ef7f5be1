// The running-program list as plain data: one name per program from a
// process snapshot, the watched marks of a user, the kept selection, and
// the kill command.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

class ProfileStore;

/// Reduced names in snapshot order, each program once, written as first met
/// (later names equal to it ignoring letter case are dropped).
std::vector<std::string> MergeProcessNames(const std::vector<ProcessEntry>& snapshot);

/// For each name: watched by `user`, i.e. its key in user + " process" reads exactly 1.
std::vector<bool> ReadWatchedMarks(ProfileStore& store, const std::string& user,
                                   const std::vector<std::string>& names);

/// The programs `user` watches (marked exactly 1) that are not among the
/// running `names` (ignoring letter case), in the order of the process list
/// section: a ticked program that stopped stays in reach to be unticked.
std::vector<std::string> WatchedNotRunning(ProfileStore& store, const std::string& user,
                                           const std::vector<std::string>& names);

/// The row selected after a rebuild: the program selected before (by name,
/// as the list merges names: ignoring letter case) wherever it now is; when
/// it is gone, the remembered position while it still exists, else the first
/// row. Nothing selected before (-1) stays so; an empty list selects nothing.
int KeptSelection(const std::vector<std::string>& names, const std::string& rememberedName,
                  int remembered);

/// The status texts of the kill command.
std::string KilledText(const std::string& name);
std::string KillFailedText(const std::string& name);

/// Terminates every process whose reduced name equals `name` exactly. Each
/// attempt leaves its text in `status`, so the last one tried is kept; with no
/// match `status` is unchanged. False when no snapshot could be taken.
bool KillProcessByName(Platform& platform, const std::string& name, std::string& status);
