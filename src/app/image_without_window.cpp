// The command line's chart picture.
#include "app/image_without_window.h"

#include <QApplication>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/qt_text.h"
#include "charts/gui/chart_image_command.h"
#include "platform/create_platform.h"

int ImageWithoutWindow(int& argc, char** argv, const CommandLineOptions& options) {
    // Drawn offscreen whatever the session: a console, a cron job or a
    // desktop alike, and no window ever appears.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string dataFile = ToCore(options.DataFile);
    if (dataFile.empty())
        dataFile = CreatePlatform()->DataFilePath();
    const QSize size = options.ExportImageSize.isEmpty() ? QSize(kImageWidth, kImageHeight)
                                                         : options.ExportImageSize;
    return RunCommandLineImage(*options.Export, dataFile, ToCore(options.ExportImage), size,
                               std::cerr);
}
