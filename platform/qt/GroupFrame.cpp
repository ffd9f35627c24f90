/*
 * Draws a group box by hand: a frame whose top edge runs through the middle of the title, and the
 * title on a window-coloured patch that hides the line beneath it.
 */
#include "GroupFrame.h"

#include <QPainter>
#include <QStyle>

namespace platform {

namespace {

constexpr int kTitlePadding = 2;

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect GroupFrame::TitleRect() const {
    const QFontMetrics metrics = fontMetrics();
    // The width leaves out the '&' marks, since drawItemText shows mnemonics underlined, not as
    // characters.
    const int width = metrics.horizontalAdvance(QString(title()).remove(u'&'));
    // The title starts one average character width in, with kTitlePadding on each side.
    return {metrics.averageCharWidth(), 0, width + 2 * kTitlePadding, metrics.height()};
}

void GroupFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect title = TitleRect();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, title.height() / 2, -1, -1));
    if (!title.isEmpty()) {
        painter.fillRect(title, palette().window());
        style()->drawItemText(&painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), this->title(), QPalette::WindowText);
    }
}

} // namespace platform
