// The command-line export.
#include "app/export_without_window.h"

#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/data_file_choice.h"
#include "app/qt_text.h"
#include "charts/export_command.h"
#include "platform/create_platform.h"

int ExportWithoutWindow(const CommandLineOptions& options) {
    // The platform only where its data file is wanted.
    std::unique_ptr<Platform> platform;
    if (options.DataFile.isEmpty())
        platform = CreatePlatform();
    // With a path given, platform is still null here; ChooseDataFile needs it only when the path
    // is empty.
    const DataFileChoice dataFile = ChooseDataFile(platform.get(), ToCore(options.DataFile));
    if (!dataFile.Refusal.empty())
        std::cerr << dataFile.Refusal << '\n';
    // A refusal alone does not end the export: a refused platform file comes with a replacement
    // path, while a refused --data-file leaves the path empty.
    if (dataFile.Path.empty())
        return kExportFailed;
    return RunCommandLineExport(*options.Export, dataFile.Path, ToCore(options.ExportOutput),
                                std::cout, std::cerr);
}
