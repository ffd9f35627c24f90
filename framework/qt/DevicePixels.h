#pragma once

#include <QPainter>
#include <QRect>

namespace framework {

// Draws in the painter's device pixels for as long as it lives: thin lines then fall on whole
// pixels at every display scale, fractional ones included, instead of being rounded one by one.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // The device pixels that lie wholly inside a rectangle of the widget's own coordinates.
    QRect InnerPixels(const QRect& logical) const;
    // A logical x or y coordinate in device pixels, rounded to the nearest.
    int X(qreal logical) const;
    int Y(qreal logical) const;
    // The device pixels per logical pixel.
    qreal Ratio() const { return ratio_; }

private:
    QPainter& painter_;
    QTransform toDevice_;
    qreal ratio_;
};

} // namespace framework
