// Entry logic: one copy per user, the hidden window, the loop, and every way
// of ending (menu, close request, termination signals, session end) running
// the same shutdown once.
#include "app/run_application.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>

#include "app/dialogs.h"
#include "app/form.h"
#include "app/program_end.h"
#include "app/qt_text.h"
#include "app/quit_signals.h"
#include "core/app_texts.h"
#include "platform/platform.h"
#include "tray/gui/tray_host.h"

namespace {
const char* const kAlreadyRunning = " уже запущен"; ///< after the program's name
const char* const kGuardFailed = " не смог проверить, не запущена ли уже другая его копия: %1.\n"
                                 "Программа работает без этой проверки."; ///< after the name

// A second start brings the window back even when the tray is missing or
// hidden: through the tray's own show path when hidden, so the shown page
// is redrawn as after a click on the icon.
void BringToFront(TForm1& form) {
    if (!form.IsMainWindowVisible()) {
        form.ToggleMainWindow();
        return;
    }
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.raise();
    form.activateWindow();
}
} // namespace

int RunApplication(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
                   bool runLoop, const CommandLineOptions& options) {
    const InstanceResult guard = platform.AcquireSingleInstance();
    switch (guard) {
    case InstanceResult::Failed:
        // Counting without the guard beats not counting at all.
        dialogs.Message(nullptr, ToQt(kAppTitle),
                        ToQt(kAppTitle) +
                            ToQt(kGuardFailed).arg(ToQt(platform.SingleInstanceFailure())));
        break;
    case InstanceResult::AlreadyRunning:
        platform.AskRunningCopyToShow();
        dialogs.Message(nullptr, ToQt(kAppTitle), ToQt(kAppTitle) + ToQt(kAlreadyRunning));
        return 0;
    case InstanceResult::First:
        break;
    }

    // Installed and started before the window: a request that arrives while
    // start-up waits in one of its boxes ends the program the same way as
    // one during the run (program_end.h).
    ResetProgramEnd();
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::Received, [] { EndProgram(); });
    quitSignals.Start();

    const std::string dataFile =
        options.DataFile.isEmpty() ? platform.DataFilePath() : ToCore(options.DataFile);
    TForm1 form(platform, dialogs, tray, clock, dataFile);
    if (ProgramEndRequested())
        return 0; // asked to end during start-up: saved, nothing more to run
    // Without a tray the icon cannot be the entry point: show the window.
    if (options.Show || !tray.IsAvailable())
        form.ToggleMainWindow();
    if (guard == InstanceResult::First)
        platform.WatchShowRequests([window = QPointer<TForm1>(&form)] {
            if (window)
                BringToFront(*window);
        });
    if (!runLoop)
        return 0;

    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &form,
                     [](QSessionManager&) { EndProgram(); });
    // The loop has ended already (aboutToQuit comes after it): only the
    // save is left to make sure of.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form, &TForm1::Shutdown);
    // The main loop clears an earlier exit(): a request that came while
    // nothing ran must not be forgotten here.
    if (!ProgramEndRequested())
        QApplication::exec();
    return 0;
}
