// The texts the month charts put into the status bar and the statistics
// labels, built from plain numbers.
#pragma once

#include <cstdint>
#include <string>

struct HoursMinutes {
    std::int64_t Hours = 0;
    std::int64_t Minutes = 0;
    bool operator==(const HoursMinutes&) const = default;
};

/// Whole hours and the minutes left; a negative count stays as minutes.
HoursMinutes SplitMinutes(std::int64_t count);

/// Kilobytes to whole megabytes, truncated toward zero.
std::int64_t KbToMb(std::int64_t kb);

/// "всего 2 ч 5 мин": the time totals of a month.
std::string TimeTotalsText(std::int64_t minutes);
/// "Рекорд: 90" and "Минимум: 0": the users chart's statistics labels.
std::string RecordText(std::int64_t record);
std::string MinimumText(std::int64_t minimum);

/// The bar-click messages of the users, process and internet charts.
std::string UsersClickText(double minutes);
std::string ProcessClickText(const std::string& process, double minutes);
std::string InternetClickText(double minutes);

/// "всего получено/отправлено 0 Mб / 1 Mб": the traffic totals of a month.
std::string TrafficTotalsText(std::int64_t receivedKb, std::int64_t sentKb);
/// The traffic bar-click message of one day.
std::string TrafficClickText(double receivedKb, double sentKb);

/// Status text naming a stored key that does not read as a date.
std::string BadDayKeyText(const std::string& key);
