// TForm1's tray entry: the icon's two presses show or hide the window and
// open the popup menu.
#include <QGuiApplication>
#include <QScreen>

#include "app/form.h"
#include "app/program_end.h"
#include "app/program_icon.h"
#include "app/qt_text.h"
#include "core/app_texts.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"

namespace {
const char* const kCountingGoesOn =
    "Тавиро продолжает подсчёт в значке. Окно открывается щелчком по значку, программа "
    "закрывается пунктом \"выход\" его меню.";
} // namespace

void TForm1::ConnectTray() {
    connect(&Tray, &TrayHost::LeftPressed, this, &TForm1::ToggleMainWindow);
    connect(&Tray, &TrayHost::RightPressed, this, &TForm1::ShowTrayMenu);
    // A tray that appears after start (or comes back) receives the icon then.
    connect(&Tray, &TrayHost::BecameAvailable, this, [this] {
        if (!ShutdownDone)
            ShowTrayAgain();
    });
    // The only tray went away: without an icon a hidden window could be
    // brought back only by starting the program again, so it is shown.
    connect(&Tray, &TrayHost::BecameUnavailable, this, [this] {
        if (!ShutdownDone && !IsMainWindowVisible())
            ToggleMainWindow();
    });
    connect(SettingsTab->IconStyle, &QComboBox::activated, this, &TForm1::IconStyleChange);
    // Trays that draw the menu themselves show the same one.
    Tray.SetMenu(PopupMenu1);
}

bool TForm1::CloseToTray() {
    // An end under way (the session's, a signal's) is let through.
    if (ShutdownDone || ProgramEndRequested() || !Tray.IsAvailable())
        return false;
    hide();
    if (!CloseNoticeShown) {
        CloseNoticeShown = true;
        Tray.Notify(ToQt(kAppTitle), ToQt(kCountingGoesOn));
    }
    return true;
}

void TForm1::ToggleMainWindow() {
    // A window the window manager minimised is shown again, not hidden: it
    // is on no screen, so one click must bring it back.
    if (IsMainWindowVisible() && isMinimized()) {
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        show();
        raise();
        activateWindow();
        return;
    }
    if (IsMainWindowVisible()) {
        hide();
        return;
    }
    // Where the window system places the window itself, it opens where that
    // puts it.
    if (WindowSystem.KnowsWindowPosition) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize area = screen ? screen->geometry().size() : QSize(0, 0);
        // Each move passes the geometry save first, so when the top changes
        // the current left is stored and read back: the window keeps its
        // column.
        MoveTopChecked(Run.Window().ReadInt(datafile::kTop, area.height() / 2 - height() / 2));
        MoveLeftChecked(Run.Window().ReadInt(datafile::kLeft, area.width() / 2 - width() / 2));
        KeepOnScreen();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm1::ShowTrayMenu(QPoint globalPos) {
    if (IsMainWindowVisible())
        activateWindow();
    PopupMenu1->exec(globalPos);
}
