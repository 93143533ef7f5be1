// TForm1's year at a glance: the box beside each chart page's month picker
// (ChartPage::WholeYear) turns the chart into the picker's whole year, twelve bars of month totals,
// with their tooltips, click messages and export.
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/bar_texts.h"
#include "charts/chart_texts.h"
#include "charts/chart_titles.h"
#include "charts/csv_export.h"
#include "charts/year_fill.h"
#include "store/data_file.h"

namespace {

// These numbers are compared with Page->currentIndex(), so they must follow the order of the tabs
// in Page.
constexpr int kUsersTab = 0;
constexpr int kProcessTab = 1;
constexpr int kInternetTab = 2;
constexpr int kTrafficTab = 3;

// Fills `series` with the year's bars, puts their total in `sum` and returns the keys the fill
// reported as bad. `keys` is only working space: whatever it held is lost. Without `stats` no
// record or minimum is handed back.
std::vector<std::string> CollectBadKeys(ProfileStore& store, std::vector<std::string>& keys,
                                        MonthSeries& series, const std::string& section, int year,
                                        std::uint32_t colour, std::int64_t& sum,
                                        MonthStats* stats = nullptr) {
    std::vector<std::string> bad;
    // Each bad key is copied into `bad`, so the list stays valid after `keys` is emptied below.
    sum = FillYearSeries(store, keys, series, section, year, colour, stats,
                         [&bad](const std::string& key) { bad.push_back(key); });
    keys.clear();
    return bad;
}

} // namespace

// The handlers run only when a box changes state, so connecting them neither sets a title nor
// draws a chart.
void TForm1::ConnectYearView() {
    // The horizontal axis names what the bars stand for.
    const std::pair<QCheckBox*, MonthChartView*> pages[] = {
        {UsersChart->WholeYear, UsersChart->Chart},
        {ProcessChart->WholeYear, ProcessChart->Chart},
        {InternetChart->WholeYear, InternetChart->Chart},
        {TrafficChart->WholeYear, TrafficChart->Chart}};
    for (const auto& [box, chart] : pages) {
        // The lambda needs a plain pointer of its own: C++17 does not let it capture a structured
        // binding, and it outlives the loop.
        MonthChartView* view = chart;
        connect(box, &QCheckBox::toggled, this, [view](bool year) {
            // SetTitles replaces all three titles at once, so the two that stay are read back and
            // passed in again.
            view->SetTitles(view->Title(),
                            ToQt(year ? charttext::kAxisMonths : charttext::kAxisDays),
                            view->AxisYTitle());
        });
    }
    // Qt calls slots in the order they were connected, so the axis title has already changed when
    // the redraw starts.
    connect(UsersChart->WholeYear, &QCheckBox::toggled, this, &TForm1::RedrawUsersChart);
    connect(ProcessChart->WholeYear, &QCheckBox::toggled, this, &TForm1::RedrawProcessChart);
    connect(InternetChart->WholeYear, &QCheckBox::toggled, this, &TForm1::RedrawInternetChart);
    connect(TrafficChart->WholeYear, &QCheckBox::toggled, this, &TForm1::RedrawTrafficChart);
}

// Only the year of the picker's date counts here; its month and day play no part.
void TForm1::RedrawUsersYear() {
    std::int64_t sum = 0;
    MonthStats stats;
    const auto bad = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.Series1,
                                    Run.ActiveDatsSection, UsersChart->Picker->date().year(),
                                    SettingsTab->Shape1->Colour(), sum, &stats);
    UsersTab->Label8->setText(ToQt(RecordText(stats.Record)));
    UsersTab->Label34->setText(ToQt(MinimumText(stats.ShownMinimum())));
    UsersChart->Chart->ShowSeries({&Run.Series1});
    // The status text belongs to the tab in front, so a redraw of a hidden page leaves it alone.
    if (Page->currentIndex() == kUsersTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawProcessYear() {
    std::int64_t sum = 0;
    const auto bad =
        CollectBadKeys(Run.Store, Run.SharedKeyList, Run.BarSeries1, Run.ActiveProcessKey,
                       ProcessChart->Picker->date().year(), SettingsTab->Shape1->Colour(), sum);
    ProcessChart->Chart->ShowSeries({&Run.BarSeries1});
    if (Page->currentIndex() == kProcessTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawInternetYear() {
    std::int64_t sum = 0;
    const auto bad =
        CollectBadKeys(Run.Store, Run.SharedKeyList, Run.BarSeries2,
                       Run.ActiveDatsSection + datafile::kInternetSuffix,
                       InternetChart->Picker->date().year(), SettingsTab->Shape1->Colour(), sum);
    InternetChart->Chart->ShowSeries({&Run.BarSeries2});
    if (Page->currentIndex() == kInternetTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawTrafficYear() {
    // Read once, so that received and sent come from sections of the same link.
    const char* link = TrafficLinkWord();
    const int year = TrafficChart->Picker->date().year();
    std::int64_t received = 0, sent = 0;
    auto bad = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.INtraffic,
                              Run.ActiveDatsSection + link + datafile::kTrafficInSuffix, year,
                              SettingsTab->Shape3->Colour(), received);
    // The key list is used a second time here, which works because the first call's bad keys are
    // already held in `bad`.
    const auto badOut = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.OUTtraffic,
                                       Run.ActiveDatsSection + link + datafile::kTrafficOutSuffix,
                                       year, SettingsTab->Shape5->Colour(), sent);
    // Joined so that both directions go into one notice; a key bad in both sections is listed
    // twice.
    bad.insert(bad.end(), badOut.begin(), badOut.end());
    // The order sets the bar sets' numbers: received is set 0 and sent is set 1 in clicks and
    // tooltips.
    TrafficChart->Chart->ShowSeries({&Run.INtraffic, &Run.OUTtraffic});
    // Traffic totals go to status field 1, while the time totals of the other pages go to field 0.
    if (Page->currentIndex() == kTrafficTab)
        SetStatusText(1, ToQt(TrafficTotalsText(received, sent)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

// With the year box off the text comes back unchanged; with it on, `barDay` stands for a month of
// the picker's year.
std::string TForm1::WithBarPeriod(const std::string& text, int barDay,
                                  const ChartPage& page) const {
    if (!page.WholeYear->isChecked())
        return text;
    return ClickTextOfMonth(text, barDay, page.Picker->date().year());
}

std::string TForm1::ExportYearCsv(ExportChart chart, int year) {
    // The leading :: reaches the free function; without it the name would find this member, which
    // takes other arguments.
    return ::ExportYearCsv(
        Run.Store,
        ShownExportColumns(chart, TextOf(UsersTab->CB1), Run.ShownProcess(), TrafficLinkWord()),
        year);
}
