// The former month bar chart drawn with Qt Charts (benchmark comparison).
#include "qtcharts/qtcharts_month_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/colour_swatch.h"

namespace {

// The category axis refuses a category twice, yet the same day can stand
// twice in a month (keys of one day apart in the section): later copies get
// invisible zero-width spaces so each bar keeps its own slot and label.
QStringList UniqueCategories(const QStringList& labels) {
    QStringList out;
    out.reserve(labels.size());
    for (const QString& label : labels) {
        QString c = label;
        while (out.contains(c))
            c += QChar(0x200B);
        out.append(c);
    }
    return out;
}

bool SameBars(const std::vector<MonthSeries>& a, const std::vector<const MonthSeries*>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i].Bars();
        const auto& y = b[i]->Bars();
        if (x.size() != y.size())
            return false;
        for (std::size_t j = 0; j < x.size(); ++j)
            if (x[j].Value != y[j].Value || x[j].Label != y[j].Label || x[j].Colour != y[j].Colour)
                return false;
    }
    return true;
}

} // namespace

QtChartsMonthView::QtChartsMonthView(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* c = chart();
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(2, 2, 2, 2));
    c->setBackgroundRoundness(0);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);

    QFont titleFont = font();
    titleFont.setBold(true);
    c->setTitleFont(titleFont);

    bars_ = new QBarSeries;
    bars_->setLabelsVisible(true);
    bars_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars_->setLabelsFormat(QStringLiteral("@value"));
    // Whole numbers up to the 32-bit range, never in exponent form.
    bars_->setLabelsPrecision(12);
    bars_->setBarWidth(0.8);
    c->addSeries(bars_);

    labelFont_ = font();
    labelFont_.setPointSizeF(std::max(6.0, labelFont_.pointSizeF() - 1));
    axisX_ = new QBarCategoryAxis;
    axisX_->setLabelsFont(labelFont_);
    axisX_->setGridLineVisible(false);
    // The axis would cut day numbers short long before they collide; it only
    // keeps their room free, and drawForeground writes them in full.
    axisX_->setLabelsColor(Qt::transparent);
    axisY_ = new QValueAxis;
    axisY_->setLabelsFont(labelFont_);
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_->setRange(0, 10);
    axisX_->setCategories({QStringLiteral(" ")});
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    bars_->attachAxis(axisX_);
    bars_->attachAxis(axisY_);
    // The room the labels need depends on the plot's size, known only after
    // the chart has laid itself out.
    connect(c, &QChart::plotAreaChanged, this, [this](const QRectF&) {
        if (refitQueued_)
            return;
        refitQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refitQueued_ = false;
            Refit();
        });
    });
}

void QtChartsMonthView::SetTitles(const QString& title, const QString& axisX,
                                  const QString& axisY) {
    chart()->setTitle(title);
    axisX_->setTitleText(axisX);
    axisY_->setTitleText(axisY);
}

void QtChartsMonthView::ShowSeries(const std::vector<const MonthSeries*>& series) {
    // Every refresh redraws every chart; a month that did not change is left
    // as it is drawn instead of being rebuilt.
    if (SameBars(shown_, series))
        return;
    shown_.clear();
    for (const MonthSeries* s : series)
        shown_.push_back(*s);

    while (bars_->count() > static_cast<int>(series.size()))
        bars_->remove(bars_->barSets().constLast());
    while (bars_->count() < static_cast<int>(series.size()))
        bars_->append(new QBarSet(QString()));

    dayLabels_.clear();
    const QList<QBarSet*> sets = bars_->barSets();
    for (std::size_t s = 0; s < series.size(); ++s) {
        QBarSet* set = sets[static_cast<int>(s)];
        QList<qreal> values;
        const auto& bars = series[s]->Bars();
        values.reserve(static_cast<int>(bars.size()));
        for (const MonthBar& bar : bars)
            values.append(bar.Value);
        if (set->count() > 0)
            set->remove(0, set->count());
        set->append(values);
        // Every bar of a series has its swatch's colour at one redraw.
        const QColor colour = bars.empty() ? QColor() : ColourToQColor(bars.front().Colour);
        if (colour.isValid()) {
            set->setColor(colour);
            set->setBorderColor(colour.darker(130));
        }
        // The chart theme writes labels in white for inside the bar; ours
        // stand above it, on the plot's background.
        set->setLabelColor(palette().color(QPalette::WindowText));
        set->setLabelFont(labelFont_);
        if (static_cast<int>(bars.size()) > dayLabels_.size()) {
            dayLabels_.clear();
            for (const MonthBar& bar : bars)
                dayLabels_.append(QString::fromStdString(bar.Label));
        }
    }
    // An axis without categories loses its place (and its title) in the
    // layout; an empty month keeps one blank slot instead.
    axisX_->setCategories(dayLabels_.isEmpty() ? QStringList{QStringLiteral(" ")}
                                               : UniqueCategories(dayLabels_));
    refits_ = 0;
    Refit();
}

// A new range can change the room the axis labels take and so the plot
// area, which asks for another fit once the chart has laid itself out
// again; a few in a row without a new size or month are the end of it.
void QtChartsMonthView::Refit() {
    const QSizeF plot = chart()->plotArea().size();
    if (refits_ > 0 && plot == fittedPlot_)
        return;
    if (refits_ > kMaxRefits)
        return;
    ++refits_;
    fittedPlot_ = plot;
    FitLabelAngle();
    FitValueAxis();
}

void QtChartsMonthView::resizeEvent(QResizeEvent* event) {
    refits_ = 0;
    QChartView::resizeEvent(event);
}

// The value axis leaves room above the tallest bar for its value, upright
// or across, whatever the chart's height.
void QtChartsMonthView::FitValueAxis() {
    qreal low = 0, high = 0;
    for (const MonthSeries& s : shown_)
        for (const MonthBar& bar : s.Bars()) {
            low = std::min(low, bar.Value);
            high = std::max(high, bar.Value);
        }
    if (high <= low)
        high = low + 10;
    const qreal span = high - low;
    const QFontMetrics fm(labelFont_);
    const qreal labelRoom = (bars_->labelsAngle() != 0 ? WidestValue(fm) : fm.height()) + 6.0;
    const qreal plotHeight = chart()->plotArea().height();
    // Before the first layout the plot's height is unknown: a fixed share.
    // A plot too low for its labels gives them at most three quarters.
    const qreal share =
        plotHeight > 0 ? labelRoom / std::max(plotHeight - labelRoom, plotHeight / 4) : 0.15;
    axisY_->setRange(low < 0 ? low - span * 0.1 : 0, high + span * share);
    // Nice numbers also choose the tick count; each fit starts afresh.
    axisY_->setTickCount(kValueTicks);
    axisY_->applyNiceNumbers();
    // Values are whole minutes or kilobytes: ticks closer than one apart
    // would repeat numbers ("0, 1, 1, 2"), so small ranges tick by one.
    const qreal step = (axisY_->max() - axisY_->min()) / (axisY_->tickCount() - 1);
    if (step < 1) {
        const int bottom = static_cast<int>(std::floor(axisY_->min()));
        const int top = std::max(bottom + 1, static_cast<int>(std::ceil(axisY_->max())));
        axisY_->setRange(bottom, top);
        axisY_->setTickCount(top - bottom + 1);
    }
}

int QtChartsMonthView::WidestValue(const QFontMetrics& fm) const {
    int widest = 0;
    for (const MonthSeries& s : shown_)
        for (const MonthBar& bar : s.Bars())
            widest = std::max(widest, fm.horizontalAdvance(QString::number(bar.Value, 'f', 0)));
    return widest;
}

// Values that do not fit across their bar are written upright rather than
// running into the next one.
void QtChartsMonthView::FitLabelAngle() {
    int bars = 0;
    for (const MonthSeries& s : shown_)
        bars += static_cast<int>(s.Bars().size());
    const qreal plotWidth =
        chart()->plotArea().width() > 0 ? chart()->plotArea().width() : qreal(width());
    const qreal perBar = bars > 0 ? plotWidth * bars_->barWidth() / bars : plotWidth;
    bars_->setLabelsAngle(WidestValue(QFontMetrics(labelFont_)) + 2 > perBar ? -90 : 0);
}

void QtChartsMonthView::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    if (dayLabels_.isEmpty())
        return;
    const QRectF plot = chart()->plotArea();
    const qreal slot = plot.width() / dayLabels_.size();
    const QFontMetrics fm(labelFont_);
    painter->save();
    painter->setFont(labelFont_);
    painter->setPen(palette().color(QPalette::WindowText));
    const qreal top = plot.bottom() + 3;
    for (int i = 0; i < dayLabels_.size(); ++i) {
        const QString& day = dayLabels_[i];
        const qreal x = plot.left() + slot * (i + 0.5);
        const int w = fm.horizontalAdvance(day);
        if (w + 2 <= slot) {
            painter->drawText(QPointF(x - w / 2.0, top + fm.ascent()), day);
        } else {
            // Upright, reading bottom to top, its end just under the axis.
            painter->save();
            painter->translate(x + (fm.ascent() - fm.descent()) / 2.0, top + w);
            painter->rotate(-90);
            painter->drawText(QPointF(0, 0), day);
            painter->restore();
        }
    }
    painter->restore();
}

// The bar sets report left clicks only; a click with any button counts, so
// the bar under the pointer is found here.
void QtChartsMonthView::mousePressEvent(QMouseEvent* event) {
    int set = -1, index = -1;
    if (BarAt(mapToScene(event->position().toPoint()), set, index))
        emit BarClicked(set, index);
    QChartView::mousePressEvent(event);
}

bool QtChartsMonthView::BarAt(const QPointF& scenePos, int& set, int& index) const {
    const int sets = bars_->count();
    if (sets == 0 || !chart()->plotArea().contains(scenePos))
        return false;
    // Day i's bars share the slot i - width/2 .. i + width/2, set after set.
    const QPointF value = chart()->mapToValue(scenePos, bars_);
    const qreal width = bars_->barWidth();
    const int day = static_cast<int>(std::floor(value.x() + 0.5));
    const int s = static_cast<int>(std::floor((value.x() - (day - width / 2)) / (width / sets)));
    if (s < 0 || s >= sets)
        return false;
    const QBarSet* bar = Set(s);
    if (day < 0 || day >= bar->count())
        return false;
    const qreal height = bar->at(day);
    if (value.y() < std::min<qreal>(0, height) || value.y() > std::max<qreal>(0, height))
        return false;
    set = s;
    index = day;
    return true;
}

int QtChartsMonthView::SetCount() const {
    return bars_->count();
}

QList<qreal> QtChartsMonthView::Values(int set) const {
    QList<qreal> out;
    if (QBarSet* s = Set(set))
        for (int i = 0; i < s->count(); ++i)
            out.append(s->at(i));
    return out;
}

QColor QtChartsMonthView::SetColour(int set) const {
    QBarSet* s = Set(set);
    return s ? s->color() : QColor();
}

QStringList QtChartsMonthView::DayLabels() const {
    return dayLabels_;
}

QBarSet* QtChartsMonthView::Set(int set) const {
    const QList<QBarSet*> sets = bars_->barSets();
    return set >= 0 && set < sets.size() ? sets[set] : nullptr;
}
