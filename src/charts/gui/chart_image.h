// A month chart as a picture: PNG drawn at the chart's size or a given one,
// and SVG where the build has Qt's SVG writer.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class MonthChartView;

/// The chart drawn at `size` (its present size when empty) as PNG bytes.
QByteArray ChartPng(MonthChartView& chart, QSize size = {});

/// The chart drawn at `size` (its present size when empty) as SVG text in
/// `out`. False, with the reason in `problem`, where this build cannot write
/// SVG.
bool ChartSvg(MonthChartView& chart, QSize size, QByteArray& out, QString& problem);
