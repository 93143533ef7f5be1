// TForm1's month charts: the four redraws, the bar-click messages, the chart
// colour swatches, the month pickers and the pages' shown handlers.
#include <QLocale>

#include "app/control_text.h"
#include "app/form.h"
#include "charts/chart_texts.h"
#include "charts/month_fill.h"
#include "network/network_texts.h"
#include "store/data_file.h"

void TForm1::ConnectCharts() {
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

constexpr const char* kBadKeysSeparator = ", ";

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// One series of a shown chart, filled for its picker's month in its swatch's
// colour; the series' last fill is shown again while its section is unchanged.
std::int64_t FillFromPicker(TForm1& form, MonthFillMemo& memo, MonthSeries& series,
                            const std::string& section, const QDateEdit* picker,
                            const ColourSwatch* swatch, std::vector<std::string>& bad,
                            MonthStats* stats = nullptr) {
    const QDate month = picker->date();
    return FillMonthSeriesCached(memo, form.Store, form.SharedKeyList, series, section,
                                 month.month(), month.year(), swatch->Colour(), stats,
                                 [&bad](const std::string& key) { bad.push_back(key); });
}

// The process and internet charts: a time chart without statistics.
void RedrawTimeChart(TForm1& form, MonthChartView* chart, MonthSeries& series, MonthFillMemo& memo,
                     const std::string& section, const QDateEdit* picker, int tab) {
    if (!form.IsMainWindowVisible())
        return;
    std::vector<std::string> bad;
    const std::int64_t sum = FillFromPicker(form, memo, series, section, picker, form.Shape1, bad);
    chart->ShowSeries({&series});
    if (form.Page->currentIndex() == tab)
        form.SetStatusText(0, Utf8(TimeTotalsText(sum)));
    form.SharedKeyList.clear();
    form.ReportBadDayKeys(bad);
}

} // namespace

// Each redraw collects the keys that are no dates and names the new ones
// after its own status text, so the notice is not overwritten at once.
void TForm1::ReportBadDayKeys(const std::vector<std::string>& keys) {
    std::string fresh;
    for (const std::string& key : keys)
        if (BadDayKeys.FirstSighting(key))
            fresh += (fresh.empty() ? "" : kBadKeysSeparator) + key;
    if (!fresh.empty())
        SetStatusText(1, Utf8(BadDayKeyText(fresh)));
}

void TForm1::RedrawUsersChart() {
    if (!IsMainWindowVisible())
        return;
    std::vector<std::string> bad;
    MonthStats stats;
    const std::int64_t sum =
        FillFromPicker(*this, Series1Fill, Series1, ActiveDatsSection, VDat, Shape1, bad, &stats);
    Label8->setText(Utf8(RecordText(stats.Record)));
    Label34->setText(Utf8(MinimumText(stats.ShownMinimum())));
    Chart1->ShowSeries({&Series1});
    if (Page->currentIndex() == kUsersTab)
        SetStatusText(0, Utf8(TimeTotalsText(sum)));
    SharedKeyList.clear();
    ReportBadDayKeys(bad);
}

void TForm1::RedrawProcessChart() {
    RedrawTimeChart(*this, Chart2, BarSeries1, BarSeries1Fill, ActiveProcessKey, PDat, kProcessTab);
}

void TForm1::RedrawInternetChart() {
    RedrawTimeChart(*this, Chart3, BarSeries2, BarSeries2Fill,
                    ActiveDatsSection + datafile::kInternetSuffix, IDat, kInternetTab);
}

void TForm1::RedrawTrafficChart() {
    if (!IsMainWindowVisible())
        return;
    const char* link = TrafficLinkWord();
    std::vector<std::string> bad;
    const std::int64_t received =
        FillFromPicker(*this, INtrafficFill, INtraffic,
                       ActiveDatsSection + link + datafile::kTrafficInSuffix, TDat, Shape3, bad);
    const std::int64_t sent =
        FillFromPicker(*this, OUTtrafficFill, OUTtraffic,
                       ActiveDatsSection + link + datafile::kTrafficOutSuffix, TDat, Shape5, bad);
    Chart5->ShowSeries({&INtraffic, &OUTtraffic});
    if (Page->currentIndex() == kTrafficTab)
        SetStatusText(1, Utf8(TrafficTotalsText(received, sent)));
    SharedKeyList.clear();
    ReportBadDayKeys(bad);
}

const char* TForm1::TrafficLinkWord() const {
    // Any text but the modem link's item is the LAN.
    return TextOf(C3) == nettext::kShownModem ? datafile::kModemWord : datafile::kLanWord;
}

std::string TForm1::SelectedProcessName() const {
    const QListWidgetItem* item = CLB1->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

void TForm1::Chart1ClickSeries(int valueIndex) {
    SetStatusText(1, Utf8(UsersClickText(Series1.YValue(valueIndex))));
}

void TForm1::Chart2ClickSeries(int valueIndex) {
    const std::string process = SelectedProcessName();
    if (process.empty())
        return;
    SetStatusText(1, Utf8(ProcessClickText(process, BarSeries1.YValue(valueIndex))));
}

void TForm1::Chart3ClickSeries(int valueIndex) {
    SetStatusText(1, Utf8(InternetClickText(BarSeries2.YValue(valueIndex))));
}

// Both series hold the same days; a day only one of them has (sections
// edited by hand) counts 0 for the other.
void TForm1::Chart5ClickSeries(int valueIndex) {
    SetStatusText(
        1, Utf8(TrafficClickText(INtraffic.YValue(valueIndex), OUTtraffic.YValue(valueIndex))));
}

void TForm1::Shape1MouseDown() {
    if (!PickColour())
        return;
    Shape1->SetColour(LastChosenColour);
    RedrawUsersChart();
    RedrawProcessChart();
    RedrawInternetChart();
}

void TForm1::Shape3MouseDown() {
    if (!PickColour())
        return;
    Shape3->SetColour(LastChosenColour);
    RedrawTrafficChart();
}

void TForm1::Shape5MouseDown() {
    if (!PickColour())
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
    const QString name =
        QLocale::system().standaloneMonthName(Clk.Now().Month, QLocale::LongFormat);
    for (QLabel* label : {mesyac, mesyac1, Label7, Label11})
        label->setText(name);
}
