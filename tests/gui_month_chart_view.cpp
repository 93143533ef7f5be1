// The month chart widget on its own: what it keeps of the series it shows,
// where it draws the bars (side by side, in proportion, inside the widget
// at any size), the colours and values it paints, clicks with any button,
// the tooltip of the hovered bar, and no repaint for an unchanged month.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "charts/gui/month_chart_view.h"

namespace {

constexpr std::uint32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr std::uint32_t kGreen = 0x00BF00;

MonthSeries Series(const std::vector<std::pair<int, const char*>>& bars, std::uint32_t colour) {
    MonthSeries s;
    for (const auto& [value, day] : bars)
        s.Append(value, day, colour);
    return s;
}

// A chart of the given size showing the given series.
struct ShownChart {
    ShownChart(std::vector<MonthSeries> s, QSize size = {540, 320}) : series(std::move(s)) {
        chart.SetTitles(QStringLiteral("Title"), QStringLiteral("days"), QStringLiteral("min"));
        chart.resize(size);
        Show();
    }
    void Show() {
        std::vector<const MonthSeries*> shown;
        for (const MonthSeries& s : series)
            shown.push_back(&s);
        chart.ShowSeries(shown);
    }
    std::vector<MonthSeries> series;
    MonthChartView chart;
};

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Dark (text) pixels in a band of the image.
int DarkPixels(const QImage& image, const QRect& band) {
    int dark = 0;
    const QRect r = band.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += IsDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

void Press(MonthChartView& chart, QPointF at, Qt::MouseButton button) {
    QMouseEvent press(QEvent::MouseButtonPress, at, chart.mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&chart, &press);
}

} // namespace

TEST(MonthChartView, KeepsWhatItShows) {
    ShownChart one({Series({{30, "1"}, {0, "2"}, {90, "4"}}, kRed)});
    EXPECT_EQ(one.chart.SetCount(), 1);
    EXPECT_EQ(one.chart.Values(0), (QList<qreal>{30, 0, 90}));
    EXPECT_EQ(one.chart.DayLabels(), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(one.chart.SetColour(0), QColor(255, 0, 0));
    EXPECT_TRUE(one.chart.Values(1).isEmpty());

    // Two sets: the day labels of the longer; the same day twice keeps two
    // slots of its own.
    ShownChart two(
        {Series({{5, "3"}, {7, "3"}}, kRed), Series({{1, "3"}, {2, "3"}, {4, "9"}}, kGreen)});
    EXPECT_EQ(two.chart.DayLabels(), (QStringList{"3", "3", "9"}));
    EXPECT_EQ(two.chart.SetColour(1), QColor(0, 191, 0));
    EXPECT_LT(two.chart.BarRect(0, 0).right(), two.chart.BarRect(0, 1).left());

    // An emptied set keeps its colour; a new colour comes with new bars.
    two.series[1] = MonthSeries();
    two.Show();
    EXPECT_EQ(two.chart.SetCount(), 2);
    EXPECT_TRUE(two.chart.BarRect(1, 0).isNull());
    EXPECT_EQ(two.chart.SetColour(1), QColor(0, 191, 0));
    two.series[0] = Series({{5, "3"}}, 0xFF0000);
    two.Show();
    EXPECT_EQ(two.chart.SetColour(0), QColor(0, 0, 255));
}

// At every size: bars inside the widget, days from left to right, the
// received bar left of the sent one, one base line, heights in proportion.
TEST(MonthChartView, BarsStandSideBySideInProportion) {
    std::vector<std::pair<int, const char*>> in, out;
    for (int d = 1; d <= 31; ++d) {
        in.push_back({d * 1000, "x"});
        out.push_back({(32 - d) * 500, "x"});
    }
    for (QSize size : {QSize(540, 320), QSize(180, 120), QSize(1400, 900)}) {
        ShownChart shown({Series(in, kRed), Series(out, kGreen)}, size);
        const MonthChartView& chart = shown.chart;
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QRectF widget(QPointF(0, 0), QSizeF(size));
        const qreal base = chart.BarRect(0, 0).bottom();
        for (int day = 0; day < 31; ++day) {
            const QRectF a = chart.BarRect(0, day), b = chart.BarRect(1, day);
            ASSERT_FALSE(a.isNull());
            for (const QRectF& r : {a, b})
                EXPECT_TRUE(widget.contains(r.topLeft()) && widget.contains(r.bottomRight()));
            EXPECT_LE(a.right(), b.left());
            EXPECT_EQ(a.bottom(), base);
            EXPECT_EQ(b.bottom(), base);
            if (day > 0) {
                EXPECT_LE(chart.BarRect(1, day - 1).right(), a.left());
            }
        }
        // Heights follow the values to within the pixel the edges snap to.
        const qreal tallest = chart.BarRect(0, 30).height();
        for (int day = 0; day < 31 && tallest >= 20; ++day)
            EXPECT_NEAR(chart.BarRect(0, day).height(), tallest * (day + 1) / 31, 1.0) << day;
    }

    // Smaller than any layout makes it: drawn without harm, clicks find nothing.
    for (QSize size : {QSize(60, 40), QSize(1, 1), QSize(0, 0)}) {
        ShownChart shown({Series(in, kRed), Series(out, kGreen)}, size);
        shown.chart.grab();
        int set = -1, index = -1;
        shown.chart.BarAt(QPointF(size.width() / 2.0, size.height() / 2.0), set, index);
    }

    // A negative value (a file edited by hand) hangs below the base line.
    ShownChart negative({Series({{40, "1"}, {-20, "2"}}, kRed)});
    EXPECT_EQ(negative.chart.BarRect(0, 1).top(), negative.chart.BarRect(0, 0).bottom());
    EXPECT_NEAR(negative.chart.BarRect(0, 1).height() * 2, negative.chart.BarRect(0, 0).height(),
                1.5);
}

// Bars in their colour, every value written just above its bar (across or
// upright), the tallest one's value still below the title.
TEST(MonthChartView, PaintsBarsInTheirColoursWithTheirValues) {
    std::vector<std::pair<int, const char*>> few = {{30, "1"}, {0, "2"}, {90, "4"}};
    std::vector<std::pair<int, const char*>> many;
    for (int d = 1; d <= 31; ++d)
        many.push_back({200000 + d * 7919, "9"});
    const struct {
        std::vector<MonthSeries> series;
    } rows[] = {{{Series(few, kRed)}}, {{Series(many, kRed), Series(many, kGreen)}}};
    for (const auto& row : rows) {
        ShownChart shown(row.series);
        const QImage image = shown.chart.grab().toImage();
        const int titleBottom = QFontMetrics(shown.chart.font()).height() + 13;
        for (int s = 0; s < shown.chart.SetCount(); ++s)
            for (int i = 0; i < shown.chart.Values(s).size(); ++i) {
                SCOPED_TRACE(testing::Message() << "set " << s << " bar " << i);
                const QRect bar = shown.chart.BarRect(s, i).toRect();
                if (bar.height() > 2) {
                    EXPECT_EQ(QColor(image.pixel(bar.center())), shown.chart.SetColour(s));
                }
                const QRect above(bar.left() - 2, bar.top() - 14, bar.width() + 4, 12);
                EXPECT_GT(DarkPixels(image, above), 3);
                EXPECT_GT(bar.top() - 14, titleBottom);
            }
    }
}

TEST(MonthChartView, ClicksWithAnyButtonReportTheBar) {
    ShownChart shown({Series({{30, "1"}, {0, "2"}, {90, "3"}}, kRed),
                      Series({{10, "1"}, {20, "2"}, {5, "3"}}, kGreen)});
    MonthChartView& chart = shown.chart;
    std::vector<std::pair<int, int>> clicked;
    QObject::connect(&chart, &MonthChartView::BarClicked, [&clicked](int set, int index) {
        clicked.push_back({set, index});
    });
    const struct {
        QPointF at;
        std::vector<std::pair<int, int>> reported;
    } rows[] = {
        {chart.BarRect(0, 2).center(), {{0, 2}}},
        {chart.BarRect(1, 0).center(), {{1, 0}}},
        {chart.BarRect(0, 1).bottomLeft() + QPointF(1, -1), {{0, 1}}}, // a bar of 0
        {chart.BarRect(1, 2).topLeft() + QPointF(1, -8), {}},          // above a bar
        {QPointF(chart.BarRect(0, 1).left() - 1, chart.BarRect(0, 1).bottom() - 1), {}}, // a gap
        {QPointF(2, 2), {}},
    };
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        for (const auto& row : rows) {
            clicked.clear();
            Press(chart, row.at, button);
            EXPECT_EQ(clicked, row.reported) << button << " at " << row.at.x() << "," << row.at.y();
        }
}

TEST(MonthChartView, TooltipNamesTheHoveredBar) {
    ShownChart shown({Series({{30, "1"}, {90, "4"}}, kRed), Series({{3, "1"}, {9, "4"}}, kGreen)});
    MonthChartView& chart = shown.chart;
    chart.setToolTip(QStringLiteral("hint"));
    chart.show();
    QApplication::processEvents();
    const auto hover = [&chart](QPointF at) {
        QHelpEvent help(QEvent::ToolTip, at.toPoint(), chart.mapToGlobal(at.toPoint()));
        QApplication::sendEvent(&chart, &help);
        return QToolTip::text();
    };
    // Off the bars, and before a provider is set, the widget's own hint.
    EXPECT_EQ(hover(chart.BarRect(1, 1).center()), QStringLiteral("hint"));
    chart.SetToolTipProvider([](int set, int index) {
        return set == 0 && index == 0 ? QString() : QStringLiteral("%1/%2").arg(set).arg(index);
    });
    EXPECT_EQ(hover(chart.BarRect(1, 1).center()), QStringLiteral("1/1"));
    EXPECT_EQ(hover(chart.BarRect(0, 1).center()), QStringLiteral("0/1"));
    EXPECT_EQ(hover(QPointF(2, 2)), QStringLiteral("hint"));
    // A bar the provider has no text for shows the hint as well.
    EXPECT_EQ(hover(chart.BarRect(0, 0).center()), QStringLiteral("hint"));
    QToolTip::hideText();
}

// Every refresh shows every chart again: an unchanged month paints nothing.
TEST(MonthChartView, UnchangedMonthIsNotPaintedAgain) {
    class PaintCounter : public QObject {
    public:
        int Paints = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    ShownChart shown({Series({{30, "1"}, {90, "4"}}, kRed)});
    shown.chart.show();
    QApplication::processEvents();
    shown.chart.installEventFilter(&counter);
    shown.Show();
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0);
    shown.series[0] = Series({{30, "1"}, {91, "4"}}, kRed);
    shown.Show();
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 1);
}
