// Every option of section "options" once: its key, type, default, range and
// whether start-up writes it back; and Settings, the typed handle every
// read and write of an option goes through. A new option is one line in the
// table (its key name beside the others in data_file.h) plus its control.
//
// "Written back" marks the options that start-up restores into a control
// whose handler stores the value again (check boxes, track bars, the radio
// groups, the LAN address box): restoring one that differs from the
// control's design value writes it once more, as the window always has.
#pragma once

#include <string>

#include "store/data_file.h"
#include "store/store_section.h"

struct IntSetting {
    const char* Key;
    int Default;
    int Min; ///< the control's range; the stored value is not clamped on reading
    int Max;
    bool WrittenBack;
};

struct BoolSetting {
    const char* Key;
    bool Default;
    bool WrittenBack;
};

struct TextSetting {
    const char* Key;
    const char* Default;
    bool WrittenBack;
};

namespace setting {

// Colours are 0x00BBGGRR integers, kept bit for bit.
inline constexpr int kAnyColour = 0x7FFFFFFF;

// {key, default, range, written back} for numbers; {key, default, written back} else.
inline constexpr IntSetting kAlpha{datafile::kAlpha, 255, 150, 255, true};
inline constexpr IntSetting kRefresh{datafile::kRefresh, 5, 1, 20, true};
inline constexpr IntSetting kTabIndex{datafile::kTabIndex, 0, 0, 4, false};
inline constexpr IntSetting kTextIcon{datafile::kTextIcon, 65280, 0, kAnyColour, false};
inline constexpr IntSetting kBgIcon{datafile::kBgIcon, 0, 0, kAnyColour, false};
inline constexpr IntSetting kTextLb{datafile::kTextLb, 65280, 0, kAnyColour, false};
inline constexpr IntSetting kBgLb{datafile::kBgLb, 0, 0, kAnyColour, false};
inline constexpr IntSetting kChartUserProcInet{datafile::kChartUserProcInet, 255, 0, kAnyColour,
                                               false};
inline constexpr IntSetting kChartTraficIn{datafile::kChartTraficIn, 255, 0, kAnyColour, false};
inline constexpr IntSetting kChartTraficOut{datafile::kChartTraficOut, 48896, 0, kAnyColour, false};
inline constexpr IntSetting kIcon{datafile::kIcon, 0, 0, 4, false};
inline constexpr BoolSetting kAutorun{datafile::kAutorunPrefix, false,
                                      true}; ///< per user: key + user name
inline constexpr BoolSetting kAutoUser{datafile::kAutoUser, false, true};
inline constexpr BoolSetting kDetectWinUser{datafile::kDetectWinUser, true, true};
inline constexpr BoolSetting kNeZamorozit{datafile::kNeZamorozit, false, true};
inline constexpr TextSetting kPhysLanInterface{datafile::kPhysLanInterface, "", false};
inline constexpr TextSetting kPhysInternetInterface{datafile::kPhysInternetInterface, "", false};
inline constexpr TextSetting kLanIp{datafile::kLanIp, datafile::kNone, true};
inline constexpr IntSetting kWhoOnline{datafile::kWhoOnline, 0, 0, 1, false}; ///< 1: the modem link
inline constexpr IntSetting kAlarmMin{datafile::kAlarmMin, 5, 1, 30, true};
inline constexpr BoolSetting kInetDetect{datafile::kInetDetect, false, true};
inline constexpr BoolSetting kTrafficDetect{datafile::kTrafficDetect, false, true};
inline constexpr IntSetting kOpovehenie{datafile::kOpovehenie, 0, 0, 2, true};
inline constexpr IntSetting kOpovehenieTraffic{datafile::kOpovehenieTraffic, 0, 0, 2, true};
inline constexpr TextSetting kPlayFile{datafile::kPlayFile, "", false};
inline constexpr TextSetting kPlayFileTraffic{datafile::kPlayFileTraffic, "", false};
inline constexpr BoolSetting kDetectModem{datafile::kDetectModem, false, true};
inline constexpr BoolSetting kDetectLan{datafile::kDetectLan, false, true};
// Per link: key + link word ("quota lan"); read and written by traffic_quota.
inline constexpr IntSetting kQuota{datafile::kQuotaPrefix, 0, 0, 100000000, false}; ///< MB; 0: none
inline constexpr IntSetting kQuotaDay{datafile::kQuotaDayPrefix, 1, 1, 31, false};
inline constexpr TextSetting kQuotaNotice{datafile::kQuotaNoticePrefix, "",
                                          false}; ///< "dd.mm.yyyy 90"
inline constexpr BoolSetting kQuotaSound{datafile::kQuotaSound, false, false};
/// The folder taviro.prom is written into; empty: none.
inline constexpr TextSetting kPromFolder{datafile::kPromFolder, "", false};

} // namespace setting

/// The options section, read and written by table entry. `name` completes a
/// per-user or per-link key.
class Settings {
public:
    explicit Settings(StoreSection options) : options_(std::move(options)) {}

    int Read(const IntSetting& s) { return options_.ReadInt(s.Key, s.Default); }
    bool Read(const BoolSetting& s) { return options_.ReadBool(s.Key, s.Default); }
    std::string Read(const TextSetting& s) { return options_.ReadString(s.Key, s.Default); }
    bool Read(const BoolSetting& s, const std::string& name) {
        return options_.ReadBool(s.Key + name, s.Default);
    }
    /// The stored text of an option as it stands; `absent` when it is not there.
    std::string Text(const IntSetting& s, const std::string& absent) {
        return options_.ReadString(s.Key, absent);
    }

    bool Write(const IntSetting& s, int value) { return options_.WriteInt(s.Key, value); }
    bool Write(const BoolSetting& s, bool value) { return options_.WriteBool(s.Key, value); }
    bool Write(const TextSetting& s, const std::string& text) {
        return options_.WriteString(s.Key, text);
    }
    bool Write(const BoolSetting& s, const std::string& name, bool value) {
        return options_.WriteBool(s.Key + name, value);
    }

private:
    StoreSection options_;
};
