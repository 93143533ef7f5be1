// Month bar chart painted with QPainter. The layout is worked out once per
// new month, size or font (Relayout) and kept, so a repaint only draws.
#include "charts/gui/month_chart_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "app/colour_swatch.h"

namespace {

constexpr int kFrame = 9;          // window colour around the chart's white ground
constexpr qreal kPad = kFrame + 4; // from the widget's edge to anything drawn
constexpr qreal kTitleGap = 2;     // below the chart's title
constexpr qreal kAxisTitleGap = 4; // between an axis title and the axis labels
constexpr qreal kTickLength = 5;
constexpr qreal kTickGap = 3;    // between the axis and its labels
constexpr qreal kValueGap = 3;   // between a bar's end and its value
constexpr qreal kValueRoom = 6;  // kept free beyond a value over the tallest bar
constexpr qreal kBarShare = 0.8; // of a day's slot; the rest parts the days
constexpr qreal kMinPlot = 1;
constexpr qreal kMinHitHeight = 4; // a bar of 0 can still be clicked
constexpr double kGuessedHeadroom = 0.15;
constexpr int kLayoutPasses = 3;
// A plot lower than this many lines of its labels is too low to read bars in.
constexpr qreal kMinReadablePlotLines = 5;

const QColor kAxisText(0x40, 0x40, 0x44);
const QColor kAxisLine(0xd6, 0xd6, 0xd6);
const QColor kGridLine(0xe2, 0xe2, 0xe2);
const QColor kBackground(Qt::white);
const QColor kValueText(Qt::black);

// Stored values are whole minutes or kilobytes: written in full, never in
// exponent form.
QString ValueText(double value) {
    return QString::number(value, 'f', 0);
}

QString TickText(double value) {
    return std::abs(value) < 0.5 ? QStringLiteral("0") : QString::number(value, 'f', 0);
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

bool SameScale(const ValueScale& a, const ValueScale& b) {
    return a.Min == b.Min && a.Max == b.Max && a.Ticks == b.Ticks;
}

// Aliased lines one pixel wide fall on whole pixels when drawn through the
// pixel's centre.
qreal PixelCentre(qreal v) {
    return std::floor(v) + 0.5;
}

} // namespace

MonthChartView::MonthChartView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetFonts();
    Relayout();
}

void MonthChartView::SetFonts() {
    titleFont_ = font();
    titleFont_.setBold(true);
    labelFont_ = font();
    labelFont_.setPointSizeF(std::max(6.0, labelFont_.pointSizeF() - 1));
    axisTitleFont_ = labelFont_;
    axisTitleFont_.setBold(true);
}

void MonthChartView::SetTitles(const QString& title, const QString& axisX, const QString& axisY) {
    title_ = title;
    axisXTitle_ = axisX;
    axisYTitle_ = axisY;
    updateGeometry(); // the titles decide the chart's minimum size
    Relayout();
    update();
}

void MonthChartView::SetToolTipProvider(ToolTipProvider provider) {
    toolTips_ = std::move(provider);
}

void MonthChartView::ShowSeries(const std::vector<const MonthSeries*>& series) {
    // Every refresh redraws every chart; a month that did not change is left
    // as it is drawn.
    if (SameBars(shown_, series))
        return;
    shown_.clear();
    colours_.resize(series.size());
    dayLabels_.clear();
    for (std::size_t s = 0; s < series.size(); ++s) {
        shown_.push_back(*series[s]);
        const auto& bars = series[s]->Bars();
        // Every bar of a series has its swatch's colour at one redraw; an
        // empty series keeps the colour it had.
        if (!bars.empty())
            colours_[s] = ColourToQColor(bars.front().Colour);
        if (static_cast<int>(bars.size()) > dayLabels_.size()) {
            dayLabels_.clear();
            for (const MonthBar& bar : bars)
                dayLabels_.append(QString::fromStdString(bar.Label));
        }
    }
    Relayout();
    update();
}

QList<qreal> MonthChartView::Values(int set) const {
    QList<qreal> out;
    if (set >= 0 && set < SetCount())
        for (const MonthBar& bar : shown_[static_cast<std::size_t>(set)].Bars())
            out.append(bar.Value);
    return out;
}

QColor MonthChartView::SetColour(int set) const {
    return set >= 0 && set < SetCount() ? colours_[static_cast<std::size_t>(set)] : QColor();
}

QRectF MonthChartView::BarRect(int set, int index) const {
    if (set < 0 || set >= static_cast<int>(barRects_.size()))
        return {};
    const auto& rects = barRects_[static_cast<std::size_t>(set)];
    return index >= 0 && index < static_cast<int>(rects.size())
               ? rects[static_cast<std::size_t>(index)]
               : QRectF();
}

bool MonthChartView::BarAt(const QPointF& pos, int& set, int& index) const {
    if (pos.x() < plot_.left() || pos.x() >= plot_.right())
        return false;
    const qreal slot = plot_.width() / std::max<qsizetype>(1, dayLabels_.size());
    const int day = static_cast<int>((pos.x() - plot_.left()) / slot);
    for (int s = 0; s < static_cast<int>(barRects_.size()); ++s) {
        QRectF hit = BarRect(s, day);
        if (hit.width() <= 0)
            continue;
        if (hit.height() < kMinHitHeight) {
            const bool up = shown_[static_cast<std::size_t>(s)].YValue(day) >= 0;
            if (up)
                hit.setTop(hit.bottom() - kMinHitHeight);
            else
                hit.setBottom(hit.top() + kMinHitHeight);
        }
        if (pos.x() >= hit.left() && pos.x() < hit.right() && pos.y() >= hit.top() &&
            pos.y() <= hit.bottom()) {
            set = s;
            index = day;
            return true;
        }
    }
    return false;
}

qreal MonthChartView::ValueY(double value) const {
    const double span = scale_.Max - scale_.Min;
    return plot_.bottom() - (span > 0 ? (value - scale_.Min) / span * plot_.height() : 0);
}

// The plot's size decides whether values fit across their bars, which
// decides the headroom above the tallest bar and so the value scale, whose
// labels decide the plot's left edge: a few passes settle it.
void MonthChartView::Relayout() {
    const QFontMetricsF label(labelFont_);
    const QFontMetricsF title(titleFont_);
    const QFontMetricsF axisTitle(axisTitleFont_);

    double low = 0, high = 0;
    int bars = 0;
    qreal widestValue = 0;
    for (const MonthSeries& s : shown_)
        for (const MonthBar& bar : s.Bars()) {
            low = std::min(low, bar.Value);
            high = std::max(high, bar.Value);
            widestValue = std::max(widestValue, label.horizontalAdvance(ValueText(bar.Value)));
            ++bars;
        }
    std::vector<qreal> dayWidths;
    dayWidths.reserve(static_cast<std::size_t>(dayLabels_.size()));
    for (const QString& day : dayLabels_)
        dayWidths.push_back(label.horizontalAdvance(day));
    const int slotCount = std::max<int>(1, static_cast<int>(dayLabels_.size()));

    const qreal top = kPad + (title_.isEmpty() ? 0 : title.height() + kTitleGap) +
                      label.height() / 2; // the top tick's label stands half above
    const qreal xTitleTop = height() - kPad - (axisXTitle_.isEmpty() ? 0 : axisTitle.height());
    const qreal tickLabelsLeft =
        kPad + (axisYTitle_.isEmpty() ? 0 : axisTitle.height() + kAxisTitleGap);
    const qreal right = width() - kPad;

    bool upright = false;
    const auto fit = [&](const ValueScale& scale) {
        qreal widestTick = 0;
        for (int i = 0; i < scale.Ticks; ++i)
            widestTick = std::max(widestTick, label.horizontalAdvance(TickText(scale.Tick(i))));
        const qreal left = tickLabelsLeft + widestTick + kTickGap + kTickLength;
        const qreal plotWidth = std::max(kMinPlot, right - left);
        const qreal slot = plotWidth / slotCount;
        qreal dayRoom = label.height();
        for (qreal w : dayWidths)
            if (w + 2 > slot)
                dayRoom = std::max(dayRoom, w);
        const qreal bottom =
            std::max(top + kMinPlot, xTitleTop - kAxisTitleGap - dayRoom - kTickGap);
        plot_ = QRectF(QPointF(left, top), QPointF(left + plotWidth, bottom));
        const qreal perBar = bars > 0 ? plotWidth * kBarShare / bars : plotWidth;
        upright = widestValue + 2 > perBar;
        const qreal room = (upright ? widestValue : label.height()) + kValueRoom;
        const qreal h = plot_.height();
        return FitValueScale(low, high, room / std::max(h - room, h / 4), kValueTicks);
    };
    scale_ = FitValueScale(low, high, kGuessedHeadroom, kValueTicks);
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        const ValueScale next = fit(scale_);
        if (SameScale(next, scale_))
            break;
        scale_ = next;
        if (pass + 1 == kLayoutPasses)
            fit(scale_); // the plot of the scale kept
    }

    PlaceTitles();
    PlaceAxes();
    PlaceBars(upright);
}

QSize MonthChartView::sizeHint() const {
    return QSize(480, 300).expandedTo(minimumSizeHint());
}

QSize MonthChartView::minimumSizeHint() const {
    const QFontMetricsF label(labelFont_);
    const QFontMetricsF title(titleFont_);
    const QFontMetricsF axisTitle(axisTitleFont_);
    const qreal titleWidth = title_.isEmpty() ? 0 : title.horizontalAdvance(title_);
    const qreal above =
        kPad + (title_.isEmpty() ? 0 : title.height() + kTitleGap) + label.height() / 2;
    const qreal below = kPad + (axisXTitle_.isEmpty() ? 0 : axisTitle.height() + kAxisTitleGap) +
                        label.height() + kTickGap;
    const qreal plot =
        std::max(kMinReadablePlotLines * label.height(),
                 axisYTitle_.isEmpty() ? 0 : axisTitle.horizontalAdvance(axisYTitle_) + 2);
    return {std::max(180, static_cast<int>(std::ceil(titleWidth + 2 * kPad + 1))),
            std::max(120, static_cast<int>(std::ceil(above + plot + below)))};
}

QStringList MonthChartView::DrawnTitles() const {
    QStringList drawn;
    for (const auto* texts : {&titleTexts_, &axisTitles_})
        for (const TextAt& text : *texts)
            drawn << text.Text;
    return drawn;
}

void MonthChartView::PlaceTitles() {
    const QFontMetricsF title(titleFont_);
    titleTexts_.clear();
    if (!title_.isEmpty()) {
        const QString text = title.elidedText(title_, Qt::ElideRight, width() - 2 * kPad);
        titleTexts_.push_back(
            {QPointF((width() - title.horizontalAdvance(text)) / 2, kPad + title.ascent()), text,
             false});
    }
    const QFontMetricsF axis(axisTitleFont_);
    axisTitles_.clear();
    if (!axisXTitle_.isEmpty()) {
        const QString text = axis.elidedText(axisXTitle_, Qt::ElideRight, plot_.width());
        axisTitles_.push_back({QPointF(plot_.center().x() - axis.horizontalAdvance(text) / 2,
                                       height() - kPad - axis.descent()),
                               text, false});
    }
    if (!axisYTitle_.isEmpty()) {
        const QString text = axis.elidedText(axisYTitle_, Qt::ElideRight, plot_.height());
        axisTitles_.push_back(
            {QPointF(kPad + axis.ascent(), plot_.center().y() + axis.horizontalAdvance(text) / 2),
             text, true});
    }
}

void MonthChartView::PlaceAxes() {
    const QFontMetricsF label(labelFont_);
    const qreal ascent = label.ascent(), descent = label.descent();
    tickLabels_.clear();
    for (int i = 0; i < scale_.Ticks; ++i) {
        const QString text = TickText(scale_.Tick(i));
        const qreal x = plot_.left() - kTickLength - kTickGap - label.horizontalAdvance(text);
        tickLabels_.push_back(
            {QPointF(x, ValueY(scale_.Tick(i)) + (ascent - descent) / 2), text, false});
    }
    // Day numbers across their slot when they fit, else upright, reading
    // from bottom to top with their end just under the axis.
    dayTexts_.clear();
    const qreal slot = plot_.width() / std::max<qsizetype>(1, dayLabels_.size());
    const qreal top = plot_.bottom() + kTickGap;
    for (int i = 0; i < dayLabels_.size(); ++i) {
        const QString& day = dayLabels_[i];
        const qreal x = plot_.left() + slot * (i + 0.5);
        const qreal w = label.horizontalAdvance(day);
        if (w + 2 <= slot)
            dayTexts_.push_back({QPointF(x - w / 2, top + ascent), day, false});
        else
            dayTexts_.push_back({QPointF(x + (ascent - descent) / 2, top + w), day, true});
    }
}

// Day i's bars share the middle of its slot, set after set. Their edges are
// rounded to whole pixels so they stay sharp; rounding the shared edges the
// same way keeps neighbours from overlapping however narrow the chart. The
// values are all across their bars when the widest fits, else all upright.
void MonthChartView::PlaceBars(bool uprightValues) {
    const QFontMetricsF label(labelFont_);
    const qreal ascent = label.ascent(), descent = label.descent();
    const qreal slot = plot_.width() / std::max<qsizetype>(1, dayLabels_.size());
    const qreal width =
        slot * kBarShare / static_cast<qreal>(std::max<std::size_t>(1, shown_.size()));
    const qreal base = std::round(ValueY(0));
    barRects_.assign(shown_.size(), {});
    valueTexts_.clear();
    for (std::size_t s = 0; s < shown_.size(); ++s) {
        const auto& bars = shown_[s].Bars();
        auto& rects = barRects_[s];
        rects.reserve(bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const qreal x0 = plot_.left() + slot * (static_cast<qreal>(i) + 0.5 - kBarShare / 2) +
                             width * static_cast<qreal>(s);
            const qreal end = std::round(ValueY(bars[i].Value));
            const QRectF& bar =
                rects.emplace_back(QPointF(std::round(x0), std::min(base, end)),
                                   QPointF(std::round(x0 + width), std::max(base, end)));
            // The value beyond the bar's end: above it, or below a negative one.
            const QString text = ValueText(bars[i].Value);
            const bool up = bars[i].Value >= 0;
            const qreal w = label.horizontalAdvance(text);
            const qreal cx = bar.center().x();
            if (!uprightValues)
                valueTexts_.push_back({QPointF(cx - w / 2, up ? bar.top() - kValueGap - descent
                                                              : bar.bottom() + kValueGap + ascent),
                                       text, false});
            else
                valueTexts_.push_back(
                    {QPointF(cx + (ascent - descent) / 2,
                             up ? bar.top() - kValueGap : bar.bottom() + kValueGap + w),
                     text, true});
        }
    }
}

void MonthChartView::DrawTexts(QPainter& painter, const std::vector<TextAt>& texts) const {
    for (const TextAt& text : texts) {
        if (!text.Upright) {
            painter.drawText(text.At, text.Text);
            continue;
        }
        painter.save();
        painter.translate(text.At);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), text.Text);
        painter.restore();
    }
}

void MonthChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(rect().adjusted(kFrame, kFrame, -kFrame, -kFrame), kBackground);

    // Grid under everything, then the axes with their ticks.
    painter.setPen(QPen(kGridLine, 0));
    for (int i = 0; i < scale_.Ticks; ++i) {
        const qreal y = PixelCentre(ValueY(scale_.Tick(i)));
        painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    }
    painter.setPen(QPen(kAxisLine, 0));
    const qreal axisX = PixelCentre(plot_.left());
    const qreal axisY = PixelCentre(plot_.bottom());
    painter.drawLine(QPointF(axisX, plot_.top()), QPointF(axisX, plot_.bottom()));
    painter.drawLine(QPointF(plot_.left(), axisY), QPointF(plot_.right(), axisY));
    for (int i = 0; i < scale_.Ticks; ++i) {
        const qreal y = PixelCentre(ValueY(scale_.Tick(i)));
        painter.drawLine(QPointF(axisX - kTickLength, y), QPointF(axisX, y));
    }
    const qsizetype slotCount = std::max<qsizetype>(1, dayLabels_.size());
    for (qsizetype i = 0; i <= slotCount; ++i) {
        const qreal x = PixelCentre(plot_.left() + plot_.width() * i / slotCount);
        painter.drawLine(QPointF(x, axisY), QPointF(x, axisY + kTickLength));
    }

    // Bars in their set's colour alone; a bar of 0 is a line on the axis.
    for (std::size_t s = 0; s < barRects_.size(); ++s) {
        const QColor fill = colours_[s].isValid() ? colours_[s] : QColor(Qt::gray);
        for (const QRectF& bar : barRects_[s])
            painter.fillRect(bar.height() < 1 ? bar.adjusted(0, -1, 0, 0) : bar, fill);
    }

    painter.setFont(labelFont_);
    painter.setPen(kAxisText);
    DrawTexts(painter, tickLabels_);
    painter.setPen(kValueText);
    DrawTexts(painter, dayTexts_);
    DrawTexts(painter, valueTexts_);
    painter.setPen(kAxisText);
    painter.setFont(axisTitleFont_);
    DrawTexts(painter, axisTitles_);
    painter.setFont(titleFont_);
    DrawTexts(painter, titleTexts_);
}

void MonthChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void MonthChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        SetFonts();
        updateGeometry();
        Relayout();
        update();
    }
}

// A click with any button counts, whichever bar of a day it hits.
void MonthChartView::mousePressEvent(QMouseEvent* event) {
    int set = -1, index = -1;
    if (BarAt(event->position(), set, index)) {
        event->accept();
        emit BarClicked(set, index);
        return;
    }
    QWidget::mousePressEvent(event);
}

bool MonthChartView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    int set = -1, index = -1;
    const QString text =
        toolTips_ && BarAt(help->pos(), set, index) ? toolTips_(set, index) : QString();
    // Off the bars the chart's own hint, if it has one, is shown as usual.
    if (text.isEmpty())
        return QWidget::event(event);
    // Leaving the bar's rectangle takes the tooltip away.
    QToolTip::showText(help->globalPos(), text, this, BarRect(set, index).toAlignedRect());
    return true;
}
