// The window's design sizes scaled to the font it is shown in. The window was
// laid out for an 8-point font at 96 dpi, as the original toolkit's forms
// are; it scaled a form by the font's average character width across and
// its line height down. The same is done here, so a larger desktop font
// (DejaVu Sans 10 pt, Segoe UI 9 pt) or a denser screen (whose fonts are
// more pixels tall) gets a window its texts fit in. Never below the design.
#pragma once

#include <QSize>

class QFont;

struct FormScale {
    double X = 1; ///< across: the font's average character width to the design's
    double Y = 1; ///< down: the font's line height to the design's

    int Width(int designPixels) const;
    int Height(int designPixels) const;
    QSize Size(QSize design) const { return {Width(design.width()), Height(design.height())}; }
    bool operator==(const FormScale&) const = default;
};

/// The design font's measures, 8 points at 96 dpi: its average character
/// width (the 52 Latin letters) and its line height, in pixels.
inline constexpr double kDesignCharWidth = 5.5;
inline constexpr double kDesignLineHeight = 13;

/// The scale for a window shown in `font` on the screen it is shown on (Qt
/// gives the font's metrics in the screen's logical pixels).
FormScale ScaleForFont(const QFont& font);
