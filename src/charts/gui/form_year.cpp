// TForm1's year at a glance: a box beside each chart page's month picker
// turns the chart into the picker's whole year, twelve bars of month totals,
// with their tooltips, click messages and export.
#include <QBoxLayout>

#include "app/control_text.h"
#include "app/form.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/bar_texts.h"
#include "charts/chart_texts.h"
#include "charts/chart_titles.h"
#include "charts/csv_export.h"
#include "charts/year_fill.h"
#include "store/data_file.h"

namespace {

const char* const kWholeYear = "весь год";
const char* const kWholeYearHint = "показать по месяцам весь год, выбранный слева";

constexpr int kUsersTab = 0;
constexpr int kProcessTab = 1;
constexpr int kInternetTab = 2;
constexpr int kTrafficTab = 3;

// The box goes right after the picker, in the picker's own row.
QCheckBox* YearBoxBeside(QDateEdit* picker, const char* name) {
    QCheckBox* box = layout::Check(name, kWholeYear, kWholeYearHint);
    QWidget* column = picker->parentWidget();
    QLayout* rows = column ? column->layout() : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(rows->itemAt(i)->layout()))
            if (const int at = row->indexOf(picker); at >= 0) {
                row->insertWidget(at + 1, box);
                return box;
            }
    return box;
}

std::vector<std::string> CollectBadKeys(ProfileStore& store, std::vector<std::string>& keys,
                                        MonthSeries& series, const std::string& section, int year,
                                        std::uint32_t colour, std::int64_t& sum,
                                        MonthStats* stats = nullptr) {
    std::vector<std::string> bad;
    sum = FillYearSeries(store, keys, series, section, year, colour, stats,
                         [&bad](const std::string& key) { bad.push_back(key); });
    keys.clear();
    return bad;
}

} // namespace

void TForm1::BuildYearView() {
    VYear = YearBoxBeside(VDat, "VYear");
    PYear = YearBoxBeside(PDat, "PYear");
    IYear = YearBoxBeside(IDat, "IYear");
    TYear = YearBoxBeside(TDat, "TYear");
    // The horizontal axis names what the bars stand for.
    const std::pair<QCheckBox*, MonthChartView*> pages[] = {
        {VYear, Chart1}, {PYear, Chart2}, {IYear, Chart3}, {TYear, Chart5}};
    for (const auto& [box, chart] : pages) {
        MonthChartView* view = chart;
        connect(box, &QCheckBox::toggled, this, [view](bool year) {
            view->SetTitles(view->Title(),
                            ToQt(year ? charttext::kAxisMonths : charttext::kAxisDays),
                            view->AxisYTitle());
        });
    }
    connect(VYear, &QCheckBox::toggled, this, &TForm1::RedrawUsersChart);
    connect(PYear, &QCheckBox::toggled, this, &TForm1::RedrawProcessChart);
    connect(IYear, &QCheckBox::toggled, this, &TForm1::RedrawInternetChart);
    connect(TYear, &QCheckBox::toggled, this, &TForm1::RedrawTrafficChart);
}

void TForm1::RedrawUsersYear() {
    std::int64_t sum = 0;
    MonthStats stats;
    const auto bad =
        CollectBadKeys(Run.Store, Run.SharedKeyList, Run.Series1, Run.ActiveDatsSection,
                       VDat->date().year(), Shape1->Colour(), sum, &stats);
    Label8->setText(ToQt(RecordText(stats.Record)));
    Label34->setText(ToQt(MinimumText(stats.ShownMinimum())));
    Chart1->ShowSeries({&Run.Series1});
    if (Page->currentIndex() == kUsersTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawProcessYear() {
    std::int64_t sum = 0;
    const auto bad =
        CollectBadKeys(Run.Store, Run.SharedKeyList, Run.BarSeries1, Run.ActiveProcessKey,
                       PDat->date().year(), Shape1->Colour(), sum);
    Chart2->ShowSeries({&Run.BarSeries1});
    if (Page->currentIndex() == kProcessTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawInternetYear() {
    std::int64_t sum = 0;
    const auto bad = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.BarSeries2,
                                    Run.ActiveDatsSection + datafile::kInternetSuffix,
                                    IDat->date().year(), Shape1->Colour(), sum);
    Chart3->ShowSeries({&Run.BarSeries2});
    if (Page->currentIndex() == kInternetTab)
        SetStatusText(0, ToQt(TimeTotalsText(sum)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

void TForm1::RedrawTrafficYear() {
    const char* link = TrafficLinkWord();
    const int year = TDat->date().year();
    std::int64_t received = 0, sent = 0;
    auto bad = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.INtraffic,
                              Run.ActiveDatsSection + link + datafile::kTrafficInSuffix, year,
                              Shape3->Colour(), received);
    const auto badOut = CollectBadKeys(Run.Store, Run.SharedKeyList, Run.OUTtraffic,
                                       Run.ActiveDatsSection + link + datafile::kTrafficOutSuffix,
                                       year, Shape5->Colour(), sent);
    bad.insert(bad.end(), badOut.begin(), badOut.end());
    Chart5->ShowSeries({&Run.INtraffic, &Run.OUTtraffic});
    if (Page->currentIndex() == kTrafficTab)
        SetStatusText(1, ToQt(TrafficTotalsText(received, sent)));
    ReportBadDayKeys(Run.NoticeBadDayKeys(bad));
}

std::string TForm1::WithBarPeriod(const std::string& text, int barDay, const QDateEdit* picker,
                                  const QCheckBox* year) const {
    if (!year->isChecked())
        return text;
    return ClickTextOfMonth(text, barDay, picker->date().year());
}

std::string TForm1::ExportYearCsv(ExportChart chart, int year) {
    return ::ExportYearCsv(
        Run.Store, ShownExportColumns(chart, TextOf(CB1), Run.ShownProcess(), TrafficLinkWord()),
        year);
}
