// TForm1's month charts: the four redraws, the bar-click messages, the chart
// colour swatches, the month pickers and the pages' shown handlers.
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/bar_texts.h"
#include "charts/chart_texts.h"
#include "charts/month_names.h"
#include "network/network_texts.h"
#include "store/data_file.h"

namespace {

// The tooltip of a time chart's bar: its day (or its month, in the year
// view) and minutes; none off the bars.
QString TimeBarTip(const MonthSeries& series, const QDateEdit* picker, const QCheckBox* year,
                   int index) {
    if (index < 0 || index >= series.Count())
        return {};
    const QDate month = picker->date();
    const auto minutes = static_cast<std::int64_t>(series.YValue(index));
    if (year->isChecked())
        return ToQt(TimeMonthToolTip(series.Day(index), month.year(), minutes));
    return ToQt(TimeBarToolTip(series.Day(index), month.month(), month.year(), minutes));
}

// Either bar of a traffic day tells both figures of the day.
QString TrafficBarTip(const MonthSeries& received, const MonthSeries& sent, const QDateEdit* picker,
                      const QCheckBox* year, int index) {
    const int day = received.Day(index) ? received.Day(index) : sent.Day(index);
    if (day == 0)
        return {};
    const QDate month = picker->date();
    const auto in = static_cast<std::int64_t>(received.YValue(index));
    const auto out = static_cast<std::int64_t>(sent.YValue(index));
    if (year->isChecked())
        return ToQt(TrafficMonthToolTip(day, month.year(), in, out));
    return ToQt(TrafficBarToolTip(day, month.month(), month.year(), in, out));
}

} // namespace

void TForm1::ConnectCharts() {
    UsersChart->Chart->SetToolTipProvider([this](int, int index) {
        return TimeBarTip(Run.Series1, UsersChart->Picker, UsersChart->WholeYear, index);
    });
    ProcessChart->Chart->SetToolTipProvider([this](int, int index) {
        return TimeBarTip(Run.BarSeries1, ProcessChart->Picker, ProcessChart->WholeYear, index);
    });
    InternetChart->Chart->SetToolTipProvider([this](int, int index) {
        return TimeBarTip(Run.BarSeries2, InternetChart->Picker, InternetChart->WholeYear, index);
    });
    TrafficChart->Chart->SetToolTipProvider([this](int, int index) {
        return TrafficBarTip(Run.INtraffic, Run.OUTtraffic, TrafficChart->Picker,
                             TrafficChart->WholeYear, index);
    });
    // The four chart pages differ in their handlers alone.
    struct ChartHandlers {
        ChartPage* Page;
        void (TForm1::*BarClick)(int valueIndex);
        void (TForm1::*MonthChange)();
        void (TForm1::*DeleteMonthClick)();
        void (TForm1::*DeleteAllClick)();
    };
    const ChartHandlers charts[] = {
        {UsersChart, &TForm1::Chart1ClickSeries, &TForm1::VDatChange, &TForm1::BitBtn2Click,
         &TForm1::BitBtn3Click},
        {ProcessChart, &TForm1::Chart2ClickSeries, &TForm1::PDatChange, &TForm1::BitBtn1Click,
         &TForm1::BitBtn4Click},
        {InternetChart, &TForm1::Chart3ClickSeries, &TForm1::IDatChange, &TForm1::BitBtn6Click,
         &TForm1::BitBtn7Click},
        {TrafficChart, &TForm1::Chart5ClickSeries, &TForm1::TDatChange, &TForm1::BitBtn11Click,
         &TForm1::BitBtn12Click},
    };
    for (const ChartHandlers& c : charts) {
        connect(c.Page->Chart, &MonthChartView::BarClicked, this,
                [this, click = c.BarClick](int, int valueIndex) { (this->*click)(valueIndex); });
        connect(c.Page->Picker, &QDateEdit::dateChanged, this, c.MonthChange);
        connect(c.Page->DeleteMonth, &QPushButton::clicked, this, c.DeleteMonthClick);
        connect(c.Page->DeleteAll, &QPushButton::clicked, this, c.DeleteAllClick);
    }
    connect(SettingsTab->Shape1, &ColourSwatch::Pressed, this, &TForm1::Shape1MouseDown);
    connect(SettingsTab->Shape3, &ColourSwatch::Pressed, this, &TForm1::Shape3MouseDown);
    connect(SettingsTab->Shape5, &ColourSwatch::Pressed, this, &TForm1::Shape5MouseDown);
    // A page chosen by the user runs its shown handler; start-up sets the
    // page with the signals blocked, and showing the window runs the current
    // page's handler (TForm1::showEvent).
    connect(Page, &QTabWidget::currentChanged, this, [this](int) { ShowCurrentPage(); });
}

namespace {

constexpr int kUsersTab = 0;
constexpr int kProcessTab = 1;
constexpr int kInternetTab = 2;
constexpr int kTrafficTab = 3;

MonthPick PickOf(const QDateEdit* picker, const ColourSwatch* swatch) {
    const QDate month = picker->date();
    return {month.month(), month.year(), swatch->Colour()};
}

// The process and internet charts: a time chart without statistics.
void ShowTimeChart(TForm1& form, MonthChartView* chart, const MonthSeries& series,
                   const ChartFill& fill, int tab) {
    chart->ShowSeries({&series});
    if (form.Page->currentIndex() == tab)
        form.SetStatusText(0, ToQt(TimeTotalsText(fill.Sum)));
    form.ReportBadDayKeys(fill.Notice);
}

} // namespace

// Each redraw names the new bad keys after its own status text, so the
// notice is not overwritten at once.
void TForm1::ReportBadDayKeys(const std::optional<std::string>& notice) {
    if (notice)
        SetStatusText(1, ToQt(*notice));
}

void TForm1::RedrawUsersChart() {
    if (!IsMainWindowVisible())
        return;
    if (UsersChart->WholeYear->isChecked())
        return RedrawUsersYear();
    const ChartFill fill = Run.FillUsersChart(PickOf(UsersChart->Picker, SettingsTab->Shape1));
    UsersTab->Label8->setText(ToQt(RecordText(fill.Stats.Record)));
    UsersTab->Label34->setText(ToQt(MinimumText(fill.Stats.ShownMinimum())));
    UsersChart->Chart->ShowSeries({&Run.Series1});
    if (Page->currentIndex() == kUsersTab)
        SetStatusText(0, ToQt(TimeTotalsText(fill.Sum)));
    ReportBadDayKeys(fill.Notice);
}

void TForm1::RedrawProcessChart() {
    if (!IsMainWindowVisible())
        return;
    if (ProcessChart->WholeYear->isChecked()) {
        RedrawProcessYear();
    } else {
        const ChartFill fill =
            Run.FillProcessChart(PickOf(ProcessChart->Picker, SettingsTab->Shape1));
        ShowTimeChart(*this, ProcessChart->Chart, Run.BarSeries1, fill, kProcessTab);
    }
    LoadProgramHistory();
}

void TForm1::RedrawInternetChart() {
    if (!IsMainWindowVisible())
        return;
    if (InternetChart->WholeYear->isChecked())
        return RedrawInternetYear();
    const ChartFill fill =
        Run.FillInternetChart(PickOf(InternetChart->Picker, SettingsTab->Shape1));
    ShowTimeChart(*this, InternetChart->Chart, Run.BarSeries2, fill, kInternetTab);
}

void TForm1::RedrawTrafficChart() {
    if (!IsMainWindowVisible())
        return;
    if (TrafficChart->WholeYear->isChecked())
        return RedrawTrafficYear();
    const TrafficChartFill fill =
        Run.FillTrafficChart(TrafficLinkWord(), PickOf(TrafficChart->Picker, SettingsTab->Shape3),
                             PickOf(TrafficChart->Picker, SettingsTab->Shape5));
    TrafficChart->Chart->ShowSeries({&Run.INtraffic, &Run.OUTtraffic});
    if (Page->currentIndex() == kTrafficTab)
        SetStatusText(1, ToQt(TrafficTotalsText(fill.Received, fill.Sent)));
    ReportBadDayKeys(fill.Notice);
}

const char* TForm1::TrafficLinkWord() const {
    // Any text but the modem link's item is the LAN.
    return TextOf(TrafficTab->C3) == nettext::kShownModem ? datafile::kModemWord
                                                          : datafile::kLanWord;
}

std::string TForm1::SelectedProcessName() const {
    const QListWidgetItem* item = ProcessTab->CLB1->currentItem();
    return item && item->isSelected() ? ToCore(item->text()) : std::string();
}

// The click messages are the bar's value alone (the bar's tooltip names its
// day); in the year view they name the bar's month.
void TForm1::Chart1ClickSeries(int valueIndex) {
    SetStatusText(1, ToQt(WithBarPeriod(UsersClickText(Run.Series1.YValue(valueIndex)),
                                        Run.Series1.Day(valueIndex), *UsersChart)));
}

// A program picked among the recorded ones is named as it is charted; else
// the message names the list's selected program.
void TForm1::Chart2ClickSeries(int valueIndex) {
    const std::string process = Run.ShownFromHistory() ? Run.ShownProcess() : SelectedProcessName();
    if (process.empty())
        return;
    SetStatusText(1,
                  ToQt(WithBarPeriod(ProcessClickText(process, Run.BarSeries1.YValue(valueIndex)),
                                     Run.BarSeries1.Day(valueIndex), *ProcessChart)));
}

void TForm1::Chart3ClickSeries(int valueIndex) {
    SetStatusText(1, ToQt(WithBarPeriod(InternetClickText(Run.BarSeries2.YValue(valueIndex)),
                                        Run.BarSeries2.Day(valueIndex), *InternetChart)));
}

// A day only one of the series has (sections edited by hand) counts 0 for
// the other.
void TForm1::Chart5ClickSeries(int valueIndex) {
    const int month = Run.INtraffic.Day(valueIndex) ? Run.INtraffic.Day(valueIndex)
                                                    : Run.OUTtraffic.Day(valueIndex);
    SetStatusText(1, ToQt(WithBarPeriod(TrafficClickText(Run.INtraffic.YValue(valueIndex),
                                                         Run.OUTtraffic.YValue(valueIndex)),
                                        month, *TrafficChart)));
}

void TForm1::Shape1MouseDown() {
    if (!PickColour(SettingsTab->Shape1->Colour()))
        return;
    SettingsTab->Shape1->SetColour(LastChosenColour);
    RedrawUsersChart();
    RedrawProcessChart();
    RedrawInternetChart();
}

void TForm1::Shape3MouseDown() {
    if (!PickColour(SettingsTab->Shape3->Colour()))
        return;
    SettingsTab->Shape3->SetColour(LastChosenColour);
    RedrawTrafficChart();
}

void TForm1::Shape5MouseDown() {
    if (!PickColour(SettingsTab->Shape5->Colour()))
        return;
    SettingsTab->Shape5->SetColour(LastChosenColour);
    RedrawTrafficChart();
}

void TForm1::VDatChange() {
    RedrawUsersChart();
}
void TForm1::PDatChange() {
    RedrawProcessChart();
}
void TForm1::IDatChange() {
    RedrawInternetChart();
}
void TForm1::TDatChange() {
    RedrawTrafficChart();
}
void TForm1::TabSheet1Show() {
    RedrawUsersChart();
}
void TForm1::TabSheet2Show() {
    RedrawProcessChart();
}
void TForm1::TabSheet4Show() {
    RedrawInternetChart();
}

// The labels name the month of the start and do not follow the pickers.
void TForm1::SetMonthLabels() {
    const QString name = QString::fromUtf8(RussianMonthName(Clk.Now().Month));
    for (QLabel* label : {UsersChart->MonthLabel, ProcessChart->MonthLabel,
                          InternetChart->MonthLabel, TrafficChart->MonthLabel})
        label->setText(name);
}
