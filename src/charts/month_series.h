// One bar series of a month chart as plain data: the bars that a redraw
// appends, each with its value, day label and colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MonthBar {
    double Value = 0;
    std::string Label;        ///< day of the month, no leading zero
    std::uint32_t Colour = 0; ///< 0x00BBGGRR
    int Day = 0;              ///< the day of the chart's month the bar stands for
};

class MonthSeries {
public:
    void Clear() { bars_.clear(); }
    void Append(double value, std::string label, std::uint32_t colour, int day = 0) {
        bars_.push_back({value, std::move(label), colour, day});
    }
    /// Day of the month of bar i; 0 for an index the series does not have.
    int Day(int i) const {
        return i >= 0 && i < Count() ? bars_[static_cast<std::size_t>(i)].Day : 0;
    }
    int Count() const { return static_cast<int>(bars_.size()); }
    /// Value of bar i; 0 for an index the series does not have.
    double YValue(int i) const {
        return i >= 0 && i < Count() ? bars_[static_cast<std::size_t>(i)].Value : 0.0;
    }
    const std::vector<MonthBar>& Bars() const { return bars_; }

private:
    std::vector<MonthBar> bars_;
};
