// The captions of the four month charts: drawn in the window and in the
// pictures the command line makes of them.
#pragma once

namespace charttext {

inline constexpr const char* kAxisDays = "дни";
inline constexpr const char* kAxisMonths = "месяцы"; ///< the year view's horizontal axis
inline constexpr const char* kAxisMinutes = "время, мин";
inline constexpr const char* kUsersChartTitle = "Время проведённое за компьютером";
inline constexpr const char* kProcessChartTitle = "Количество времени для процессов пользователя";
inline constexpr const char* kInternetChartTitle = "Количество времени проведённое в интернете";
inline constexpr const char* kTrafficChartTitle =
    "Количество полученных/отправленных Kбайт информации";
inline constexpr const char* kAxisKbytes = "Kбайт";

} // namespace charttext
