// `taviro --export … --image FILE`: the chart drawn without a display, by
// Qt's offscreen platform, before any window or tray exists.
#pragma once

struct CommandLineOptions;

/// Draws the chart that --export names into options.ExportImage and returns
/// the program's exit status.
int ImageWithoutWindow(int& argc, char** argv, const CommandLineOptions& options);
