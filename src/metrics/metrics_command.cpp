// `taviro --metrics`.
#include "metrics/metrics_command.h"

#include <ostream>

#include "charts/chart_texts.h"
#include "metrics/usage_metrics.h"
#include "store/file_ops.h"
#include "store/profile_store.h"

namespace {

constexpr const char* kNoDataFile = "нет файла данных: ";

} // namespace

int RunCommandLineMetrics(const std::string& dataFilePath, const Clock& clock, std::ostream& out,
                          std::ostream& err) {
    // A missing file would read as an empty store and give zeros that look
    // like a machine nobody used.
    fileops::FileIdentity id;
    if (fileops::Probe(dataFilePath, id) != fileops::Status::Ok || !id.Regular) {
        err << kNoDataFile << dataFilePath << '\n';
        return kMetricsFailed;
    }
    ProfileStore store(dataFilePath);
    const std::string text =
        UsageMetricsText(store, clock.Now(), DataFileChangeTime(dataFilePath),
                         [&err](const std::string& key) { err << BadDayKeyText(key) << '\n'; });
    out << text << std::flush;
    return out ? 0 : kMetricsFailed;
}
