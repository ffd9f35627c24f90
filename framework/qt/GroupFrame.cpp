#include "GroupFrame.h"

#include "DevicePixels.h"

#include <QPainter>
#include <QStyle>

namespace framework {

namespace {

constexpr int kTitlePadding = 2;

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect GroupFrame::TitleRect() const {
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(QString(title()).remove(u'&'));
    return {metrics.averageCharWidth(), 0, width + 2 * kTitlePadding, metrics.height()};
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect title = TitleRect();
    {
        // The frame is drawn in whole device pixels inside the widget: at a fractional scale a
        // line at the last logical pixel would fall partly outside it and be cut.
        DevicePixels device(painter);
        const QRect frame = device.InnerPixels(rect().adjusted(0, title.height() / 2, 0, 0));
        painter.setPen(QPen(palette().color(QPalette::Mid), 0));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (!title.isEmpty()) {
        painter.fillRect(title, palette().window());
        style()->drawItemText(&painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), this->title(), QPalette::WindowText);
    }
}

} // namespace framework
