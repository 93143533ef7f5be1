// Plays one WAV file at a time, in the background.
#include "platform/linux/sound_player.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform_linux {
namespace {

void Alert() {
    // The alert goes through the window system, which needs a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

} // namespace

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
    if (path.empty() || !QFile(file).open(QIODevice::ReadOnly) ||
        QMediaDevices::defaultAudioOutput().isNull()) {
        Alert();
        return;
    }
    effect_ = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = effect_.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            Alert();
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

} // namespace platform_linux
