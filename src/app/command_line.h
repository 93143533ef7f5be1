// The program's command line, read before any window or display exists, so
// that --version and --help work on a console without a desktop.
//
// Adding an option:
//   1. a field in CommandLineOptions (what the rest of the program reads);
//   2. a QCommandLineOption in OptionTable() in command_line.cpp, its
//      description in Russian (it is what --help prints);
//   3. reading it in ReadOptions(), where a bad value returns a Fail() with
//      a message that names the option and the value;
//   4. a line in the manual page (resources/taviro.1) and in the README.
// An option that does its work without the window (a report on stdout, an
// export) gets its own field too; main() acts on it after parsing, before it
// creates the QApplication, and returns.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "charts/export_request.h"

/// What a start asks for beyond the defaults.
struct CommandLineOptions {
    /// The data file to use instead of the usual one (beside the executable,
    /// else the per-user data folder); empty: the usual one. Absolute.
    QString DataFile;
    /// Start with the main window shown, not only the tray icon.
    bool Show = false;
    /// --export: save a chart as CSV and end, without the window.
    std::optional<ExportRequest> Export;
    /// --output: the file the export goes to; empty: standard output. Absolute.
    QString ExportOutput;
    /// --image: draw the exported chart into this PNG or SVG file instead of
    /// writing CSV; empty: CSV. Absolute.
    QString ExportImage;
    /// --size: the picture's width and height; empty: the default size.
    QSize ExportImageSize;
    /// --metrics: print the data file's figures for Prometheus and end,
    /// without the window.
    bool Metrics = false;
};

/// The outcome of reading the command line.
struct CommandLine {
    /// True: start the program with Options. False: print Output and Error
    /// and end at once with ExitCode.
    bool Run = false;
    int ExitCode = 0;
    QString Output; ///< for standard output (help, version)
    QString Error;  ///< for standard error (what was wrong, how to get help)
    CommandLineOptions Options;
};

/// The exit code of a command line the program does not accept.
inline constexpr int kUsageExitCode = 2;

/// Reads the arguments (the program's name first, as in argv). Touches no
/// data file and needs no application object; it only looks at the file
/// system to check that a --data-file can be a file.
CommandLine ParseCommandLine(const QStringList& arguments);
