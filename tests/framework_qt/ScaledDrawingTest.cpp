// The group frames and the sliders' tick marks as they land on the screen's device pixels. CTest
// runs these at display scales of 1, 1.25, 1.5 and 2: at a fractional scale, lines rounded in
// logical pixels fall outside a widget or drift one pixel apart.

#include "framework/CDialog.h"
#include "framework/qt/GroupFrame.h"
#include "framework/qt/TickSlider.h"
#include "res/ResourceIds.h"
#include "support/RecordingUi.h"
#include "support/WithSliders.h"

#include <QImage>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using framework::CSliderCtrl;

// A widget's rectangle in the device pixels of its window's picture.
QRectF DeviceRect(const QWidget& widget, qreal ratio) {
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
    return {origin.x() * ratio, origin.y() * ratio, widget.width() * ratio,
            widget.height() * ratio};
}

// Whether one of the columns [first, last] holds the colour in every row [top, bottom].
bool HasColumn(const QImage& image, int first, int last, int top, int bottom, QRgb colour) {
    for (int x = first; x <= last; ++x) {
        bool whole = true;
        for (int y = top; y <= bottom && whole; ++y) {
            whole = image.pixel(x, y) == colour;
        }
        if (whole) {
            return true;
        }
    }
    return false;
}

// Whether one of the rows [first, last] holds the colour in every column [left, right].
bool HasRow(const QImage& image, int first, int last, int left, int right, QRgb colour) {
    return HasColumn(image.transformed(QTransform(0, 1, 1, 0, 0, 0)), first, last, left, right,
                     colour);
}

class GroupFrameScaleTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(GroupFrameScaleTest, FramesAreDrawnWholeInsideTheirBoxes) {
    RecordingUi ui;
    CDialog dialog(GetParam());
    int checked = 0;
    ui.script = [&](CDialog& d) {
        QWidget* window = d.GetSafeHwnd();
        const QImage image = window->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        for (const auto* group : window->findChildren<framework::GroupFrame*>()) {
            const QRectF box = DeviceRect(*group, ratio);
            const QRgb colour = group->palette().color(QPalette::Mid).rgb();
            // The sides, apart from their corners; every line within the box's last pixels.
            const int margin = static_cast<int>(std::ceil(2 * ratio));
            const int top =
                static_cast<int>(box.top() + group->TitleRect().height() * ratio) + margin;
            const int bottom = static_cast<int>(box.bottom()) - margin;
            const int left = static_cast<int>(box.left()) + margin;
            const int right = static_cast<int>(box.right()) - margin;
            const int reach = static_cast<int>(std::ceil(ratio)) + 1;
            const std::string name = group->title().toStdString();
            EXPECT_TRUE(HasColumn(image, static_cast<int>(std::ceil(box.right())) - reach,
                                  static_cast<int>(std::ceil(box.right())) - 1, top, bottom,
                                  colour))
                << "right side of " << name;
            EXPECT_TRUE(HasRow(image, static_cast<int>(std::ceil(box.bottom())) - reach,
                               static_cast<int>(std::ceil(box.bottom())) - 1, left, right, colour))
                << "bottom of " << name;
            EXPECT_TRUE(HasColumn(image, static_cast<int>(box.left()),
                                  static_cast<int>(box.left()) + reach - 1, top, bottom, colour))
                << "left side of " << name;
            ++checked;
        }
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(MainAndConnect, GroupFrameScaleTest,
                         ::testing::Values(res::IDD_TARNWICK_DIALOG, res::IDD_ID_INPUT));

// The x positions of the tick marks in the tick row of a slider, in the window's picture.
std::vector<int> DrawnTicks(const QImage& image, const framework::TickSlider& slider) {
    const qreal ratio = image.devicePixelRatio();
    const QRectF box = DeviceRect(slider, ratio);
    const auto [top, bottom] = slider.TickRows().front();
    const int y = static_cast<int>(box.top() + (top + bottom + 1) * ratio / 2);
    const QRgb colour = slider.palette().color(QPalette::WindowText).rgb();
    std::vector<int> ticks;
    bool inside = false;
    for (int x = static_cast<int>(box.left()); x < static_cast<int>(box.right()); ++x) {
        const bool drawn = image.pixel(x, y) == colour;
        if (drawn && !inside) {
            ticks.push_back(x);
        }
        inside = drawn;
    }
    return ticks;
}

TEST(TickScaleTest, EvenlySetTicksAreDrawnEvenlySpacedWhereTheyBelong) {
    WithSliders([](MainTemplateDialog& dialog, CSliderCtrl& position, CSliderCtrl& neutral) {
        position.SetRange(0, 2000);
        for (int tick : {500, 1000, 1500}) {
            position.SetTic(tick);
        }
        neutral.SetRange(-120, 120);
        neutral.SetTicFreq(60);
        const QImage image = dialog.GetSafeHwnd()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        for (CSliderCtrl* control : {&position, &neutral}) {
            const auto* slider = static_cast<framework::TickSlider*>(control->GetSafeHwnd());
            const std::vector<int> ticks = DrawnTicks(image, *slider);
            const std::vector<int> values = control->GetTickPositions();
            ASSERT_EQ(ticks.size(), 5u);
            ASSERT_EQ(values.size(), 5u);
            const qreal left = DeviceRect(*slider, ratio).left();
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_NEAR(ticks[i], left + slider->ExactTickX(values[i]) * ratio, 1.0)
                    << "tick at " << values[i];
            }
            const auto [shortest, longest] =
                std::minmax({ticks[1] - ticks[0], ticks[2] - ticks[1], ticks[3] - ticks[2],
                             ticks[4] - ticks[3]});
            EXPECT_LE(longest - shortest, 1) << "spacing from " << shortest << " to " << longest;
        }
    });
}

} // namespace
