// TForm1's CSV export of the chart pages: each page's export button saves
// its chart's month, or every month on record, where the user chooses.
#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/export_command.h"

namespace {

const char* const kSaveTitle = "сохранить данные графика";
const char* const kSaveFilter = "CSV (*.csv)";

QAction* ExportItem(QToolButton* button, const char* which) {
    return button->menu()->findChild<QAction*>(button->objectName() + QString::fromLatin1(which));
}

} // namespace

void TForm1::ConnectExport() {
    const std::pair<QToolButton*, ExportChart> buttons[] = {
        {UsersChart->Export, ExportChart::Users},
        {ProcessChart->Export, ExportChart::Processes},
        {InternetChart->Export, ExportChart::Internet},
        {TrafficChart->Export, ExportChart::Traffic},
    };
    for (const auto& [button, chart] : buttons) {
        const ExportChart page = chart;
        connect(ExportItem(button, "Month"), &QAction::triggered, this,
                [this, page] { ExportChartClick(page, false); });
        connect(ExportItem(button, "All"), &QAction::triggered, this,
                [this, page] { ExportChartClick(page, true); });
    }
}

void TForm1::ExportChartClick(ExportChart chart, bool everyMonth) {
    // The process page exports the program its chart shows: with none there
    // is nothing to save.
    if (chart == ExportChart::Processes && Run.ShownProcess().empty()) {
        SayWhyProcessPageCannotAct(false);
        return;
    }
    const QDateEdit* pickers[] = {UsersChart->Picker, ProcessChart->Picker, InternetChart->Picker,
                                  TrafficChart->Picker};
    const ChartPage* pages[] = {UsersChart, ProcessChart, InternetChart, TrafficChart};
    const QDate shown = pickers[static_cast<int>(chart)]->date();
    if (!everyMonth && pages[static_cast<int>(chart)]->WholeYear->isChecked())
        return ExportYearClick(chart, shown.year());
    std::optional<ExportMonth> month;
    if (!everyMonth)
        month = ExportMonth{shown.month(), shown.year()};
    QString path;
    if (!Dlg.SaveFile(this, ToQt(kSaveTitle), ToQt(ExportFileName(ExportChartName(chart), month)),
                      ToQt(kSaveFilter), path))
        return;
    // The chart's data is read only now: the dialog waits for the user while
    // ticks and refreshes go on writing.
    const std::string csv =
        Run.ExportChartCsv(chart, TextOf(UsersTab->CB1), TrafficLinkWord(), month);
    SetStatusText(1, ToQt(SaveExport(ToCore(path), csv, Run.Store.DataFilePath).Text));
}

// The year view saves what it shows: one row per month.
void TForm1::ExportYearClick(ExportChart chart, int year) {
    QString path;
    if (!Dlg.SaveFile(this, ToQt(kSaveTitle),
                      ToQt(YearExportFileName(ExportChartName(chart), year)), ToQt(kSaveFilter),
                      path))
        return;
    const std::string csv = ExportYearCsv(chart, year);
    SetStatusText(1, ToQt(SaveExport(ToCore(path), csv, Run.Store.DataFilePath).Text));
}
