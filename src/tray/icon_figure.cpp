// The digital icon's figure in the unit that fits.
#include "tray/icon_figure.h"

#include <span>

#include "tray/text_icon.h"

namespace {

// Each step is relative to the unit before it, so the running divisor for minutes is 60, then
// 1440.
constexpr std::int64_t kMinutesUp[] = {60, 24};
constexpr std::int64_t kMegabytesUp[] = {1024, 1024, 1024};

std::span<const std::int64_t> LargerUnits(FigureUnit unit) {
    switch (unit) {
    case FigureUnit::Minutes:
        return kMinutesUp;
    case FigureUnit::Megabytes:
        return kMegabytesUp;
    case FigureUnit::Plain:
        break;
    }
    return {};
}

// value / divisor with one decimal, cut toward zero: "-20.5".
std::string WithOneDecimal(std::int64_t value, std::int64_t divisor) {
    // The magnitude in an unsigned type, so the lowest value has one too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto d = static_cast<std::uint64_t>(divisor);
    const std::uint64_t whole = magnitude / d;
    // The remainder is below d, so this is a single digit: 1230 by 60 leaves 30, and 300 / 60
    // gives 5.
    const std::uint64_t tenth = magnitude % d * 10 / d;
    // The sign comes from value because whole may be 0: -30 by 60 gives "-0.5".
    return (value < 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

} // namespace

bool FitsIcon(const std::string& text) {
    return MeasureIconText(text).Width <= kTextIconSize;
}

IconFigure FitIconFigure(std::int64_t value, FigureUnit unit) {
    std::string text = std::to_string(value);
    if (FitsIcon(text))
        return {text, true};
    std::int64_t divisor = 1;
    // Each unit is tried with a decimal, then whole, before a larger one.
    for (std::int64_t step : LargerUnits(unit)) {
        divisor *= step;
        std::string decimal = WithOneDecimal(value, divisor);
        if (FitsIcon(decimal))
            return {decimal, false};
        text = std::to_string(value / divisor);
        if (FitsIcon(text))
            return {text, false};
    }
    // Nothing fitted: the last whole figure is returned though too wide, or the unchanged number
    // with true when there are no larger units.
    return {text, divisor == 1};
}
