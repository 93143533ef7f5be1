// A colour swatch: a small rectangle filled with one colour, no outline.
// Colours are kept as the data file stores them, 0x00BBGGRR integers.
#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

/// 0x00BBGGRR -> QColor (the high byte is ignored).
QColor ColourToQColor(std::uint32_t colour);
/// QColor -> 0x00BBGGRR.
std::uint32_t QColorToColour(const QColor& colour);

class ColourSwatch : public QWidget {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour);
    QColor ToQColor() const { return ColourToQColor(colour_); }

    QSize sizeHint() const override { return {33, 25}; }

signals:
    /// Any mouse button went down on the swatch.
    void Pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::uint32_t colour_ = 0xFFFFFF;
};
