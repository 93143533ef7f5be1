// The figures of a data file as Prometheus gauges: today's and this month's
// time at the computer per user and for all users, per watched program,
// online, and the bytes received and sent per link, each read as the month
// charts read them. Minutes are given as seconds and kilobytes as bytes,
// the base units that Prometheus' names and tools expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/month_fill.h"
#include "metrics/prometheus_text.h"
#include "store/clock.h"

class ProfileStore;

/// The file the running program writes into the chosen folder, and the
/// name node_exporter's textfile collector needs (".prom").
inline constexpr const char* kMetricsFileName = "taviro.prom";

/// The gauges of every user in the user list, for the day and month of
/// `today`. Only reads the store. Keys that are no dates are left out and
/// handed to `onBadKey`.
std::vector<Gauge> UsageGauges(ProfileStore& store, const LocalDateTime& today,
                               const BadKeySink& onBadKey = {});

/// The data file's last change in seconds since 1970 (UTC), or nothing when
/// the file cannot be looked at.
std::optional<std::int64_t> DataFileChangeTime(const std::string& path);

/// The whole exposition text: UsageGauges, and the data file's last change
/// when it is known.
std::string UsageMetricsText(ProfileStore& store, const LocalDateTime& today,
                             std::optional<std::int64_t> fileChanged,
                             const BadKeySink& onBadKey = {});
