// TForm1's figures for Prometheus: the folder setting of the settings page;
// the minute tick writes taviro.prom (Meter::Tick).
#include "app/form.h"
#include "app/gui/settings_page.h"
#include "app/qt_text.h"
#include "store/settings.h"

void TForm1::ConnectMetrics() {
    // Stored when the user is done typing, not for each letter, so no
    // minute writes into half a folder name.
    connect(SettingsTab->PromFolder, &QLineEdit::editingFinished, this, &TForm1::PromFolderChange);
}

void TForm1::PromFolderChange() {
    const std::string folder = ToCore(SettingsTab->PromFolder->text().trimmed());
    Run.Config().Write(setting::kPromFolder, folder);
    // Written at once, so a folder that cannot be used is told now.
    Run.ForgetMetricsProblem();
    WriteMetricsFile();
}

void TForm1::WriteMetricsFile() {
    if (const auto problem = Run.WriteMetricsFile())
        ShowMetricsProblem(*problem);
}

void TForm1::ShowMetricsProblem(const std::string& problem) {
    SetStatusText(1, ToQt(problem));
}
