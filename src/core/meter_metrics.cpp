// The meter's figures for Prometheus: taviro.prom in the chosen folder.
#include "core/meter.h"

#include "metrics/textfile_folder.h"
#include "metrics/usage_metrics.h"
#include "store/settings.h"

std::optional<std::string> Meter::WriteMetricsFile() {
    const std::string folder = Config().Read(setting::kPromFolder);
    if (folder.empty())
        return std::nullopt;
    const TextfileOutcome outcome = WriteMetricsTextfile(
        folder, UsageMetricsText(Store, Clk.Now(), DataFileChangeTime(Store.DataFilePath)));
    if (outcome.Written) {
        metricsProblemTold_.clear();
        return std::nullopt;
    }
    // Told once, not every minute, while the same problem lasts.
    if (outcome.Problem == metricsProblemTold_)
        return std::nullopt;
    metricsProblemTold_ = outcome.Problem;
    return outcome.Problem;
}
