// The figures written into a folder for node_exporter's textfile collector:
// the whole text goes into a new, uniquely named file in that folder, which
// then takes the place of taviro.prom in one rename, so a scrape never reads
// half a file.
#pragma once

#include <string>

struct TextfileOutcome {
    bool Written = false;
    std::string Problem; ///< in words, when not written
};

/// Writes `text` as `folder`/taviro.prom. A folder that does not exist is
/// not created (a typing error would make a stray folder). The temporary
/// file has no ".prom" ending, so the collector never reads it, and is
/// removed when anything fails.
TextfileOutcome WriteMetricsTextfile(const std::string& folder, const std::string& text);
