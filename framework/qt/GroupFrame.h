#pragma once

#include <QGroupBox>
#include <QRect>

namespace framework {

// A group box drawn as a dialog template means it: a frame whose top line runs through the
// middle of the title, so the controls placed inside the rectangle sit inside the frame.
class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    GroupFrame(const QString& title, QWidget* parent);

    // Where the title is drawn.
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace framework
