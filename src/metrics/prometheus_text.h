// The Prometheus text exposition format (version 0.0.4) for gauges: HELP
// and TYPE lines, one sample line per label set, label values escaped.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// One sample of a gauge: its labels in the order written, and its value.
struct GaugeSample {
    std::vector<std::pair<std::string, std::string>> Labels;
    std::int64_t Value = 0;
};

struct Gauge {
    std::string Name; ///< [a-zA-Z_:][a-zA-Z0-9_:]*
    std::string Help; ///< one line; backslashes and line breaks are escaped
    std::vector<GaugeSample> Samples;
};

/// A label value as the format writes it between its double quotes:
/// backslash, double quote and line feed escaped.
std::string EscapeLabelValue(const std::string& value);

/// The text of the gauges, each with its HELP and TYPE lines, "\n" line
/// ends. A gauge without samples is left out; a label set repeated within a
/// gauge keeps its first sample only, since a scraper rejects the whole text
/// for a duplicate.
std::string FormatGauges(const std::vector<Gauge>& gauges);
