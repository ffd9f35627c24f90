#pragma once

#include <QSlider>
#include <vector>

namespace framework {

// A horizontal slider that behaves like a Windows track bar: tick marks at the ends of the range,
// at explicit positions and, with automatic ticks, at every tick-frequency step; the keys move it
// as they move a track bar; every move by the user is reported with a track-bar code.
class TickSlider : public QSlider {
    Q_OBJECT
public:
    enum class TickSides { Above, Both };

    TickSlider(TickSides sides, bool autoTicks, bool selectionRange, QWidget* parent);

    bool AddTick(int position);
    void SetTickFrequency(int frequency);
    std::vector<int> TickPositions() const;
    // The x coordinate at which the tick of this position is drawn at a scale of 1; at other
    // scales it is drawn at the device pixel nearest to ExactTickX.
    int TickX(int position) const;
    qreal ExactTickX(int position) const;
    // Where the handle is drawn.
    QRect HandleRect() const;
    // The rows that tick marks occupy: above the channel, and below it with TickSides::Both.
    std::vector<std::pair<int, int>> TickRows() const;

    // The selection that a slider with a selection range shows in its channel; empty at first.
    void SetSelection(int start, int end);
    std::pair<int, int> Selection() const { return {selectionStart_, selectionEnd_}; }
    // The channel in which the handle runs: narrow, and wider with a selection range.
    QRect ChannelRect() const;

signals:
    // A move by the user; code is one of TB_LINEUP ... TB_ENDTRACK.
    void Scrolled(int code, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kNoAction = -1;
    static constexpr int kTickLength = 4;

    void OnAction(int action);
    void OnValueChanged(int value);

    bool autoTicks_;
    bool selectionRange_;
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    int tickFrequency_ = 1;
    std::vector<int> ticks_;
    int pendingCode_ = kNoAction;
};

} // namespace framework
