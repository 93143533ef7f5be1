// A month chart as SVG where the build has no Qt SVG module (the Windows
// build's Qt is made without it): the user is told so.
#include "charts/gui/chart_image.h"

bool ChartSvg(MonthChartView&, QSize, QByteArray& out, QString& problem) {
    out.clear();
    problem = QString::fromUtf8("в этой сборке Тавиро нет записи SVG; сохраните картинку в PNG");
    return false;
}
