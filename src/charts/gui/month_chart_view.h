// A month bar chart painted by the program itself: one series of day bars,
// or two (received and sent) side by side, each in its swatch colour with
// the value above every bar, day numbers below, the title and the two axis
// titles, no legend and no zoom. A click on a bar with any mouse button is
// reported; hovering a bar shows the tooltip its provider gives.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "charts/month_series.h"
#include "charts/value_scale.h"

class QFontMetricsF;

class MonthChartView : public QWidget {
    Q_OBJECT
public:
    /// The tooltip text of bar `index` of set `set`; an empty text shows none.
    using ToolTipProvider = std::function<QString(int set, int index)>;

    explicit MonthChartView(QWidget* parent = nullptr);

    void SetTitles(const QString& title, const QString& axisX, const QString& axisY);
    /// Redraws the chart from the series (one, or received and sent side by
    /// side). Showing what is already shown changes nothing on screen.
    void ShowSeries(const std::vector<const MonthSeries*>& series);
    /// Hovering a bar asks `provider` for its tooltip; none by default.
    void SetToolTipProvider(ToolTipProvider provider);

    // What the chart shows, for tests and for the click handlers.
    QString Title() const { return title_; }
    QString AxisXTitle() const { return axisXTitle_; }
    QString AxisYTitle() const { return axisYTitle_; }
    /// The title and the axis titles as drawn at the chart's size: elided
    /// where there is no room for them whole.
    QStringList DrawnTitles() const;
    int SetCount() const { return static_cast<int>(shown_.size()); }
    QList<qreal> Values(int set) const;
    /// The colour of a set's bars (kept from the last redraw that had bars).
    QColor SetColour(int set) const;
    /// Day labels under the bars, in order (repeated days included).
    QStringList DayLabels() const { return dayLabels_; }
    /// Where bar `index` of set `set` is drawn, in widget coordinates; an
    /// empty rectangle when there is no such bar.
    QRectF BarRect(int set, int index) const;
    /// The bar under a point of the widget: its set and index.
    bool BarAt(const QPointF& pos, int& set, int& index) const;

    QSize sizeHint() const override;
    /// Room for the titles whole and for a plot some lines of text tall, in
    /// the fonts the chart draws with.
    QSize minimumSizeHint() const override;

signals:
    /// A bar was clicked with any mouse button: its series and index.
    void BarClicked(int seriesIndex, int valueIndex);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct TextAt {
        QPointF At; ///< baseline start; for upright text before the turn
        QString Text;
        bool Upright = false; ///< turned to read from bottom to top
    };

    void SetFonts();
    void Relayout();
    void PlaceTitles();
    void PlaceAxes();
    void PlaceBars(bool uprightValues);
    qreal ValueY(double value) const;
    void DrawTexts(QPainter& painter, const std::vector<TextAt>& texts) const;

    QString title_, axisXTitle_, axisYTitle_;
    std::vector<MonthSeries> shown_;
    std::vector<QColor> colours_;
    QStringList dayLabels_;
    ToolTipProvider toolTips_;

    QFont titleFont_;     ///< the chart's title
    QFont axisTitleFont_; ///< the two axis titles
    QFont labelFont_;     ///< values above the bars, day numbers, value ticks

    // Geometry of the last layout, in widget coordinates.
    bool laidOut_ = false;
    ValueScale scale_;
    QRectF plot_;
    std::vector<TextAt> titleTexts_, axisTitles_, tickLabels_, dayTexts_, valueTexts_;
    std::vector<std::vector<QRectF>> barRects_;

    static constexpr int kValueTicks = 5;
};
