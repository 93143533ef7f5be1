// Round value-axis ranges for the month charts.
#include "charts/value_scale.h"

#include <algorithm>
#include <cmath>

double NiceNumber(double x, bool ceiling) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power; // 1 <= q < 10
    double nice = 10;
    if (ceiling)
        nice = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    else
        nice = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    return nice * power;
}

ValueScale FitValueScale(double low, double high, double headroom, int ticks) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high <= low)
        high = low + 10;
    const double span = high - low;
    const double min = low < 0 ? low - span * 0.1 : 0;
    const double max = high + span * std::max(headroom, 0.0);

    // Widen the range to whole steps of a round size.
    ticks = std::max(ticks, 2);
    const double range = NiceNumber(max - min, true);
    const double step = NiceNumber(range / (ticks - 1), false);
    ValueScale scale;
    scale.Min = std::floor(min / step) * step;
    scale.Max = std::ceil(max / step) * step;
    scale.Ticks = static_cast<int>(std::lround((scale.Max - scale.Min) / step)) + 1;

    // Ticks closer than one apart would repeat whole numbers ("0, 1, 1, 2"):
    // small ranges tick by one.
    if (step < 1) {
        const double bottom = std::floor(scale.Min);
        const double top = std::max(bottom + 1, std::ceil(scale.Max));
        scale.Min = bottom;
        scale.Max = top;
        scale.Ticks = static_cast<int>(top - bottom) + 1;
    }
    return scale;
}
