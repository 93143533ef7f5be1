// A month chart as SVG, through Qt's SVG writer.
#include <QBuffer>
#include <QSvgGenerator>

#include "charts/gui/chart_image.h"
#include "charts/gui/month_chart_view.h"

bool ChartSvg(MonthChartView& chart, QSize size, QByteArray& out, QString&) {
    if (!size.isEmpty())
        chart.resize(size);
    out.clear();
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart.size());
    svg.setViewBox(QRect(QPoint(0, 0), chart.size()));
    svg.setTitle(chart.Title());
    chart.render(&svg);
    return true;
}
