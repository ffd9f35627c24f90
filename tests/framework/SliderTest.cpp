// Sliders behave as track bars: clamped positions, tick marks where they belong, and a scroll
// notification for every move by the user.

#include "support/WindowDriver.h"
#include "support/WithSliders.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using framework::CSliderCtrl;
using namespace window_driver;

// set is the position asked for, expected what GetPos must report afterwards.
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

// SetPos clamps the position but leaves the range exactly as set.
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

// For example, -128 in -120..120 becomes -120 and 255 in 0..250 becomes 250, while 1024 inside
// 0..2047 stays.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClampTest,
                         ::testing::Values(ClampCase{0, 2047, 1024, 1024},
                                           ClampCase{0, 2047, -5, 0},
                                           ClampCase{0, 2047, 3000, 2047},
                                           ClampCase{-120, 120, -128, -120},
                                           ClampCase{-120, 120, 127, 120}, ClampCase{2, 255, 0, 2},
                                           ClampCase{1, 120, 0, 1}, ClampCase{0, 250, 255, 250}));

// SetRange with true re-clamps the current position: 2000 moves down to the new maximum 250.
TEST(SliderTest, ANewRangeMovesThePositionIntoIt) {
    WithSliders([](MainTemplateDialog&, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 2047);
        slider.SetPos(2000);
        slider.SetRange(0, 250, true);
        EXPECT_EQ(slider.GetPos(), 250);
    });
}

// SetTic accepts positions inside the range and refuses 2048, one past the maximum; the ends 0 and
// 2047 are listed with the set ticks in ascending order.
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

// Uses the second slider, which draws automatic ticks: 0..82 with frequency 21 gives 0, 21, 42, 63
// and the end 82; -120..120 with 20 gives -120, -100 up to 120, thirteen positions.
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

// key is pressed from position 1000; code is the notification expected and expectedPosition the
// position after the move.
struct KeyCase {
    const char* name;
    Key key;
    int code;
    int expectedPosition;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The program's SetRange and SetPos report nothing; one key press then gives exactly one scroll,
// carrying the code, the new position and the slider object as its scroll bar.
TEST_P(SliderKeyTest, EveryMoveByAKeyIsReportedWithTheSliderObject) {
    const KeyCase& c = GetParam();
    WithSliders([&](MainTemplateDialog& dialog, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 2047);
        slider.SetPos(1000);
        EXPECT_TRUE(dialog.scrolls.empty()) << "the program's own moves are not reported";
        slider.SetFocus();
        PressKey(dialog, res::IDC_POSITION_SLIDER, c.key);
        ASSERT_EQ(dialog.scrolls.size(), 1u);
        EXPECT_EQ(dialog.scrolls[0].code, c.code);
        EXPECT_EQ(dialog.scrolls[0].position, c.expectedPosition);
        EXPECT_EQ(dialog.scrolls[0].scrollBar, &slider);
        EXPECT_EQ(slider.GetPos(), c.expectedPosition);
    });
}

// Line keys move one step; a page move here is 409 steps, as 1409 and 591 show; Home and End go to
// the range's ends.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeyTest,
                         ::testing::Values(KeyCase{"Right", kRight, framework::TB_LINEDOWN, 1001},
                                           KeyCase{"Down", kDown, framework::TB_LINEDOWN, 1001},
                                           KeyCase{"Left", kLeft, framework::TB_LINEUP, 999},
                                           KeyCase{"Up", kUp, framework::TB_LINEUP, 999},
                                           KeyCase{"PgDown", kPageDown, framework::TB_PAGEDOWN,
                                                   1409},
                                           KeyCase{"PgUp", kPageUp, framework::TB_PAGEUP, 591},
                                           KeyCase{"Home", kHome, framework::TB_TOP, 0},
                                           KeyCase{"End", kEnd, framework::TB_BOTTOM, 2047}));

// End at the maximum moves nothing and so is not reported; SetPos to 3 is the program's own move
// and is not reported either.
TEST(SliderTest, NoMoveNoReport) {
    WithSliders([](MainTemplateDialog& dialog, CSliderCtrl& slider, CSliderCtrl&) {
        slider.SetRange(0, 10);
        slider.SetPos(10);
        PressKey(dialog, res::IDC_POSITION_SLIDER, kEnd);
        EXPECT_TRUE(dialog.scrolls.empty());
        slider.SetPos(3);
        EXPECT_TRUE(dialog.scrolls.empty());
    });
}

// No CSliderCtrl is attached to IDC_BOOST_SLIDER here, so the scroll names whatever GetDlgItem
// returns for that id.
TEST(SliderTest, AnUnattachedSliderIsReportedAsTheDialogsItem) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog&) {
        dialog.GetDlgItem(res::IDC_BOOST_SLIDER)->SetFocus();
        PressKey(dialog, res::IDC_BOOST_SLIDER, kRight);
        ASSERT_EQ(dialog.scrolls.size(), 1u);
        EXPECT_EQ(dialog.scrolls[0].scrollBar, dialog.GetDlgItem(res::IDC_BOOST_SLIDER));
        EXPECT_EQ(dialog.scrolls[0].scrollBar->GetDlgCtrlID(), res::IDC_BOOST_SLIDER);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

} // namespace
