// The data-file side of the date deletion commands: removing one month's
// days from a per-day section, all process days of a user, and the changes
// the traffic commands make to a link's accounting state.
#pragma once

#include <string>
#include <vector>

#include "charts/month_fill.h"

class ProfileStore;
struct LinkState;

/// True when a day key's month and two-digit year are those given: the test
/// by which a deletion command picks the keys of its picker's month.
bool InDeletionMonth(int keyMonth, int keyYear, int month, int year);

/// Lists `section` into `keys` once, then removes every key of the month,
/// each removal its own write. Keys that do not read as dates are left in
/// place and handed to `onBadKey`.
void RemoveMonthDays(ProfileStore& store, std::vector<std::string>& keys,
                     const std::string& section, int month, int year,
                     const BadKeySink& onBadKey = {});

/// Erases the day section of every process in the user's process list,
/// ticked or not; the process list itself stays. A process whose day section
/// is the process list or the typical-process list (a process named
/// "process" or "type process") loses only its day keys there.
void EraseAllProcessDays(ProfileStore& store, std::vector<std::string>& keys,
                         const std::string& user);

/// Today's count of a link starts again from the current kilobytes.
void RestartTodayCount(LinkState& link);
/// The day totals at baseline are cleared; the baseline itself stays.
void ClearDayTotals(LinkState& link);
