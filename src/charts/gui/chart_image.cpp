// A month chart as a PNG picture.
#include "charts/gui/chart_image.h"

#include <QBuffer>
#include <QImage>

#include "charts/gui/month_chart_view.h"

QByteArray ChartPng(MonthChartView& chart, QSize size) {
    if (!size.isEmpty())
        chart.resize(size);
    // Drawn at the screen's pixel ratio, so a picture of the window's chart
    // is as sharp as the chart itself.
    const qreal ratio = chart.devicePixelRatioF();
    QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    chart.render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
