// Entry point of Тавиро: the command line first (--version, --help,
// --export and --metrics need no display), then the application object, the real platform, dialogs,
// tray and clock, then the entry logic of run_application.cpp.
#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/dialogs.h"
#include "app/export_without_window.h"
#include "app/image_without_window.h"
#include "app/log.h"
#include "app/metrics_without_window.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/run_application.h"
#include "app/translations.h"
#include "core/app_texts.h"
#include "platform/create_platform.h"
#include "store/clock.h"
#include "tray/gui/create_tray_host.h"

namespace {

void Print(const QString& text, std::FILE* stream) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char** argv) {
    InstallLogHandler();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    Print(commandLine.Output, stdout);
    Print(commandLine.Error, stderr);
    if (!commandLine.Run)
        return commandLine.ExitCode;
    if (commandLine.Options.Export && !commandLine.Options.ExportImage.isEmpty())
        return ImageWithoutWindow(argc, argv, commandLine.Options);
    if (commandLine.Options.Export)
        return ExportWithoutWindow(commandLine.Options);
    if (commandLine.Options.Metrics)
        return MetricsWithoutWindow(commandLine.Options);

    QApplication app(argc, argv);
    // Only the name is set: a display name would be appended to every
    // window title by the window system integration ("Тавиро 3.9.29 — Тавиро");
    // applicationDisplayName() falls back to this name.
    QApplication::setApplicationName(ToQt(kAppTitle));
    QApplication::setApplicationVersion(QStringLiteral(TAVIRO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVIRO_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    UseRussianLocale();
    InstallRussianTranslations();

    std::unique_ptr<Platform> platform = CreatePlatform();
    QtDialogs dialogs;
    std::unique_ptr<TrayHost> tray = CreateTrayHost();
    SystemClock clock;
    return RunApplication(*platform, dialogs, *tray, clock, true, commandLine.Options);
}
