// The month chart view the program drew with Qt Charts before it painted its
// own, kept for the month-switch benchmark as the figure to beat: one series
// of day bars, or two (received and sent) side by side, each set in its
// swatch colour with the value above every bar, day labels below, no legend.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "charts/month_series.h"

class QBarCategoryAxis;
class QFontMetrics;
class QBarSeries;
class QBarSet;
class QValueAxis;

class QtChartsMonthView : public QChartView {
    Q_OBJECT
public:
    explicit QtChartsMonthView(QWidget* parent = nullptr);

    void SetTitles(const QString& title, const QString& axisX, const QString& axisY);
    /// Redraws the chart from the series (one, or received and sent side by
    /// side). Showing what is already shown changes nothing on screen.
    void ShowSeries(const std::vector<const MonthSeries*>& series);

    // What the chart shows, for tests and for the click handlers.
    int SetCount() const;
    QList<qreal> Values(int set) const;
    QColor SetColour(int set) const;
    /// Day labels under the bars, in order (repeated days included).
    QStringList DayLabels() const;
    QBarSet* Set(int set) const;
    /// The bar at a point of the chart's scene: its series and index.
    bool BarAt(const QPointF& scenePos, int& set, int& index) const;

signals:
    /// A bar was clicked with any mouse button: its series and index.
    void BarClicked(int seriesIndex, int valueIndex);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refit();
    void FitValueAxis();
    void FitLabelAngle();
    int WidestValue(const QFontMetrics& fm) const;

    QBarSeries* bars_ = nullptr;
    QBarCategoryAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    std::vector<MonthSeries> shown_;
    QStringList dayLabels_;
    QFont labelFont_; ///< values above the bars and day numbers below them
    bool refitQueued_ = false;
    int refits_ = 0;
    QSizeF fittedPlot_;
    static constexpr int kMaxRefits = 4;
    static constexpr int kValueTicks = 5;
};
