// What a deletion would take, counted before it asks: the days of a month or
// all days of a set of per-day sections, and the words that name them.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ProfileStore;

/// A month and its year, as the deletion commands pick them.
struct DeletionMonth {
    int Month = 0;
    int Year = 0;
};

/// The distinct days stored in `sections` (keys that read as dates; a day in
/// two sections counts once), of that month when one is given, else all.
/// Reads only; the listing goes into a list of its own.
int CountStoredDays(ProfileStore& store, const std::vector<std::string>& sections,
                    const std::optional<DeletionMonth>& month = std::nullopt);

/// The day sections of every program in the user's process list, as "удалить
/// все" of the process page erases them.
std::vector<std::string> ProcessDaySections(ProfileStore& store, const std::string& user);

/// A count of days in Russian: "1 день", "3 дня", "5 дней", "21 день", "11 дней".
std::string DaysPhrase(int days);
