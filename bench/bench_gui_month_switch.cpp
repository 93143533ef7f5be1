// Cost of a month switch: a shown month chart redrawn from one filled month
// to another and painted, as choosing another month in a chart's picker
// does, with one series (a time chart) and two (the traffic chart). Three
// charts of the same bars are measured in the same run:
//   new  - the program's own chart widget (MonthChartView);
//   old  - the Qt Charts view it replaced (kept here only as the comparison);
//   bare - a plain Qt Charts bar chart with the same bars and nothing else.
// After the runs the figures are printed side by side as ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "charts/gui/month_chart_view.h"
#include "qtcharts/qtcharts_month_view.h"

namespace {

constexpr int kDays = 31;
constexpr std::uint32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr std::uint32_t kGreen = 0x00BF00;
constexpr int kChartWidth = 540;
constexpr int kChartHeight = 320;

// Two filled months of one series (minutes) or two (kilobytes in and out).
struct Months {
    explicit Months(int sets) {
        for (int m = 0; m < 2; ++m)
            for (int s = 0; s < sets; ++s) {
                MonthSeries& series = data[m][s];
                const int base = sets == 1 ? 30 : 20000 / (s + 1);
                const int spread = sets == 1 ? 420 : 900000 / (s + 1);
                for (int d = 1; d <= kDays; ++d)
                    series.Append(base + (d * (m == 0 ? 7919 : 104729)) % spread, std::to_string(d),
                                  s == 0 ? kRed : kGreen);
                shown[m].push_back(&series);
            }
    }
    MonthSeries data[2][2];
    std::vector<const MonthSeries*> shown[2];
};

// Counts the paints of a widget, to show that every switch was drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Lets the chart lay itself out and paint, including work it queues for
// later (the Qt Charts views lay out and refit through posted events).
void Flush() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

template <class Chart> void Show(Chart& chart) {
    chart.resize(kChartWidth, kChartHeight);
    chart.show();
    Flush();
}

// A plain Qt Charts bar chart of the same bars: values, day categories,
// value labels above the bars, a value range with room for them.
class BareChart {
public:
    explicit BareChart(int sets) : view_(new QChart) {
        QChart* c = view_.chart();
        c->legend()->hide();
        c->setAnimationOptions(QChart::NoAnimation);
        view_.setRenderHint(QPainter::Antialiasing);
        bars_ = new QBarSeries;
        bars_->setLabelsVisible(true);
        bars_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        for (int s = 0; s < sets; ++s)
            bars_->append(new QBarSet(QString()));
        c->addSeries(bars_);
        axisX_ = new QBarCategoryAxis;
        axisY_ = new QValueAxis;
        c->addAxis(axisX_, Qt::AlignBottom);
        c->addAxis(axisY_, Qt::AlignLeft);
        bars_->attachAxis(axisX_);
        bars_->attachAxis(axisY_);
    }
    void ShowSeries(const std::vector<const MonthSeries*>& series) {
        QStringList days;
        qreal high = 0;
        for (std::size_t s = 0; s < series.size(); ++s) {
            QBarSet* set = bars_->barSets()[static_cast<int>(s)];
            QList<qreal> values;
            for (const MonthBar& bar : series[s]->Bars()) {
                values.append(bar.Value);
                high = std::max(high, bar.Value);
                if (s == 0)
                    days.append(QString::fromStdString(bar.Label));
            }
            set->remove(0, set->count());
            set->append(values);
        }
        axisX_->setCategories(days);
        axisY_->setRange(0, high * 1.15);
    }
    QChartView& View() { return view_; }

private:
    QChartView view_;
    QBarSeries* bars_ = nullptr;
    QBarCategoryAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
};

template <class Chart> void RunSwitches(benchmark::State& state, Chart& chart, QWidget* painted) {
    const Months months(static_cast<int>(state.range(0)));
    chart.ShowSeries(months.shown[0]);
    Flush();
    PaintCounter paints(painted);
    int month = 0;
    for (auto _ : state) {
        month = 1 - month;
        chart.ShowSeries(months.shown[month]);
        Flush();
    }
    state.counters["paints_per_switch"] =
        static_cast<double>(paints.Paints) / static_cast<double>(state.iterations());
}

void BM_MonthSwitch_New(benchmark::State& state) {
    MonthChartView chart;
    Show(chart);
    RunSwitches(state, chart, &chart);
}
BENCHMARK(BM_MonthSwitch_New)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MonthSwitch_OldView(benchmark::State& state) {
    QtChartsMonthView chart;
    Show(chart);
    RunSwitches(state, chart, chart.viewport());
}
BENCHMARK(BM_MonthSwitch_OldView)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MonthSwitch_BareQtChart(benchmark::State& state) {
    BareChart chart(static_cast<int>(state.range(0)));
    Show(chart.View());
    RunSwitches(state, chart, chart.View().viewport());
}
BENCHMARK(BM_MonthSwitch_BareQtChart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Keeps each run's time per switch so the three can be set side by side.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const char* sets : {"1", "2"}) {
            const auto at = [&](const char* who) {
                const auto it = times.find(std::string("BM_MonthSwitch_") + who + "/" + sets);
                return it == times.end() ? 0.0 : it->second;
            };
            const double fresh = at("New"), old = at("OldView"), bare = at("BareQtChart");
            if (fresh <= 0 || old <= 0 || bare <= 0)
                continue;
            std::printf("month switch, %s series: new %.3f ms, old view %.3f ms, bare Qt chart "
                        "%.3f ms; new/old %.3f (goal <= 0.5), new/bare %.3f (goal <= 1.1)\n",
                        sets, fresh, old, bare, fresh / old, fresh / bare);
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
