// Plays one WAV file at a time, in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

class QSoundEffect;

namespace platform_linux {

/// Whether path names a regular file (a link to one is fine) that can be
/// read. A FIFO, folder or device is no sound file: opening a FIFO would
/// wait for a writer, and a device could act on being opened.
bool IsPlayableFile(const std::string& path);

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Stops the sound still playing and starts the file once; returns at
    /// once. A file that is missing, unreadable or not a playable WAV, or a
    /// machine without sound output, gives the desktop's alert instead.
    /// Only a regular file is played (IsPlayableFile); anything else is a
    /// missing file. Does nothing without a running Qt application.
    void Play(const std::string& path);

    /// Runs when a sound could not be played as asked (see Platform).
    void SetProblemReport(std::function<void(SoundProblem, const std::string&)> report) {
        report_ = std::move(report);
    }

    enum class Outcome { None, Alert, Playing };
    /// What the last Play() did (for tests): gave the alert at once, or
    /// started the file (which may still turn out unplayable and alert).
    Outcome LastOutcome() const { return outcome_; }

private:
    std::unique_ptr<QSoundEffect> effect_;
    Outcome outcome_ = Outcome::None;
    std::function<void(SoundProblem, const std::string&)> report_;
    void Report(SoundProblem problem, const std::string& path) const {
        if (report_)
            report_(problem, path);
    }
};

} // namespace platform_linux
