// TForm1's figures for Prometheus: the folder setting on the settings page
// and the write of taviro.prom after each minute tick.
#include <QVBoxLayout>

#include "app/form.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "metrics/textfile_folder.h"
#include "metrics/usage_metrics.h"
#include "store/data_file.h"

namespace {

const char* const kGroup = "показатели для Prometheus";
const char* const kFolderLabel = "папка для файла taviro.prom (пусто — не писать):";
const char* const kFolderHint = "каждую минуту сюда записывается taviro.prom для textfile "
                                "collector у node_exporter";

} // namespace

QWidget* TForm1::BuildMetricsSetting() {
    auto* group = layout::Named("GroupBoxProm", new QGroupBox(ToQt(kGroup)));
    PromFolder = layout::Named("PromFolder", new QLineEdit);
    PromFolder->setToolTip(ToQt(kFolderHint));
    PromFolder->setClearButtonEnabled(true);
    auto* column = new QVBoxLayout(group);
    column->addWidget(layout::Caption(kFolderLabel, PromFolder));
    column->addWidget(PromFolder);
    return group;
}

void TForm1::ConnectMetrics() {
    // Stored when the user is done typing, not for each letter, so no
    // minute writes into half a folder name.
    connect(PromFolder, &QLineEdit::editingFinished, this, &TForm1::PromFolderChange);
}

void TForm1::PromFolderChange() {
    const std::string folder = ToCore(PromFolder->text().trimmed());
    Run.Options().WriteString(datafile::kPromFolder, folder);
    // Written at once, so a folder that cannot be used is told now.
    MetricsProblemShown.clear();
    WriteMetricsTextfile();
}

void TForm1::WriteMetricsTextfile() {
    const std::string folder = Run.Options().ReadString(datafile::kPromFolder, "");
    if (folder.empty())
        return;
    const std::string text =
        UsageMetricsText(Run.Store, Clk.Now(), DataFileChangeTime(Run.Store.DataFilePath));
    const TextfileOutcome outcome = ::WriteMetricsTextfile(folder, text);
    if (outcome.Written) {
        MetricsProblemShown.clear();
        return;
    }
    const QString problem = ToQt(outcome.Problem);
    if (problem == MetricsProblemShown)
        return;
    MetricsProblemShown = problem;
    SetStatusText(1, problem);
}
