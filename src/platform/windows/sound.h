// Alarm sounds through PlaySoundW.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform_windows {

enum class SoundChoice {
    File,         ///< the path names a WAV file on a disk: play it
    DefaultSound, ///< missing, unreadable, not a WAV file, a folder or a device: the default sound
};

/// What a play request for this path plays. Only a WAV file on a disk is
/// handed to the player: a device or pipe name could hold its worker forever.
SoundChoice ChooseSound(const std::string& path);

/// Starts the sound and returns at once; a sound still playing stops. What
/// kept the file from playing, if anything: a missing file (the default
/// sound plays), a file the player refused, or no sound at all.
std::optional<SoundProblem> PlaySoundAsync(const std::string& path);

} // namespace platform_windows
