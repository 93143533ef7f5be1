// Every section and key name of the data file, and how per-user section
// names are built. Section and key names match without regard to case.
#pragma once

#include <string>

namespace datafile {

// Sections.
inline constexpr const char* kOptions = "options";
inline constexpr const char* kWindow = "Window";
inline constexpr const char* kUsers = "Users";

/// The all-users entry: always in the user list, never deleted.
inline constexpr const char* kAllUsers = "все пользователи";

// Section "options".
inline constexpr const char* kAlpha = "alpha";
inline constexpr const char* kRefresh = "Refresh";
inline constexpr const char* kTabIndex = "TabIndex";
inline constexpr const char* kTextIcon = "texticon";
inline constexpr const char* kBgIcon = "bgicon";
inline constexpr const char* kTextLb = "textlb";
inline constexpr const char* kBgLb = "bglb";
inline constexpr const char* kChartUserProcInet = "ChartUserProcInet";
inline constexpr const char* kChartTraficIn = "ChartTraficIN";
inline constexpr const char* kChartTraficOut = "ChartTraficOUT";
inline constexpr const char* kIcon = "Icon";
inline constexpr const char* kAutorunPrefix = "autorun "; ///< + user name
inline constexpr const char* kAutoUser = "autouser";
inline constexpr const char* kDetectWinUser = "detectwinuser";
inline constexpr const char* kNeZamorozit = "nezamorozit";
inline constexpr const char* kPhysLanInterface = "physlaninterface";
inline constexpr const char* kPhysInternetInterface = "physinternetinterface";
inline constexpr const char* kLanIp = "lanip";
inline constexpr const char* kWhoOnline = "whoonline";
inline constexpr const char* kAlarmMin = "alarmmin";
inline constexpr const char* kInetDetect = "inetdetect";
inline constexpr const char* kTrafficDetect = "trafficdetect";
inline constexpr const char* kOpovehenie = "opovehenie";
inline constexpr const char* kOpovehenieTraffic = "opovehenie_traffic";
inline constexpr const char* kPlayFile = "playfile";
inline constexpr const char* kPlayFileTraffic = "playfile_traffic";
inline constexpr const char* kDetectModem = "detectmodem";
inline constexpr const char* kDetectLan = "detectlan";
// The monthly traffic quota of a link: prefix + link word ("quota lan").
inline constexpr const char* kQuotaPrefix = "quota";             ///< megabytes; 0 or none: off
inline constexpr const char* kQuotaDayPrefix = "quotaday";       ///< billing day, 1..31
inline constexpr const char* kQuotaNoticePrefix = "quotanotice"; ///< "dd.mm.yyyy 90": announced
inline constexpr const char* kQuotaSound = "quotasound"; ///< bool: the alarm sound at 90 % / 100 %
/// Folder that the minute tick writes taviro.prom into; empty or none: off.
inline constexpr const char* kPromFolder = "promfolder";

// Section "Window".
inline constexpr const char* kTop = "Top";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kWidth = "width";

/// "нет": no interface chosen; also the default LAN address.
inline constexpr const char* kNone = "нет";

// Link words and section suffixes.
inline constexpr const char* kModemWord = " modem";
inline constexpr const char* kLanWord = " lan";
inline constexpr const char* kTrafficInSuffix = " trafficIN";
inline constexpr const char* kTrafficOutSuffix = " trafficOUT";
inline constexpr const char* kInternetSuffix = " internet";

/// "Dats " + user: minutes at the computer per day.
inline std::string DatsSection(const std::string& user) {
    return "Dats " + user;
}
/// "Dats " + user + " internet": online minutes per day.
inline std::string InternetSection(const std::string& user) {
    return DatsSection(user) + kInternetSuffix;
}
/// "Dats " + user + link word + " trafficIN" / " trafficOUT".
inline std::string TrafficSection(const std::string& user, const char* linkWord, bool in) {
    return DatsSection(user) + linkWord + (in ? kTrafficInSuffix : kTrafficOutSuffix);
}
/// user + " process": which processes are watched for the user.
inline std::string WatchedSection(const std::string& user) {
    return user + " process";
}
/// user + " type process": the user's typical processes.
inline std::string TypicalSection(const std::string& user) {
    return user + " type process";
}
/// user + " " + process: minutes per day that the process ran for the user.
inline std::string ProcessDaysSection(const std::string& user, const std::string& process) {
    return user + " " + process;
}

} // namespace datafile
