// Sliders behave as track bars: clamped positions, tick marks that show, and a scroll
// notification for every move by the user.

#include "QtControls.h"
#include "platform/qt/TickSlider.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QImage>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::CDialog;
using platform::CSliderCtrl;

// Runs the main template and hands its position slider (explicit ticks on both sides) and the
// neutral slider (automatic ticks above) to the test.
template <typename Test> void WithSliders(Test test) {
    // Each call builds a fresh dialog. The neutral slider is attached by SubclassDlgItem inside
    // the script because the dialog's widgets exist only while it runs, while positionSlider is a
    // member of the dialog itself. The modalRuns check shows that the script really ran.
    RecordingUi ui;
    MainTemplateDialog dialog;
    CSliderCtrl neutral;
    ui.script = [&](CDialog&) {
        neutral.SubclassDlgItem(res::IDC_NEUTRAL_SLIDER, dialog);
        test(dialog, dialog.positionSlider, neutral);
        dialog.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(ui.modalRuns, 1);
}

// The range set on the slider, the position then set, and the position GetPos must give back.
struct ClampCase {
    int minimum;
    int maximum;
    int set;
    int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.set << " in " << c.minimum << ".." << c.maximum;
}

class SliderClampTest : public ::testing::TestWithParam<ClampCase> {};

// SetPos outside the range moves to the nearer end and leaves the range unchanged. For example,
// -128 in -120..120 reads back as -120, and 3000 in 0..2047 reads back as 2047.
TEST_P(SliderClampTest, APositionOutsideTheRangeGoesToItsNearestEnd) {
    const ClampCase& c = GetParam();
    WithSliders([&](MainTemplateDialog&, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(c.minimum, c.maximum);
        slider.SetPos(c.set);
        EXPECT_EQ(slider.GetPos(), c.expected);
        EXPECT_EQ(slider.GetRangeMin(), c.minimum);
        EXPECT_EQ(slider.GetRangeMax(), c.maximum);
    });
}

// Covers a value inside the range, values below and above a range that starts at 0, a symmetric
// negative range, and ranges whose minimum is above zero.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest,
                         ::testing::Values(ClampCase{0, 2047, 1024, 1024},
                                           ClampCase{0, 2047, -5, 0},
                                           ClampCase{0, 2047, 3000, 2047},
                                           ClampCase{-120, 120, -128, -120},
                                           ClampCase{-120, 120, 127, 120}, ClampCase{2, 255, 0, 2},
                                           ClampCase{1, 120, 0, 1}, ClampCase{0, 250, 255, 250}));

// SetRange with true as its third argument moves the old position 2000 into the new range 0..250,
// so it reads back as 250.
TEST(SliderTest, ANewRangeMovesThePositionIntoIt) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 2047);
        slider.SetPos(2000);
        slider.SetRange(0, 250, true);
        EXPECT_EQ(slider.GetPos(), 250);
    });
}

// The explicit ticks 351, 1023 and 1695 are returned with the range ends 0 and 2047 added. A tick
// at 2048, past the maximum, is refused. SetTicFreq adds nothing to this slider.
TEST(SliderTest, TicksAtTheEndsAndWhereTheyAreSet) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 2047);
        for (int tick : {351, 1023, 1695}) {
            EXPECT_TRUE(slider.SetTic(tick));
        }
        EXPECT_FALSE(slider.SetTic(2048));
        slider.SetTicFreq(100); // no automatic ticks on this slider
        EXPECT_EQ(slider.GetTickPositions(), (std::vector<int>{0, 351, 1023, 1695, 2047}));
    });
}

// Automatic ticks step from the minimum by the frequency and still end at the maximum when it is
// off the step: 0..82 by 21 gives 0, 21, 42, 63 and 82. For -120..120 by 20 there are 13 ticks,
// and the second is -100.
TEST(SliderTest, AutomaticTicksAtEveryStepOfTheFrequency) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl&, CSliderCtrl& slider) {
        slider.SetRange(0, 82);
        slider.SetTicFreq(21);
        EXPECT_EQ(slider.GetTickPositions(), (std::vector<int>{0, 21, 42, 63, 82}));
        slider.SetRange(-120, 120);
        slider.SetTicFreq(20);
        EXPECT_EQ(slider.GetTickPositions().size(), 13u);
        EXPECT_EQ(slider.GetTickPositions()[1], -100);
    });
}

// Whether the column x of the rows holds a drawn tick.
bool TickDrawn(const QImage& image, int x, const std::pair<int, int>& rows, QRgb background) {
    // The row range is inclusive at both ends. Any pixel that differs from the window background
    // in that column counts as a drawn tick.
    for (int y = rows.first; y <= rows.second; ++y) {
        if (image.pixel(x, y) != background) {
            return true;
        }
    }
    return false;
}

// The position slider uses explicit ticks, and the neutral slider uses automatic ticks every 60 in
// -120..120. In each tick row, every tick's column must hold a drawn pixel, and the column halfway
// between two neighbouring ticks must hold none.
TEST(SliderTest, TheTicksAreDrawnWhereTheyAreAndNowhereElse) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& position, CSliderCtrl& neutral) {
        position.SetRange(0, 2047);
        for (int tick : {351, 1023, 1695}) {
            position.SetTic(tick);
        }
        neutral.SetRange(-120, 120);
        neutral.SetTicFreq(60);
        for (CSliderCtrl* control : {&position, &neutral}) {
            auto* slider = static_cast<platform::TickSlider*>(control->GetSafeHwnd());
            const QImage image = slider->grab().toImage();
            const QRgb background = slider->palette().color(QPalette::Window).rgb();
            const std::vector<int> ticks = control->GetTickPositions();
            const auto rows = slider->TickRows();
            // The position slider has ticks on both sides, so it has two tick rows; the neutral
            // slider has one, above.
            ASSERT_EQ(rows.size(), control == &position ? 2u : 1u);
            for (const auto& row : rows) {
                ASSERT_LE(row.first, row.second);
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    EXPECT_TRUE(TickDrawn(image, slider->TickX(ticks[i]), row, background))
                        << "tick at " << ticks[i];
                    if (i + 1 < ticks.size()) {
                        // Integer midpoint of two neighbouring tick columns, for example (100 +
                        // 140) / 2 = 120, which lies between them.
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

// TickX for a value must match the centre of the handle when the slider sits at that value, within
// one pixel, at both ends and in between.
TEST(SliderTest, TheTickOfThePositionIsUnderTheHandleThere) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& control, CSliderCtrl&) {
        control.SetRange(0, 2047);
        auto* slider = static_cast<platform::TickSlider*>(control.GetSafeHwnd());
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
        const auto colourAt = [](CSliderCtrl& control, int value) {
            auto* slider = static_cast<platform::TickSlider*>(control.GetSafeHwnd());
            const QImage image = slider->grab().toImage();
            return image.pixelColor(slider->TickX(value), slider->ChannelRect().center().y());
        };
        for (CSliderCtrl* control : {&position, &neutral}) {
            auto* slider = static_cast<platform::TickSlider*>(control->GetSafeHwnd());
            const QColor field = slider->palette().color(QPalette::Base);
            // With the handle at the maximum, points near the minimum and at 0 must still show the
            // Base colour, so no fill is drawn up to the handle.
            control->SetPos(control->GetRangeMax());
            EXPECT_EQ(colourAt(*control, control->GetRangeMin() + 10), field) << "no fill";
            EXPECT_EQ(colourAt(*control, 0), field) << "no fill";
        }

        position.SetPos(0);
        // GetSelection returns the range just set. The channel at 1300, inside the selection,
        // shows the Highlight colour, and at 900 and 1800, outside it, shows Base.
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
        EXPECT_EQ(colourAt(neutral, 0), colours.color(QPalette::Base));
    });
}

// A key, the scroll code it must report, and the position after one press from 1000 in 0..2047.
struct KeyCase {
    Qt::Key key;
    int code;
    int expectedPosition;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << QKeySequence(c.key).toString().toStdString();
}

class SliderKeyTest : public ::testing::TestWithParam<KeyCase> {};

// SetPos(1000) from the program leaves scrolls empty. A single key press gives exactly one entry,
// carrying the code, the new position and the attached CSliderCtrl object itself as scrollBar.
TEST_P(SliderKeyTest, EveryMoveByAKeyIsReportedWithTheSliderObject) {
    const KeyCase& c = GetParam();
    WithSliders([&](MainTemplateDialog& dialog, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 2047);
        slider.SetPos(1000);
        EXPECT_TRUE(dialog.scrolls.empty()) << "the program's own moves are not reported";
        slider.GetSafeHwnd()->setFocus();
        QTest::keyClick(slider.GetSafeHwnd(), c.key);
        ASSERT_EQ(dialog.scrolls.size(), 1u);
        EXPECT_EQ(dialog.scrolls[0].code, c.code);
        EXPECT_EQ(dialog.scrolls[0].position, c.expectedPosition);
        EXPECT_EQ(dialog.scrolls[0].scrollBar, &slider);
        EXPECT_EQ(slider.GetPos(), c.expectedPosition);
    });
}

// Arrow keys move one step, with Right and Down toward the maximum. Page keys move 409 (1000 + 409
// = 1409, 1000 - 409 = 591). Home and End go to the ends.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeyTest,
                         ::testing::Values(KeyCase{Qt::Key_Right, platform::TB_LINEDOWN, 1001},
                                           KeyCase{Qt::Key_Down, platform::TB_LINEDOWN, 1001},
                                           KeyCase{Qt::Key_Left, platform::TB_LINEUP, 999},
                                           KeyCase{Qt::Key_Up, platform::TB_LINEUP, 999},
                                           KeyCase{Qt::Key_PageDown, platform::TB_PAGEDOWN, 1409},
                                           KeyCase{Qt::Key_PageUp, platform::TB_PAGEUP, 591},
                                           KeyCase{Qt::Key_Home, platform::TB_TOP, 0},
                                           KeyCase{Qt::Key_End, platform::TB_BOTTOM, 2047}));

// End pressed while already at the maximum moves nothing, so nothing is reported. A later SetPos
// from the program is not reported either.
TEST(SliderTest, NoMoveNoReport) {
    WithSliders([](MainTemplateDialog& dialog, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 10);
        slider.SetPos(10);
        QTest::keyClick(slider.GetSafeHwnd(), Qt::Key_End);
        EXPECT_TRUE(dialog.scrolls.empty());
        slider.SetPos(3);
        EXPECT_TRUE(dialog.scrolls.empty());
    });
}

// The test presses on the handle's centre, moves twice to the right and releases. Every entry but
// the last is a THUMBTRACK. The last is an ENDTRACK with the final position, which is above 0
// after the move right.
TEST(SliderTest, ADragReportsEveryStepAndItsEnd) {
    WithSliders([](MainTemplateDialog& dialog, CSliderCtrl&, CSliderCtrl& neutral) {
        neutral.SetRange(-120, 120);
        neutral.SetPos(0);
        auto* slider = static_cast<platform::TickSlider*>(neutral.GetSafeHwnd());
        const QPoint grip = slider->HandleRect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(slider, grip + QPoint(20, 0));
        QTest::mouseMove(slider, grip + QPoint(40, 0));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(40, 0));

        // At least three entries are expected: two for the moves, plus the end of the drag.
        ASSERT_GE(dialog.scrolls.size(), 3u);
        for (std::size_t i = 0; i + 1 < dialog.scrolls.size(); ++i) {
            EXPECT_EQ(dialog.scrolls[i].code, platform::TB_THUMBTRACK);
        }
        EXPECT_EQ(dialog.scrolls.back().code, platform::TB_ENDTRACK);
        EXPECT_EQ(dialog.scrolls.back().position, neutral.GetPos());
        EXPECT_GT(neutral.GetPos(), 0);
        EXPECT_EQ(dialog.scrolls.back().scrollBar, &neutral);
    });
}

// The boost slider is attached to no CSliderCtrl, so its scroll report names the object GetDlgItem
// gives for it, whose control id is the slider's id.
TEST(SliderTest, AnUnattachedSliderIsReportedAsTheDialogsItem) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog&) {
        QWidget* slider = Widget(dialog, res::IDC_BOOST_SLIDER);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        ASSERT_EQ(dialog.scrolls.size(), 1u);
        EXPECT_EQ(dialog.scrolls[0].scrollBar, dialog.GetDlgItem(res::IDC_BOOST_SLIDER));
        EXPECT_EQ(dialog.scrolls[0].scrollBar->GetDlgCtrlID(), res::IDC_BOOST_SLIDER);
        dialog.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

} // namespace
