// Plays one WAV file at a time, in the background.
#include "platform/linux/sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_linux {
namespace {

void Alert() {
    // The alert goes through the window system, which needs a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace

bool IsPlayableFile(const std::string& path) {
    struct stat st {};
    // Looked at before it is opened, so nothing but a regular file is opened.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // It may have been swapped since the look.
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular;
}

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) {
    if (!QCoreApplication::instance())
        return;
    if (effect_) {
        effect_->stop();
        effect_.reset();
    }
    QString file = QString::fromStdString(path);
    // Checked here because the effect reports a missing file no differently
    // from a file it is still loading.
    const bool playable = IsPlayableFile(path);
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    if (!playable || !output) {
        outcome_ = Outcome::Alert;
        Alert();
        Report(output ? SoundProblem::FileMissing : SoundProblem::NoOutput, path);
        return;
    }
    outcome_ = Outcome::Playing;
    effect_ = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = effect_.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect, path] {
        if (effect->status() == QSoundEffect::Error) {
            Alert();
            Report(SoundProblem::Unplayable, path);
        }
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

} // namespace platform_linux
