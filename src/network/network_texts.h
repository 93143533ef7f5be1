// Every text the network watch shows, character for character. Several hold
// Latin look-alikes of Cyrillic letters (noted beside them); do not retype.
#pragma once

namespace nettext {

// The speed list of the traffic page. "cеть: " starts with a Latin c, and the
// M of " Mбит/с" is Latin.
inline constexpr const char* kLanSpeedPrefix = "cеть: ";
inline constexpr const char* kLanSpeedUnit = " Mбит/с";
inline constexpr const char* kModemSpeedPrefix = "интернет: ";
inline constexpr const char* kModemSpeedUnit = " бит/с";

// Status panel 0 after each accounting run. The K of " Kб/с" is Latin; in
// " бит/c " the c is Latin and the trailing blank belongs to the text.
inline constexpr const char* kSpeedPrefix = "скорость: ";
inline constexpr const char* kLanSpeedTextUnit = " Kб/с";
inline constexpr const char* kModemSpeedTextKb = " Кб/с ~ ";
inline constexpr const char* kModemSpeedTextBits = " бит/c ";

// The link shown on the traffic page (C3's item for the modem link).
inline constexpr const char* kShownModem = "интернет";

// Idle labels (Label16 for the LAN link, Label15 for the modem link).
inline constexpr const char* kLanIdlePrefix = "простой сети ";
inline constexpr const char* kModemIdlePrefix = "простой модема ";
inline constexpr const char* kIdleUnit = " мин";
inline constexpr const char* kLanNotConnected = "не подключён к сети";
inline constexpr const char* kModemNotConnected = "не подключён к интернету";
inline constexpr const char* kLanNoNetwork = "неподключён к сети";
inline constexpr const char* kModemNoNetwork = "неподключён к интернету";

// Alarm message boxes.
inline constexpr const char* kAlarmTitle = "ВНИМАНИЕ";
inline constexpr const char* kLanIdleMessageHead =
    "Тавиро определил что данные по сети не передаются уже ";
inline constexpr const char* kModemIdleMessageHead =
    "Тавиро определил что данные по модему не передаются уже ";
inline constexpr const char* kIdleMessageTail =
    " мин. ! Пока не нажмёте будет воспроизводиться файл";
inline constexpr const char* kConnectionMessage =
    "Тавиро определил подключение к интернету! Пока не нажмёте будет воспроизводиться файл";

// The sound file dialog: title, and one filter whose description and
// pattern are both "*.wav".
inline constexpr const char* kSoundDialogTitle = "выберите звуковой файл";
inline constexpr const char* kSoundDialogFilter = "*.wav";

/// Status panel 1, once a run, when an alarm that plays until the user is
/// active starts where nothing tells when the user is.
inline constexpr const char* kNoActivitySource =
    "движение мыши здесь не отслеживается: оповещение выключайте сами";

/// Status panel 1 after the idle threshold moved: position + this.
inline constexpr const char* kThresholdUnit = " мин.";
/// What the mouse-over of CB3 shows when no threshold is stored.
inline constexpr const char* kThresholdUnset = "0";

} // namespace nettext
