// TForm1's word on a sound that could not be played: the alarms and
// "проиграть" would otherwise fail in silence (a missing sound server, a
// file gone), so the status bar says that and why.
#include <QFileInfo>

#include "app/form.h"
#include "app/qt_text.h"

namespace {

const char* const kNotPlayed = "Звук не проигран: ";
const char* const kFileMissing = "файл \"%1\" не найден или не читается, прозвучал системный "
                                 "сигнал";
const char* const kNoFile = "звуковой файл не выбран, прозвучал системный сигнал";
const char* const kNoOutput = "нет вывода звука (нет звукового устройства или не запущен "
                              "звуковой сервер)";
const char* const kUnplayable = "файл \"%1\" не удалось воспроизвести (нужен файл WAV)";

QString Cause(SoundProblem problem, const std::string& path) {
    const QString name = QFileInfo(ToQt(path)).fileName();
    switch (problem) {
    case SoundProblem::FileMissing:
        return path.empty() ? ToQt(kNoFile) : ToQt(kFileMissing).arg(name);
    case SoundProblem::NoOutput:
        return ToQt(kNoOutput);
    case SoundProblem::Unplayable:
        break;
    }
    return ToQt(kUnplayable).arg(name);
}

} // namespace

void TForm1::ConnectSoundProblems() {
    Sys.SetSoundProblemReport([this](SoundProblem problem, const std::string& path) {
        if (!ShutdownDone)
            SetStatusText(1, ToQt(kNotPlayed) + Cause(problem, path));
    });
}
