// Month bar chart drawn with Qt Charts.
#include "charts/widgets/month_chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include "charts/month_series.h"

// Turns plain month series into Qt bar sets, one per series, and reports a click on a bar by
// series position and bar index.
MonthChartView::MonthChartView(QWidget* parent) : QChartView(new QChart, parent) {
    chart()->legend()->hide();
}

void MonthChartView::SetTitles(const QString& title, const QString& axisX, const QString& axisY) {
    chart()->setTitle(title);
    setProperty("axisXTitle", axisX);
    setProperty("axisYTitle", axisY);
}

void MonthChartView::ShowSeries(const std::vector<const MonthSeries*>& series) {
    // Qt deletes the removed series with their sets, which also ends the click connections of the
    // previous redraw.
    chart()->removeAllSeries();
    auto* bars = new QBarSeries;
    for (std::size_t s = 0; s < series.size(); ++s) {
        auto* set = new QBarSet(QString());
        for (const auto& bar : series[s]->Bars())
            set->append(bar.Value);
        bars->append(set);
        // The position is captured by value because the click comes after the loop.
        connect(set, &QBarSet::clicked, this,
                [this, s](int index) { emit BarClicked(static_cast<int>(s), index); });
    }
    chart()->addSeries(bars);
}
