#include "TickSlider.h"

#include "DevicePixels.h"
#include "framework/UiConstants.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <qdrawutil.h>

namespace framework {

namespace {

int TrackBarCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return TB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return TB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return TB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return TB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return TB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return TB_BOTTOM;
    default:
        return TB_THUMBTRACK;
    }
}

} // namespace

TickSlider::TickSlider(TickSides sides, bool autoTicks, bool selectionRange, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), autoTicks_(autoTicks), selectionRange_(selectionRange) {
    // The style lays the channel out for ticks on these sides; the ticks themselves are ours.
    setTickPosition(sides == TickSides::Both ? TicksBothSides : TicksAbove);
    connect(this, &QAbstractSlider::actionTriggered, this, &TickSlider::OnAction);
    connect(this, &QAbstractSlider::valueChanged, this, &TickSlider::OnValueChanged);
    connect(this, &QAbstractSlider::rangeChanged, this, [this](int minimum, int maximum) {
        // A track bar pages by a fifth of its range.
        setPageStep(std::max(1, (maximum - minimum) / 5));
    });
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { emit Scrolled(TB_ENDTRACK, value()); });
}

bool TickSlider::AddTick(int position) {
    if (position < minimum() || position > maximum()) {
        return false;
    }
    ticks_.push_back(position);
    update();
    return true;
}

void TickSlider::SetTickFrequency(int frequency) {
    tickFrequency_ = frequency;
    update();
}

std::vector<int> TickSlider::TickPositions() const {
    std::vector<int> positions{minimum(), maximum()};
    for (int tick : ticks_) {
        if (tick >= minimum() && tick <= maximum()) {
            positions.push_back(tick);
        }
    }
    if (autoTicks_ && tickFrequency_ > 0) {
        for (long long tick = minimum(); tick < maximum(); tick += tickFrequency_) {
            positions.push_back(static_cast<int>(tick));
        }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

int TickSlider::TickX(int position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int available = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
    return QStyle::sliderPositionFromValue(minimum(), maximum(), position, available) + length / 2;
}

qreal TickSlider::ExactTickX(int position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int available = style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &option, this);
    const qreal range = static_cast<qreal>(maximum()) - minimum();
    const qreal offset =
        range > 0 ? (std::clamp(position, minimum(), maximum()) - minimum()) * available / range
                  : 0.0;
    return length / 2 + offset;
}

QRect TickSlider::HandleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

std::vector<std::pair<int, int>> TickSlider::TickRows() const {
    const QRect handle = HandleRect();
    std::vector<std::pair<int, int>> rows;
    rows.emplace_back(std::max(0, handle.top() - 1 - kTickLength), handle.top() - 2);
    if (tickPosition() == TicksBothSides) {
        rows.emplace_back(handle.bottom() + 2,
                          std::min(height() - 1, handle.bottom() + 1 + kTickLength));
    }
    return rows;
}

void TickSlider::SetSelection(int start, int end) {
    selectionStart_ = start;
    selectionEnd_ = end;
    update();
}

QRect TickSlider::ChannelRect() const {
    const QRect handle = HandleRect();
    // As the track bar sizes it: four pixels, or most of the handle's height to show a selection.
    const int height = selectionRange_ ? std::max(4, handle.height() - 8) : 4;
    const int left = TickX(minimum()) - 2;
    const int right = TickX(maximum()) + 2;
    return {left, handle.center().y() - height / 2, right - left + 1, height};
}

void TickSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    {
        // Each tick at the device pixel nearest to its exact place: rounded in logical pixels
        // first, evenly spaced ticks would be drawn unevenly at a fractional scale.
        DevicePixels device(painter);
        const int width = std::max(1, static_cast<int>(device.Ratio()));
        painter.setPen(
            QPen(palette().color(QPalette::WindowText), width, Qt::SolidLine, Qt::FlatCap));
        const auto rows = TickRows();
        for (int position : TickPositions()) {
            const int x = device.X(ExactTickX(position));
            for (const auto& [top, bottom] : rows) {
                painter.drawLine(x, device.Y(top), x, device.Y(bottom + 1) - 1);
            }
        }
    }
    // The channel is ours too: a sunken one without the style's fill up to the handle, which
    // would read as if the left end were zero on a slider whose middle is.
    const QRect channel = ChannelRect();
    qDrawShadePanel(&painter, channel, palette(), true, 1, &palette().brush(QPalette::Base));
    const int start = std::max(selectionStart_, minimum());
    const int end = std::min(selectionEnd_, maximum());
    if (selectionRange_ && start < end) {
        painter.fillRect(QRect(QPoint(TickX(start), channel.top() + 1),
                               QPoint(TickX(end), channel.bottom() - 1)),
                         palette().brush(QPalette::Highlight));
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void TickSlider::keyPressEvent(QKeyEvent* event) {
    // A track bar's keys: left and up go towards the minimum, right and down towards the maximum.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QSlider::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

void TickSlider::OnAction(int action) {
    // The action has moved the slider position but not yet the value; only a real change counts.
    pendingCode_ = sliderPosition() != value() ? TrackBarCode(action) : kNoAction;
}

void TickSlider::OnValueChanged(int value) {
    if (pendingCode_ == kNoAction) {
        return; // set by the program, not moved by the user
    }
    const int code = pendingCode_;
    pendingCode_ = kNoAction;
    emit Scrolled(code, value);
}

} // namespace framework
