// The texts of the month charts. The traffic totals write megabytes with a
// Latin M ("Mб"), the traffic click message with a Cyrillic М ("Мб").
#include "charts/chart_texts.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kTotalsPrefix = "всего ";
constexpr const char* kTotalsHours = " ч ";
constexpr const char* kTotalsMinutes = " мин";
constexpr const char* kRecordPrefix = "Рекорд: ";
constexpr const char* kMinimumPrefix = "Минимум: ";
constexpr const char* kUsersClickPrefix = "Вы провели за компьютером ";
constexpr const char* kProcessClickPrefix = "Процесс ";
constexpr const char* kProcessClickMiddle = " работал ";
constexpr const char* kInternetClickPrefix = "Вы находились в интернете ";
// The click messages write the units with full stops and the totals above write them without, so
// the two sets of suffixes are not interchangeable.
constexpr const char* kClickHours = " ч. ";
constexpr const char* kClickMinutes = " мин.";
constexpr const char* kTrafficTotalsPrefix = "всего получено/отправлено ";
constexpr const char* kTrafficTotalsMiddle = " Mб / "; // Latin M
constexpr const char* kTrafficTotalsEnd = " Mб";       // Latin M
constexpr const char* kTrafficClickPrefix = "Вы получили ";
constexpr const char* kTrafficClickMiddle = " Мб и отослали "; // Cyrillic М
constexpr const char* kTrafficClickEnd = " Мб";                // Cyrillic М
constexpr const char* kBadDayKeyPrefix = "в данных неверная дата: ";

// Bar values are stored integers; anything outside the 64-bit range (not
// reachable from the data file) is clamped instead of being undefined.
std::int64_t WholeValue(double v) {
    // NaN compares false with both limits below and would reach the cast, which is undefined for
    // it.
    if (std::isnan(v))
        return 0;
    // The limit lies a little under 2^63 (about 9.22e18), so each value that gets past both tests
    // fits the cast.
    constexpr double kLimit = 9.2e18;
    if (v >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    // The cast drops the fraction toward zero: 59.9 becomes 59.
    return static_cast<std::int64_t>(v);
}

std::string ClickTime(double minutes) {
    // The value is made whole before it is split, so hours and minutes come from the same integer.
    const HoursMinutes hm = SplitMinutes(WholeValue(minutes));
    return std::to_string(hm.Hours) + kClickHours + std::to_string(hm.Minutes) + kClickMinutes;
}

} // namespace

HoursMinutes SplitMinutes(std::int64_t count) {
    // Besides counts under an hour, this catches negative ones. Without it -130 would split into
    // -2 hours and -10 minutes; here it stays 0 hours and -130 minutes.
    if (count < 60)
        return {0, count};
    // 125 gives 2 hours and 5 minutes. The minutes are within 0..59 on this path.
    return {count / 60, count % 60};
}

std::int64_t KbToMb(std::int64_t kb) {
    // Integer division drops the remainder: 1023 gives 0, 2047 gives 1 and -1500 gives -1.
    return kb / 1024;
}

std::string TimeTotalsText(std::int64_t minutes) {
    const HoursMinutes hm = SplitMinutes(minutes);
    // The hours are written even when they are 0, and they are not carried into days: 1500 minutes
    // read as 25 hours and 0 minutes.
    return kTotalsPrefix + std::to_string(hm.Hours) + kTotalsHours + std::to_string(hm.Minutes) +
           kTotalsMinutes;
}

std::string RecordText(std::int64_t record) {
    return kRecordPrefix + std::to_string(record);
}

std::string MinimumText(std::int64_t minimum) {
    return kMinimumPrefix + std::to_string(minimum);
}

std::string UsersClickText(double minutes) {
    return kUsersClickPrefix + ClickTime(minutes);
}

std::string ProcessClickText(const std::string& process, double minutes) {
    // The process name goes in exactly as passed, without quotes or trimming.
    return kProcessClickPrefix + process + kProcessClickMiddle + ClickTime(minutes);
}

std::string InternetClickText(double minutes) {
    return kInternetClickPrefix + ClickTime(minutes);
}

std::string TrafficTotalsText(std::int64_t receivedKb, std::int64_t sentKb) {
    // Received and sent are truncated separately, so the two figures can add up to less than their
    // joint total: 1536 and 1536 show as 1 and 1, though together they make 3.
    return kTrafficTotalsPrefix + std::to_string(KbToMb(receivedKb)) + kTrafficTotalsMiddle +
           std::to_string(KbToMb(sentKb)) + kTrafficTotalsEnd;
}

std::string TrafficClickText(double receivedKb, double sentKb) {
    // The order is WholeValue, then KbToMb: the bar's double is first brought into the integer
    // range, then divided. A day with under 1024 kilobytes shows as 0.
    return kTrafficClickPrefix + std::to_string(KbToMb(WholeValue(receivedKb))) +
           kTrafficClickMiddle + std::to_string(KbToMb(WholeValue(sentKb))) + kTrafficClickEnd;
}

std::string BadDayKeyText(const std::string& key) {
    // The key is shown as it was stored, so the user can find it in the data file.
    return kBadDayKeyPrefix + key;
}
