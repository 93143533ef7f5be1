// The command-line export: run after the command line is read, before any
// application object or display exists, so it works on a bare console.
#pragma once

struct CommandLineOptions;

/// Saves the chart that --export names (options.Export must be set) from the
/// data file the start would use, and returns the program's exit status.
int ExportWithoutWindow(const CommandLineOptions& options);
