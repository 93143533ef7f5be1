// The value axis of a month chart: a range from zero (or below, for negative
// values) to a little above the tallest bar, cut into round steps, so the
// values written above the bars keep their room inside the plot.
#pragma once

#include <vector>

struct ValueScale {
    double Min = 0;
    double Max = 10;
    int Ticks = 2; ///< tick marks from Min to Max, both ends included

    double Step() const { return Ticks > 1 ? (Max - Min) / (Ticks - 1) : Max - Min; }
    /// The value of tick i, 0 <= i < Ticks.
    double Tick(int i) const { return Min + Step() * i; }
};

/// A round number near `x` > 0 of the form 1, 2 or 5 times a power of ten:
/// at least `x` when `ceiling`, else the nearest such number.
double NiceNumber(double x, bool ceiling);

/// The scale for bars between `low` and `high` (low <= 0 <= high is not
/// required), with `headroom` more of the span kept free above the tallest
/// bar (a share of the span, for its value), in about `ticks` round steps.
/// Values are whole numbers, so steps are never smaller than one.
ValueScale FitValueScale(double low, double high, double headroom, int ticks);
