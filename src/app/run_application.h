// The program's entry logic, apart from main() so tests can run it with a
// fake platform: the single-instance guard, the window, the event loop.
#pragma once

#include "app/command_line.h"

class Clock;
class Dialogs;
class Platform;
class TrayHost;

/// Needs a QApplication. Returns the exit code, 0 in every case. With
/// runLoop false the window is created (start-up runs) and the function
/// returns without entering the event loop. The options come from the
/// command line: another data file, the window shown at start.
int RunApplication(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
                   bool runLoop = true, const CommandLineOptions& options = {});
