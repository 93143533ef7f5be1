// `taviro --metrics`.
#include "app/metrics_without_window.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/qt_text.h"
#include "metrics/metrics_command.h"
#include "platform/create_platform.h"
#include "store/clock.h"

// Uses the data file named in the options, or the platform's own path when that is empty; figures
// are computed against the system clock, and RunCommandLineMetrics supplies the exit status.
int MetricsWithoutWindow(const CommandLineOptions& options) {
    std::string dataFile = ToCore(options.DataFile);
    if (dataFile.empty())
        dataFile = CreatePlatform()->DataFilePath();
    SystemClock clock;
    return RunCommandLineMetrics(dataFile, clock, std::cout, std::cerr);
}
