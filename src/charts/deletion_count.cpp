// Counting what a deletion takes.
#include "charts/deletion_count.h"

#include <set>
#include <tuple>

#include "charts/day_deletion.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"
#include "store/store_section.h"

int CountStoredDays(ProfileStore& store, const std::vector<std::string>& sections,
                    const std::optional<DeletionMonth>& month) {
    // Holds parsed dates rather than key texts, so "05.03.2024" and "5.3.2024" fall together as
    // (2024, 3, 5).
    std::set<std::tuple<int, int, int>> days;
    std::vector<std::string> keys;
    for (const std::string& section : sections) {
        store.In(section).ReadSectionKeys(keys);
        for (const std::string& key : keys) {
            int d = 0, m = 0, y = 0;
            if (!ParseDayKey(key, d, m, y))
                continue;
            // The month test is the one RemoveMonthDays deletes by, so the number announced and
            // the keys taken follow the same rule.
            if (!month || InDeletionMonth(m, y, month->Month, month->Year))
                days.emplace(y, m, d);
        }
    }
    return static_cast<int>(days.size());
}

std::vector<std::string> ProcessDaySections(ProfileStore& store, const std::string& user) {
    std::vector<std::string> processes;
    store.In(datafile::WatchedSection(user)).ReadSectionKeys(processes);
    std::vector<std::string> sections;
    sections.reserve(processes.size());
    // For a program named "process" this can be the process list itself. CountStoredDays still
    // counts right there, because it passes over keys that are no dates.
    for (const std::string& process : processes)
        sections.push_back(datafile::ProcessDaysSection(user, process));
    return sections;
}

std::string DaysPhrase(int days) {
    // Holds the last two digits, not the tens digit. 112 gives 12 and keeps "дней" whatever its
    // last digit is, while 122 gives 22 and then 2, so "дня".
    const int tens = days % 100;
    const int ones = days % 10;
    const char* word = "дней";
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            word = "день";
        else if (ones >= 2 && ones <= 4)
            word = "дня";
    }
    return std::to_string(days) + " " + word;
}
