/*
 * For one scope, the painter works in device pixels: the constructor saves its state and cancels
 * the device transform, the destructor restores it, and the helpers convert logical coordinates
 * with the transform read at construction.
 */
#include "DevicePixels.h"

#include <QPaintDevice>
#include <cmath>

namespace framework {

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), toDevice_(painter.deviceTransform()),
      ratio_(painter.device()->devicePixelRatioF()) {
    painter_.save();
    // Putting the inverse of the device transform in front of the world transform cancels the
    // scaling, so what is drawn next uses device pixel coordinates.
    painter_.setWorldTransform(toDevice_.inverted() * painter_.worldTransform());
}

DevicePixels::~DevicePixels() {
    painter_.restore();
}

QRect DevicePixels::InnerPixels(const QRect& logical) const {
    const QRectF area = toDevice_.mapRect(QRectF(logical));
    const QPoint first(static_cast<int>(std::ceil(area.left())),
                       static_cast<int>(std::ceil(area.top())));
    // Left and top round up and right and bottom round down, keeping whole pixels only: at ratio
    // 1.5 a 10-wide logical rect spans 0 to 15 and gives pixels 0 to 14.
    const QPoint last(static_cast<int>(std::floor(area.right())) - 1,
                      static_cast<int>(std::floor(area.bottom())) - 1);
    return {first, last};
}

int DevicePixels::X(qreal logical) const {
    // Adding 0.5 before floor rounds halves upward: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<int>(std::floor(toDevice_.map(QPointF(logical, 0)).x() + 0.5));
}

int DevicePixels::Y(qreal logical) const {
    return static_cast<int>(std::floor(toDevice_.map(QPointF(0, logical)).y() + 0.5));
}

} // namespace framework
