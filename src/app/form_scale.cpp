// The design sizes scaled by the font.
#include "app/form_scale.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
// The average character width as the toolkit measures a dialog font: over
// the 52 Latin letters.
const char16_t* const kSample = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
} // namespace

int FormScale::Width(int designPixels) const {
    return static_cast<int>(std::ceil(designPixels * X));
}

int FormScale::Height(int designPixels) const {
    return static_cast<int>(std::ceil(designPixels * Y));
}

FormScale ScaleForFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString sample = QString::fromUtf16(kSample);
    const double average = metrics.horizontalAdvance(sample) / sample.size();
    return {std::max(1.0, average / kDesignCharWidth),
            std::max(1.0, metrics.height() / kDesignLineHeight)};
}
