// Entry logic: one copy per user, the hidden window, the loop, and every way
// of ending (menu, close request, termination signals, session end) running
// the same shutdown once.
#include "app/run_application.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>

#include "app/data_file_choice.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/log.h"
#include "app/program_end.h"
#include "app/qt_text.h"
#include "app/quit_signals.h"
#include "core/app_texts.h"
#include "platform/platform.h"
#include "store/start_repair.h"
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

// Done before anything reads the file: a rewrite a kill interrupted is
// completed; with the guard held, temporary files of killed runs go.
void RepairBeforeUse(const std::string& dataFile, bool guardHeld) {
    const StartRepair repair = RepairDataFileAtStart(dataFile, guardHeld);
    if (repair.Redo == redo::Outcome::Applied)
        qCWarning(lcTaviro).noquote()
            << "an interrupted rewrite of the data file was completed:" << ToQt(dataFile);
    else if (repair.Redo == redo::Outcome::Failed)
        qCWarning(lcTaviro).noquote()
            << "an interrupted rewrite of the data file could not be completed:" << ToQt(dataFile);
    else if (repair.Redo == redo::Outcome::Broken)
        qCWarning(lcTaviro).noquote()
            << "a damaged redo file of the data file was removed:" << ToQt(dataFile);
    for (const std::string& temp : repair.RemovedTemps)
        qCInfo(lcTaviro).noquote()
            << "removed a temporary file left by a killed run:" << ToQt(temp);
}
} // namespace

int RunApplication(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
                   bool runLoop, const CommandLineOptions& options) {
    const DataFileChoice dataFile = ChooseDataFile(&platform, ToCore(options.DataFile));
    if (!dataFile.Refusal.empty())
        qCWarning(lcTaviro).noquote() << ToQt(dataFile.Refusal);
    if (dataFile.Path.empty()) {
        dialogs.Message(nullptr, ToQt(kAppTitle), ToQt(dataFile.Refusal));
        return kRefusedDataFileExitCode;
    }
    const InstanceResult guard = platform.AcquireSingleInstance(dataFile.Path);
    switch (guard) {
    case InstanceResult::Failed:
        // Counting without the guard beats not counting at all.
        dialogs.Message(nullptr, ToQt(kAppTitle),
                        ToQt(kAppTitle) +
                            ToQt(kGuardFailed).arg(ToQt(platform.SingleInstanceFailure())));
        RepairBeforeUse(dataFile.Path, false);
        break;
    case InstanceResult::AlreadyRunning:
        platform.AskRunningCopyToShow();
        dialogs.Message(nullptr, ToQt(kAppTitle), ToQt(kAppTitle) + ToQt(kAlreadyRunning));
        return 0;
    case InstanceResult::First:
        RepairBeforeUse(dataFile.Path, true);
        break;
    }
    if (!dataFile.Refusal.empty())
        dialogs.Message(nullptr, ToQt(kAppTitle), ToQt(dataFile.Refusal));

    // Installed and started before the window: a request that arrives while
    // start-up waits in one of its boxes ends the program the same way as
    // one during the run (program_end.h).
    ResetProgramEnd();
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::Received, [] { EndProgram(); });
    quitSignals.Start();

    TForm1 form(platform, dialogs, tray, clock, dataFile.Path);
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
