// Entry point of Тавиро: the application object, the real platform, dialogs,
// tray and clock, then the entry logic of run_application.cpp.
#include <QApplication>

#include "app/dialogs.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "app/run_application.h"
#include "core/app_texts.h"
#include "platform/create_platform.h"
#include "store/clock.h"
#include "tray/gui/system_tray_host.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Only the name is set: a display name would be appended to every
    // window title by the window system integration ("Тавиро 3.9.29 — Тавиро");
    // applicationDisplayName() falls back to this name.
    QApplication::setApplicationName(ToQt(kAppTitle));
    QApplication::setApplicationVersion(QStringLiteral(TAVIRO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("taviro"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());

    std::unique_ptr<Platform> platform = CreatePlatform();
    QtDialogs dialogs;
    SystemTrayHost tray;
    SystemClock clock;
    return RunApplication(*platform, dialogs, tray, clock);
}
