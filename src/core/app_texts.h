// Texts the program shows in more than one place.
#pragma once

/// The program's name: window and message box titles, the tray tooltip of
/// the program icon, the settings page, the autostart entry.
inline constexpr const char* kAppTitle = "Тавиро";
