// Dialog units in pixels: from the dialog font's metrics, and applied to the templates.

#include "framework/qt/DialogUnits.h"
#include "QtControls.h"
#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QFontMetrics>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using framework::DialogBaseUnits;

// One conversion: the base units of a font, a count of dialog units, and the pixels expected along
// x and along y.
struct UnitsCase {
    DialogBaseUnits base;
    int units;
    int x;
    int y;
};

void PrintTo(const UnitsCase& c, std::ostream* os) {
    *os << c.units << " units at " << c.base.x << "x" << c.base.y;
}

class DialogUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

// Pixels are the units times the base x over 4 across, and times the base y over 8 down, rounded
// to the nearest: 466 units at 6 by 13 give 466 × 6 / 4 = 699 and 466 × 13 / 8 = 757.25, so 757.
TEST_P(DialogUnitsTest, AQuarterCharacterWideAndAnEighthHigh) {
    const UnitsCase& c = GetParam();
    EXPECT_EQ(c.base.ToPixelsX(c.units), c.x);
    EXPECT_EQ(c.base.ToPixelsY(c.units), c.y);
}

// Halves round away from zero on either sign: 2 × 5 / 4 = 2.5 gives 3, and −2 × 5 / 4 = −2.5 gives
// −3.
INSTANTIATE_TEST_SUITE_P(Conversions, DialogUnitsTest,
                         ::testing::Values(UnitsCase{{6, 13}, 466, 699, 757},
                                           UnitsCase{{6, 13}, 314, 471, 510},
                                           UnitsCase{{7, 13}, 54, 95, 88}, // 94.5 and 87.75
                                           UnitsCase{{5, 12}, 2, 3, 3},    // 2.5 and 3
                                           UnitsCase{{6, 13}, 8, 12, 13},  // one line high
                                           UnitsCase{{6, 13}, 0, 0, 0},
                                           UnitsCase{{5, 13}, -2, -3, -3})); // halves away from 0

// The base x is the width of the 52 letters over 52, rounded to the nearest, so base.x × 52 may
// miss that width by half a pixel per letter, at most 26; the base y is the font's line height.
TEST(DialogBaseUnitsTest, TheAverageWidthOfTheLettersAndTheLineHeight) {
    for (int size : {8, 9, 12}) {
        QFont font;
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        const DialogBaseUnits base = DialogBaseUnits::Of(font);
        const int letters =
            metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        EXPECT_LE(std::abs(base.x * 52 - letters), 26) << size << " pt: rounded to the nearest";
        EXPECT_EQ(base.y, metrics.height());
    }
}

TEST(DialogBaseUnitsTest, ARectangleConvertsPositionAndSizeEachOnItsOwn) {
    const DialogBaseUnits base{7, 13};
    EXPECT_EQ(base.ToPixels({13, 54, 54, 10}), QRect(23, 88, 95, 16));
}

class DialogGeometryTest : public ::testing::TestWithParam<platform::LANGID> {};

TEST_P(DialogGeometryTest, TheClientAreaAndControlsAreTheTemplatesBelowTheMenu) {
    LanguageScope language(GetParam());
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        // The base comes from the font of a control in the running dialog, so the expectations
        // follow whatever font the language in force gives it.
        const DialogBaseUnits base = DialogBaseUnits::Of(Widget(dialog, res::IDC_CONNECT)->font());
        const framework::Rect client = d.GetClientRect();
        EXPECT_EQ(client.Width(), base.ToPixelsX(466));
        EXPECT_EQ(client.Height(), base.ToPixelsY(314));
        const auto* menuBar = d.GetSafeHwnd()->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        EXPECT_EQ(menuBar->geometry(), QRect(0, 0, client.Width(), menuBar->height()));
        EXPECT_EQ(d.GetSafeHwnd()->size(),
                  QSize(client.Width(), menuBar->height() + client.Height()));
        EXPECT_EQ(Widget(dialog, res::IDC_POSITION_SLIDER)->geometry(),
                  base.ToPixels({96, 18, 264, 30}));
        EXPECT_EQ(Widget(dialog, res::IDC_RECALL)->geometry(), base.ToPixels({384, 192, 78, 24}));
        // Template coordinates count from the top of the client area below the menu bar, so the
        // slider's y in the window is the menu's height plus 18 units.
        EXPECT_EQ(
            Widget(dialog, res::IDC_POSITION_SLIDER)->mapTo(d.GetSafeHwnd(), QPoint(0, 0)).y(),
            menuBar->height() + base.ToPixelsY(18));
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogGeometryTest,
                         ::testing::Values(kEnglish, kGerman, kJapanese));

} // namespace
