// What assistive technology reads of the dialogs' controls through the backend: the names the
// framework derives from the templates, the roles, and a slider's value said as its row's value
// box shows it, in every language.

#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace window_driver;

// Runs a dialog of this template and hands it to the test.
template <typename Dialog> void WithDialog(const std::function<void(framework::CDialog&)>& test) {
    // GTEST_SKIP marks the test skipped and returns from this helper only, so the dialog never
    // runs; each caller makes this call last, so nothing in the caller runs after it either.
    if (!SystemCarriesAccessibleNames()) {
        GTEST_SKIP() << "this system's accessibility interface reads the dialog manager's own "
                        "names, not the framework's";
    }
    RecordingUi ui;
    Dialog dialog;
    // The test body runs inside the modal script; EndDialog follows it even when an ASSERT in the
    // body returns early, so DoModal still comes back.
    ui.script = [&](framework::CDialog& d) {
        test(d);
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    // Exactly one modal run proves the script ran and its checks were made.
    ASSERT_EQ(ui.modalRuns, 1);
}

// One control to check: the interface language, its ID, and the role and name assistive technology
// is expected to read.
struct ControlCase {
    platform::LANGID language;
    int id;
    const char* role;
    const char* name;
};

// Names the failing case by control ID and language ID in gtest output.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << "control " << c.id << " in " << c.language;
}

class MainWindowAccessibilityTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(MainWindowAccessibilityTest, TellsTheRoleAndTheNameFromTheTemplate) {
    const ControlCase& c = GetParam();
    // The scope is made before WithDialog, so the dialog is built in that language, and it lasts
    // to the end of the test.
    LanguageScope language(c.language);
    WithDialog<MainTemplateDialog>([&](framework::CDialog& d) {
        EXPECT_EQ(AccessibleRole(d, c.id), c.role);
        EXPECT_EQ(AccessibleName(d, c.id), c.name);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowAccessibilityTest,
    ::testing::Values(
        ControlCase{kEnglish, res::IDC_NEUTRAL_TEXT, "text", "Neutral Offset"},
        ControlCase{kEnglish, res::IDC_NEUTRAL_SLIDER, "slider", "Neutral Offset"},
        ControlCase{kGerman, res::IDC_DEAD_BAND_SLIDER, "slider", "Totbereich"},
        ControlCase{kJapanese, res::IDC_TRAVEL_LEFT_SLIDER, "slider", "舵角調整: 左方向"},
        ControlCase{kEnglish, res::IDC_SPEED_TEXT, "text", "Speed Control"},
        ControlCase{kEnglish, res::IDC_REVERSE_NORMAL, "radio button", "Reverse: Normal"},
        ControlCase{kGerman, res::IDC_SMOOTHER_OFF, "radio button", "Weicher Servolauf: Aus"},
        ControlCase{kEnglish, res::IDC_SPEED_ENABLE, "check box", "Speed Control: Enable"},
        ControlCase{kEnglish, res::IDC_CHANNEL, "combo box", "Channel"},
        ControlCase{kJapanese, res::IDC_CHANNEL, "combo box", "チャンネル"},
        ControlCase{kEnglish, res::IDC_POSITION_SLIDER, "slider", "Servo Position"},
        ControlCase{kEnglish, res::IDC_ID_BYTE, "text", "ID 1"},
        ControlCase{kGerman, res::IDC_ID_WORD, "text", "Gerätenummer 2"},
        ControlCase{kEnglish, res::IDC_DISCONNECT, "push button", "Disconnect"}));

// The check box is named by its group and its own text, the two unlabelled edits are numbered
// within their group, and OK keeps its own text.
TEST(ConnectDialogAccessibility, NamesTheSwitchAndTheTwoValuesByTheirGroup) {
    WithDialog<NumbersDialog>([](framework::CDialog& d) {
        EXPECT_EQ(AccessibleName(d, res::IDC_ID_ENABLE), "ID: Enable");
        EXPECT_EQ(AccessibleRole(d, res::IDC_ID_ENABLE), "check box");
        EXPECT_EQ(AccessibleName(d, res::IDC_ID_BYTE_EDIT), "ID 1");
        EXPECT_EQ(AccessibleName(d, res::IDC_ID_WORD_EDIT), "ID 2");
        EXPECT_EQ(AccessibleName(d, framework::IDOK), "OK");
    });
}

TEST(SliderAccessibility, SaysItsValueAsItsValueBoxShowsItWithTheUnit) {
    WithDialog<MainTemplateDialog>([](framework::CDialog& d) {
        // The slider's value is read from its row's value box text, not from the slider's
        // position, so writing the box is enough to change what is said.
        d.GetDlgItem(res::IDC_NEUTRAL_TEXT)->SetWindowText("+0.25");
        // Wait(0) sits between each write and the read that checks it.
        Wait(0);
        EXPECT_EQ(AccessibleValue(d, res::IDC_NEUTRAL_SLIDER), "+0.25 degree");
        d.GetDlgItem(res::IDC_NEUTRAL_TEXT)->SetWindowText("-1.50");
        Wait(0);
        EXPECT_EQ(AccessibleValue(d, res::IDC_NEUTRAL_SLIDER), "-1.50 degree");
    });
}

// The value box is disabled and the unit text is rewritten at run time; the slider's value still
// follows both, giving "9.00 sec/45deg".
TEST(SliderAccessibility, FollowsAUnitThatTheProgramChangedAndADisabledValueBox) {
    WithDialog<MainTemplateDialog>([](framework::CDialog& d) {
        d.GetDlgItem(res::IDC_SPEED_TEXT)->EnableWindow(false);
        d.GetDlgItem(res::IDC_SPEED_UNIT)->SetWindowText("sec/45deg");
        d.GetDlgItem(res::IDC_SPEED_TEXT)->SetWindowText("9.00");
        Wait(0);
        EXPECT_EQ(AccessibleValue(d, res::IDC_SPEED_SLIDER), "9.00 sec/45deg");
    });
}

} // namespace
