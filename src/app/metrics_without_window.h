// `taviro --metrics`: run after the command line is read, before any
// application object or display exists.
#pragma once

struct CommandLineOptions;

/// Prints the figures of the data file the start would use and returns the
/// program's exit status.
int MetricsWithoutWindow(const CommandLineOptions& options);
