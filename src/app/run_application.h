// The program's entry logic, apart from main() so tests can run it with a
// fake platform: the single-instance guard, the window, the event loop.
#pragma once

class Clock;
class Dialogs;
class Platform;
class TrayHost;

/// Needs a QApplication. Returns the exit code, 0 in every case. With
/// runLoop false the window is created (start-up runs) and the function
/// returns without entering the event loop.
int RunApplication(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
                   bool runLoop = true);
