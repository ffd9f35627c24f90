// Draws the application icon's images: a servo seen from above, with its output gear and a horn.
// Build and run from this folder to redraw them:
//   g++ -std=c++20 -fPIC DrawIcon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw-icon
//   QT_QPA_PLATFORM=offscreen /tmp/draw-icon
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>

namespace {

QImage Draw(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 48.0, size / 48.0);

    // Case with its mounting tabs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x2f, 0x36));
    p.drawRoundedRect(QRectF(1, 19, 46, 8), 2, 2);
    p.setBrush(QColor(0x3a, 0x40, 0x4a));
    p.drawRoundedRect(QRectF(6, 8, 36, 32), 5, 5);
    p.setBrush(QColor(0x1f, 0x6f, 0xd1));
    p.drawRect(QRectF(6, 34, 36, 3));

    // Output gear: teeth around a light disc.
    const QPointF centre(17, 20);
    p.setBrush(QColor(0xc9, 0xcd, 0xd3));
    QPainterPath teeth;
    constexpr int kTeeth = 12;
    for (int i = 0; i < kTeeth; ++i) {
        const double angle = 2 * M_PI * i / kTeeth;
        teeth.addEllipse(centre + QPointF(9.5 * std::cos(angle), 9.5 * std::sin(angle)), 1.8, 1.8);
    }
    p.drawPath(teeth);
    p.drawEllipse(centre, 9, 9);

    // Horn: a bar with holes across the gear.
    p.setBrush(Qt::white);
    p.save();
    p.translate(centre);
    p.rotate(-30);
    p.drawRoundedRect(QRectF(-4, -3, 27, 6), 3, 3);
    p.drawEllipse(QPointF(0, 0), 5, 5);
    if (size >= 32) {
        p.setBrush(QColor(0x3a, 0x40, 0x4a));
        for (double x : {9.0, 14.0, 19.0}) {
            p.drawEllipse(QPointF(x, 0), 1.1, 1.1);
        }
    }
    p.restore();
    p.setBrush(QColor(0x8a, 0x90, 0x99));
    p.drawEllipse(centre, 2, 2);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    for (int size : {48, 32, 16}) {
        if (!Draw(size).save(QString("tarnwick-%1.png").arg(size))) {
            return 1;
        }
    }
    return 0;
}
