// The command-line export.
#include "app/export_without_window.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/qt_text.h"
#include "charts/export_command.h"
#include "platform/create_platform.h"

// Settles the data file before any export work, taking the command line's path first and asking a
// temporary platform object only when that is empty; RunCommandLineExport's result becomes the
// return value.
int ExportWithoutWindow(const CommandLineOptions& options) {
    std::string dataFile = ToCore(options.DataFile);
    if (dataFile.empty())
        dataFile = CreatePlatform()->DataFilePath();
    return RunCommandLineExport(*options.Export, dataFile, ToCore(options.ExportOutput), std::cout,
                                std::cerr);
}
