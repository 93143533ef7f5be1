#include "app/drawn_opacity.h"

#include <QGraphicsOpacityEffect>

DrawnOpacity::DrawnOpacity(QWidget& window) {
    window.setAttribute(Qt::WA_TranslucentBackground);
}

void DrawnOpacity::Cover(QWidget* part) {
    // With the window's own background transparent, the part paints the
    // window colour beneath its controls, and that is blended too.
    part->setAutoFillBackground(true);
    auto* effect = new QGraphicsOpacityEffect(part);
    effect->setOpacity(Value);
    part->setGraphicsEffect(effect); // the part owns it from here
    Effects.emplace_back(effect);
}

void DrawnOpacity::SetOpacity(double opacity) {
    Value = opacity;
    for (const QPointer<QGraphicsOpacityEffect>& effect : Effects)
        if (effect)
            effect->setOpacity(opacity);
}
