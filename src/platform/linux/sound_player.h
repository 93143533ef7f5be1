// Plays one WAV file at a time, in the background.
#pragma once

#include <memory>
#include <string>

class QSoundEffect;

namespace platform_linux {

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Stops the sound still playing and starts the file once; returns at
    /// once. A file that is missing, unreadable or not a playable WAV, or a
    /// machine without sound output, gives the desktop's alert instead.
    /// Does nothing without a running Qt application.
    void Play(const std::string& path);

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace platform_linux
