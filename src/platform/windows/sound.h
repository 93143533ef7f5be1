// Alarm sounds through PlaySoundW.
#pragma once

#include <string>

namespace platform_windows {

enum class SoundChoice {
    File,         ///< the path names a plain file: play it
    DefaultSound, ///< missing, empty, a folder or a device: the system's default sound
};

/// What a play request for this path plays. Only a file on a disk is handed
/// to the player: a device or pipe name could hold its worker forever.
SoundChoice ChooseSound(const std::string& path);

/// Starts the sound and returns at once; a sound still playing stops.
void PlaySoundAsync(const std::string& path);

} // namespace platform_windows
