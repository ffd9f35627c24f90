// Sliders on Qt: the tick marks and the channel as they are drawn, and a drag with the mouse.

#include "framework/qt/TickSlider.h"
#include "support/WithSliders.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using framework::CSliderCtrl;

// Whether the column x of the rows holds a drawn tick.
bool TickDrawn(const QImage& image, int x, const std::pair<int, int>& rows, QRgb background) {
    // The rows are inclusive; any pixel in that column differing from the background counts as a
    // tick, whatever its colour.
    for (int y = rows.first; y <= rows.second; ++y) {
        if (image.pixel(x, y) != background) {
            return true;
        }
    }
    return false;
}

// The position slider gets three ticks set one by one, and the neutral slider one every 60 across
// −120 to 120; each tick must show in every tick row, and the midpoint between neighbours must
// stay blank.
TEST(SliderTest, TheTicksAreDrawnWhereTheyAreAndNowhereElse) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& position, CSliderCtrl& neutral) {
        position.SetRange(0, 2047);
        for (int tick : {351, 1023, 1695}) {
            position.SetTic(tick);
        }
        neutral.SetRange(-120, 120);
        neutral.SetTicFreq(60);
        for (CSliderCtrl* control : {&position, &neutral}) {
            auto* slider = static_cast<framework::TickSlider*>(control->GetSafeHwnd());
            const QImage image = slider->grab().toImage();
            const QRgb background = slider->palette().color(QPalette::Window).rgb();
            const std::vector<int> ticks = control->GetTickPositions();
            const auto rows = slider->TickRows();
            // The position slider draws a tick row on two sides, the neutral slider on one.
            ASSERT_EQ(rows.size(), control == &position ? 2u : 1u);
            for (const auto& row : rows) {
                ASSERT_LE(row.first, row.second);
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    EXPECT_TRUE(TickDrawn(image, slider->TickX(ticks[i]), row, background))
                        << "tick at " << ticks[i];
                    if (i + 1 < ticks.size()) {
                        // The midpoint uses integer division: ticks at x 40 and 97 test column 68.
                        const int between =
                            (slider->TickX(ticks[i]) + slider->TickX(ticks[i + 1])) / 2;
                        EXPECT_FALSE(TickDrawn(image, between, row, background))
                            << "between " << ticks[i] << " and " << ticks[i + 1];
                    }
                }
            }
        }
    });
}

// At both ends and between them, the handle's centre lies within a pixel of the x where the tick
// for that value is drawn.
TEST(SliderTest, TheTickOfThePositionIsUnderTheHandleThere) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& control, CSliderCtrl&) {
        control.SetRange(0, 2047);
        auto* slider = static_cast<framework::TickSlider*>(control.GetSafeHwnd());
        for (int position : {0, 700, 1023, 2047}) {
            control.SetPos(position);
            EXPECT_NEAR(slider->TickX(position), slider->HandleRect().center().x(), 1) << position;
        }
    });
}

// The channel carries no fill up to the handle; a slider whose template asks for a selection range
// shows the selection in its channel, and only there.
TEST(SliderTest, TheChannelShowsTheSelectionAndNoFill) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& position, CSliderCtrl& neutral) {
        position.SetRange(0, 2046);
        neutral.SetRange(-120, 120);
        // Samples the slider's own picture at the x of a value and at the height of the channel's
        // centre.
        const auto colourAt = [](CSliderCtrl& control, int value) {
            auto* slider = static_cast<framework::TickSlider*>(control.GetSafeHwnd());
            const QImage image = slider->grab().toImage();
            return image.pixelColor(slider->TickX(value), slider->ChannelRect().center().y());
        };
        for (CSliderCtrl* control : {&position, &neutral}) {
            auto* slider = static_cast<framework::TickSlider*>(control->GetSafeHwnd());
            const QColor field = slider->palette().color(QPalette::Base);
            // With the handle at the top of the range, any fill up to the handle would cover the
            // low end, so a point just above the minimum and the value 0 must still show the field
            // colour.
            control->SetPos(control->GetRangeMax());
            EXPECT_EQ(colourAt(*control, control->GetRangeMin() + 10), field) << "no fill";
            EXPECT_EQ(colourAt(*control, 0), field) << "no fill";
        }

        position.SetPos(0);
        // Inside the selection 1023 to 1700, the value 1300 shows the highlight; 900 below it and
        // 1800 above it show the field colour.
        position.SetSelection(1023, 1700);
        int start = 0;
        int end = 0;
        position.GetSelection(start, end);
        EXPECT_EQ(start, 1023);
        EXPECT_EQ(end, 1700);
        const QPalette colours = position.GetSafeHwnd()->palette();
        EXPECT_EQ(colourAt(position, 1300), colours.color(QPalette::Highlight));
        EXPECT_EQ(colourAt(position, 900), colours.color(QPalette::Base));
        EXPECT_EQ(colourAt(position, 1800), colours.color(QPalette::Base));

        neutral.SetSelection(-60, 60); // its template asks for no selection range
        // Its channel at 0, inside −60 to 60, still shows the field colour.
        EXPECT_EQ(colourAt(neutral, 0), colours.color(QPalette::Base));
    });
}

// Pressing at the handle's centre and moving right by 20 and then 40 pixels reports each step as
// TB_THUMBTRACK, and the release as a last TB_ENDTRACK with the position the slider ends on.
TEST(SliderTest, ADragReportsEveryStepAndItsEnd) {
    WithSliders([](MainTemplateDialog& dialog, CSliderCtrl&, CSliderCtrl& neutral) {
        neutral.SetRange(-120, 120);
        neutral.SetPos(0);
        auto* slider = static_cast<framework::TickSlider*>(neutral.GetSafeHwnd());
        const QPoint grip = slider->HandleRect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(slider, grip + QPoint(20, 0));
        QTest::mouseMove(slider, grip + QPoint(40, 0));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(40, 0));

        // At least the two moves and the release.
        ASSERT_GE(dialog.scrolls.size(), 3u);
        for (std::size_t i = 0; i + 1 < dialog.scrolls.size(); ++i) {
            EXPECT_EQ(dialog.scrolls[i].code, framework::TB_THUMBTRACK);
        }
        EXPECT_EQ(dialog.scrolls.back().code, framework::TB_ENDTRACK);
        EXPECT_EQ(dialog.scrolls.back().position, neutral.GetPos());
        EXPECT_GT(neutral.GetPos(), 0);
        // Each report names the control it came from, here the neutral slider.
        EXPECT_EQ(dialog.scrolls.back().scrollBar, &neutral);
    });
}

} // namespace
