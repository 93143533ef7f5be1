// The program's entry logic, apart from main() so tests can run it with a
// fake platform: the single-instance guard, the window, the event loop.
#pragma once

#include "app/command_line.h"

class Clock;
class Dialogs;
class Platform;
class TrayHost;

/// Exit code of a start whose --data-file is not the user's own to use.
inline constexpr int kRefusedDataFileExitCode = 1;

/// Needs a QApplication. Returns the exit code: 0, or
/// kRefusedDataFileExitCode (nothing started). With
/// runLoop false the window is created (start-up runs) and the function
/// returns without entering the event loop. The options come from the
/// command line: another data file, the window shown at start.
int RunApplication(Platform& platform, Dialogs& dialogs, TrayHost& tray, const Clock& clock,
                   bool runLoop = true, const CommandLineOptions& options = {});
