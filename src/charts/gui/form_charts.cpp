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

// The tooltip of a time chart's bar: its day and minutes; none off the bars.
QString TimeBarTip(const MonthSeries& series, const QDateEdit* picker, int index) {
    if (index < 0 || index >= series.Count())
        return {};
    const QDate month = picker->date();
    return ToQt(TimeBarToolTip(series.Day(index), month.month(), month.year(),
                               static_cast<std::int64_t>(series.YValue(index))));
}

// Either bar of a traffic day tells both figures of the day.
QString TrafficBarTip(const MonthSeries& received, const MonthSeries& sent, const QDateEdit* picker,
                      int index) {
    const int day = received.Day(index) ? received.Day(index) : sent.Day(index);
    if (day == 0)
        return {};
    const QDate month = picker->date();
    return ToQt(TrafficBarToolTip(day, month.month(), month.year(),
                                  static_cast<std::int64_t>(received.YValue(index)),
                                  static_cast<std::int64_t>(sent.YValue(index))));
}

} // namespace

void TForm1::ConnectCharts() {
    Chart1->SetToolTipProvider(
        [this](int, int index) { return TimeBarTip(Run.Series1, VDat, index); });
    Chart2->SetToolTipProvider(
        [this](int, int index) { return TimeBarTip(Run.BarSeries1, PDat, index); });
    Chart3->SetToolTipProvider(
        [this](int, int index) { return TimeBarTip(Run.BarSeries2, IDat, index); });
    Chart5->SetToolTipProvider([this](int, int index) {
        return TrafficBarTip(Run.INtraffic, Run.OUTtraffic, TDat, index);
    });
    connect(Chart1, &MonthChartView::BarClicked, this,
            [this](int, int valueIndex) { Chart1ClickSeries(valueIndex); });
    connect(Chart2, &MonthChartView::BarClicked, this,
            [this](int, int valueIndex) { Chart2ClickSeries(valueIndex); });
    connect(Chart3, &MonthChartView::BarClicked, this,
            [this](int, int valueIndex) { Chart3ClickSeries(valueIndex); });
    connect(Chart5, &MonthChartView::BarClicked, this,
            [this](int, int valueIndex) { Chart5ClickSeries(valueIndex); });
    connect(Shape1, &ColourSwatch::Pressed, this, &TForm1::Shape1MouseDown);
    connect(Shape3, &ColourSwatch::Pressed, this, &TForm1::Shape3MouseDown);
    connect(Shape5, &ColourSwatch::Pressed, this, &TForm1::Shape5MouseDown);
    connect(VDat, &QDateEdit::dateChanged, this, &TForm1::VDatChange);
    connect(PDat, &QDateEdit::dateChanged, this, &TForm1::PDatChange);
    connect(IDat, &QDateEdit::dateChanged, this, &TForm1::IDatChange);
    connect(TDat, &QDateEdit::dateChanged, this, &TForm1::TDatChange);
    // A page chosen by the user runs its shown handler; start-up sets the
    // page with the signals blocked, and showing the window runs the current
    // page's handler (TForm1::showEvent).
    connect(Page, &QTabWidget::currentChanged, this, [this](int) { ShowCurrentPage(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TForm1::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TForm1::BitBtn12Click);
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
    const ChartFill fill = Run.FillUsersChart(PickOf(VDat, Shape1));
    Label8->setText(ToQt(RecordText(fill.Stats.Record)));
    Label34->setText(ToQt(MinimumText(fill.Stats.ShownMinimum())));
    Chart1->ShowSeries({&Run.Series1});
    if (Page->currentIndex() == kUsersTab)
        SetStatusText(0, ToQt(TimeTotalsText(fill.Sum)));
    ReportBadDayKeys(fill.Notice);
}

void TForm1::RedrawProcessChart() {
    if (!IsMainWindowVisible())
        return;
    const ChartFill fill = Run.FillProcessChart(PickOf(PDat, Shape1));
    ShowTimeChart(*this, Chart2, Run.BarSeries1, fill, kProcessTab);
    LoadProgramHistory();
}

void TForm1::RedrawInternetChart() {
    if (!IsMainWindowVisible())
        return;
    const ChartFill fill = Run.FillInternetChart(PickOf(IDat, Shape1));
    ShowTimeChart(*this, Chart3, Run.BarSeries2, fill, kInternetTab);
}

void TForm1::RedrawTrafficChart() {
    if (!IsMainWindowVisible())
        return;
    const TrafficChartFill fill =
        Run.FillTrafficChart(TrafficLinkWord(), PickOf(TDat, Shape3), PickOf(TDat, Shape5));
    Chart5->ShowSeries({&Run.INtraffic, &Run.OUTtraffic});
    if (Page->currentIndex() == kTrafficTab)
        SetStatusText(1, ToQt(TrafficTotalsText(fill.Received, fill.Sent)));
    ReportBadDayKeys(fill.Notice);
}

const char* TForm1::TrafficLinkWord() const {
    // Any text but the modem link's item is the LAN.
    return TextOf(C3) == nettext::kShownModem ? datafile::kModemWord : datafile::kLanWord;
}

std::string TForm1::SelectedProcessName() const {
    const QListWidgetItem* item = CLB1->currentItem();
    return item && item->isSelected() ? ToCore(item->text()) : std::string();
}

// The click messages are the bar's value alone; the bar's tooltip names its
// day.
void TForm1::Chart1ClickSeries(int valueIndex) {
    SetStatusText(1, ToQt(UsersClickText(Run.Series1.YValue(valueIndex))));
}

// A program picked among the recorded ones is named as it is charted; else
// the message names the list's selected program.
void TForm1::Chart2ClickSeries(int valueIndex) {
    const std::string process = Run.ShownFromHistory() ? Run.ShownProcess() : SelectedProcessName();
    if (process.empty())
        return;
    SetStatusText(1, ToQt(ProcessClickText(process, Run.BarSeries1.YValue(valueIndex))));
}

void TForm1::Chart3ClickSeries(int valueIndex) {
    SetStatusText(1, ToQt(InternetClickText(Run.BarSeries2.YValue(valueIndex))));
}

// A day only one of the series has (sections edited by hand) counts 0 for
// the other.
void TForm1::Chart5ClickSeries(int valueIndex) {
    SetStatusText(1, ToQt(TrafficClickText(Run.INtraffic.YValue(valueIndex),
                                           Run.OUTtraffic.YValue(valueIndex))));
}

void TForm1::Shape1MouseDown() {
    if (!PickColour(Shape1->Colour()))
        return;
    Shape1->SetColour(LastChosenColour);
    RedrawUsersChart();
    RedrawProcessChart();
    RedrawInternetChart();
}

void TForm1::Shape3MouseDown() {
    if (!PickColour(Shape3->Colour()))
        return;
    Shape3->SetColour(LastChosenColour);
    RedrawTrafficChart();
}

void TForm1::Shape5MouseDown() {
    if (!PickColour(Shape5->Colour()))
        return;
    Shape5->SetColour(LastChosenColour);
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
    for (QLabel* label : {mesyac, mesyac1, Label7, Label11})
        label->setText(name);
}
