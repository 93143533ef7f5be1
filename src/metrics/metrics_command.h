// `taviro --metrics`: the data file's figures in Prometheus' text format on
// standard output, the data file only read.
#pragma once

#include <iosfwd>
#include <string>

#include "store/clock.h"

/// Exit status when the figures could not be given.
inline constexpr int kMetricsFailed = 1;

/// Reads the data file at `dataFilePath` (never writing it) and writes the
/// exposition text for the day of `clock` to `out`. Keys that are no dates
/// are named on `err`. A missing data file fails with a message.
int RunCommandLineMetrics(const std::string& dataFilePath, const Clock& clock, std::ostream& out,
                          std::ostream& err);
