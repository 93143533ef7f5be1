// A month bar chart drawn with Qt Charts: one or two series of day bars,
// each bar in its own colour with its value above it, no legend.
#pragma once

#include <QChartView>
#include <QString>
#include <vector>

class MonthSeries;

class MonthChartView : public QChartView {
    Q_OBJECT
public:
    explicit MonthChartView(QWidget* parent = nullptr);

    void SetTitles(const QString& title, const QString& axisX, const QString& axisY);
    /// Redraws the chart from the series (one, or received and sent side by side).
    void ShowSeries(const std::vector<const MonthSeries*>& series);

signals:
    /// A bar was clicked with any mouse button: its series and index.
    void BarClicked(int seriesIndex, int valueIndex);
};
