// The colour swatch widget and the 0x00BBGGRR colour conversions.
#include "app/colour_swatch.h"

#include <QMouseEvent>
#include <QPainter>

QColor ColourToQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t QColorToColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::uint32_t>(rgb.red()) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
           (static_cast<std::uint32_t>(rgb.blue()) << 16);
}

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::SetColour(std::uint32_t colour) {
    // The stored integer may carry bits above 24; the swatch keeps what it was
    // given so that the value written back at shutdown is the value read.
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor());
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit Pressed();
}
