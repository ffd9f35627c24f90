// Data exchange between members and controls: integers with their prompts, radio groups, check
// boxes, lists and control objects.

#include "framework/CApplication.h"
#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include "support/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using namespace window_driver;

// One integer exchange: the texts for the two edits, whether taking them should succeed, the
// members expected if so, and otherwise the prompt and the edit expected to get the focus.
struct IntegerCase {
    const char* name;
    const char* firstText;
    const char* secondText;
    bool taken;
    int first; // the members after a successful exchange
    int second;
    const char* prompt; // the prompt of a failed one
    int failingId;
};

// Prints the case name in gtest output.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegerExchangeTest : public ::testing::TestWithParam<IntegerCase> {};

// A value no case expects; it is written into second before the exchange so the test can tell
// whether the exchange wrote that member.
constexpr int kUntouched = 4242;

TEST_P(IntegerExchangeTest, TakesTheLeadingIntegerOrPromptsAndStops) {
    const IntegerCase& c = GetParam();
    RecordingUi ui;
    NumbersDialog dialog;
    ui.script = [&](CDialog&) {
        // The controls exist only while the dialog is modal, so all setup happens inside the
        // script.
        SetText(dialog, res::IDC_ID_BYTE_EDIT, c.firstText);
        SetText(dialog, res::IDC_ID_WORD_EDIT, c.secondText);
        // The check box is cleared and given the focus, so a failure can be seen moving the focus
        // to the failing edit.
        SetChecked(dialog, res::IDC_ID_ENABLE, false);
        dialog.second = kUntouched;
        dialog.GetDlgItem(res::IDC_ID_ENABLE)->SetFocus();

        // Returns false at the first field that fails.
        const bool taken = dialog.ControlsToMembers();

        EXPECT_EQ(taken, c.taken);
        // enabled is 0 in both outcomes: the check box is taken before the numbers, even when a
        // number then fails.
        EXPECT_EQ(dialog.enabled, 0) << "the check box comes before the numbers";
        if (c.taken) {
            EXPECT_EQ(dialog.first, c.first);
            EXPECT_EQ(dialog.second, c.second);
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            // ui.boxes records each message box; a failure must show exactly one, captioned with
            // the application name and with no owner window.
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.prompt);
            EXPECT_EQ(ui.boxes[0].caption, framework::ApplicationName());
            EXPECT_EQ(ui.boxes[0].flags, 48u);
            EXPECT_EQ(ui.boxes[0].window, nullptr) << "owned by the application";
            // The failing edit gets the focus with its whole text selected.
            EXPECT_EQ(FocusedControl(dialog), c.failingId);
            EXPECT_EQ(SelectedText(dialog, c.failingId), Text(dialog, c.failingId))
                << "the whole text is selected";
            // When the first edit fails the exchange stops there, so second still holds
            // kUntouched.
            if (c.failingId == res::IDC_ID_BYTE_EDIT) {
                EXPECT_EQ(dialog.second, kUntouched)
                    << "the field after the failing one is not taken";
            }
        }
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(ui.modalRuns, 1);
}

// The leading integer is taken after leading blanks or a tab and an optional sign, and the rest is
// ignored, so "12abc" gives 12 and "0x10" gives 0. Text with no digits, or beyond int, gets the
// plain prompt; a number out of range gets the range prompt: 0 to 255 for the first edit, 0 to
// 65535 for the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerExchangeTest,
    ::testing::Values(
        IntegerCase{"TrailingLetters", "12abc", "7", true, 12, 7, "", 0},
        IntegerCase{"LeadingBlankAndSign", " 7", "+65535", true, 7, 65535, "", 0},
        IntegerCase{"TabAndMinusZero", "\t-0", "0x10", true, 0, 0, "", 0},
        IntegerCase{"Empty", "", "5", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_BYTE_EDIT},
        IntegerCase{"Blank", " ", "5", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_BYTE_EDIT},
        IntegerCase{"Letters", "abc", "5", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_BYTE_EDIT},
        IntegerCase{"SignOnly", "-", "5", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_BYTE_EDIT},
        IntegerCase{"BeyondInt", "99999999999", "5", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_BYTE_EDIT},
        IntegerCase{"Above255", "256", "5", false, 0, 0,
                    "Please enter an integer between 0 and 255.", res::IDC_ID_BYTE_EDIT},
        IntegerCase{"MinusOne", "-1", "5", false, 0, 0,
                    "Please enter an integer between 0 and 255.", res::IDC_ID_BYTE_EDIT},
        IntegerCase{"Above65535", "5", "65536", false, 0, 0,
                    "Please enter an integer between 0 and 65535.", res::IDC_ID_WORD_EDIT},
        IntegerCase{"SecondMinusOne", "5", "-1", false, 0, 0,
                    "Please enter an integer between 0 and 65535.", res::IDC_ID_WORD_EDIT},
        IntegerCase{"SecondEmpty", "5", "", false, 0, 0, "Please enter an integer.",
                    res::IDC_ID_WORD_EDIT}),
    [](const ::testing::TestParamInfo<IntegerCase>& param) {
        // The case name becomes the test name's suffix, so each must be unique and usable as a
        // gtest name.
        return std::string(param.param.name);
    });

// A language, a text for the first edit, and the prompt expected for it.
struct PromptCase {
    platform::LANGID language;
    const char* firstText;
    const char* prompt;
};

// The framework's prompts speak the interface's language, with the numbers put in.
TEST(DataExchangeTest, PromptsSpeakTheInterfacesLanguage) {
    // Each case opens its own dialog in its own language; kFrench expects the English text.
    for (const auto& c : {
             PromptCase{kGerman, "", "Geben Sie eine ganze Zahl ein."},
             PromptCase{kGerman, "256", "Geben Sie eine ganze Zahl zwischen 0 und 255 ein."},
             PromptCase{kJapanese, "abc", "整数を入力してください。"},
             PromptCase{kJapanese, "-1", "0 から 255 までの整数を入力してください。"},
             PromptCase{kFrench, "-1", "Please enter an integer between 0 and 255."},
         }) {
        // Marks failures with the expected prompt, since loop cases have no test names of their
        // own.
        SCOPED_TRACE(c.prompt);
        LanguageScope language(c.language);
        RecordingUi ui;
        NumbersDialog dialog;
        ui.script = [&](CDialog&) {
            // Only the first edit is set, so the prompt is for the first edit: "256" and "-1" get
            // its 0 to 255 range put into the text.
            SetText(dialog, res::IDC_ID_BYTE_EDIT, c.firstText);
            EXPECT_FALSE(dialog.ControlsToMembers());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, c.prompt);
            dialog.EndDialog(framework::IDCANCEL);
        };
        dialog.DoModal();
    }
}

// Members set before DoModal reach the controls when the dialog opens: 255 and 65535 as decimal
// text, and enabled 0 as an unchecked box.
TEST(DataExchangeTest, MembersGoToTheControlsAsDecimalTextAndCheckState) {
    RecordingUi ui;
    NumbersDialog dialog;
    dialog.enabled = 0;
    dialog.first = 255;
    dialog.second = 65535;
    ui.script = [&](CDialog&) {
        EXPECT_EQ(Text(dialog, res::IDC_ID_BYTE_EDIT), "255");
        EXPECT_EQ(Text(dialog, res::IDC_ID_WORD_EDIT), "65535");
        EXPECT_FALSE(IsChecked(dialog, res::IDC_ID_ENABLE));
        dialog.enabled = 1;
        dialog.first = -7; // range checks run only when values are taken
        // MembersToControls writes -7 as it stands and succeeds without showing a message box.
        EXPECT_TRUE(dialog.MembersToControls());
        EXPECT_TRUE(IsChecked(dialog, res::IDC_ID_ENABLE));
        EXPECT_EQ(Text(dialog, res::IDC_ID_BYTE_EDIT), "-7");
        EXPECT_TRUE(ui.boxes.empty());
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// An index for the reverse group and the check state each of its two buttons should then have.
struct RadioCase {
    int reverse;
    bool normalChecked;
    bool reverseChecked;
};

void PrintTo(const RadioCase& c, std::ostream* os) {
    *os << "index " << c.reverse;
}

class RadioExchangeTest : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioExchangeTest, TheIndexOfTheCheckedButtonOfItsGroupOnly) {
    const RadioCase& c = GetParam();
    RecordingUi ui;
    MainTemplateDialog dialog;
    // servoType is set to 1 before the dialog opens, so the type group starts on its second
    // button; it must survive the reverse group's exchange.
    dialog.servoType = 1;
    ui.script = [&](CDialog&) {
        dialog.reverse = c.reverse;
        ASSERT_TRUE(dialog.MembersToControls());
        EXPECT_EQ(IsChecked(dialog, res::IDC_REVERSE_NORMAL), c.normalChecked);
        EXPECT_EQ(IsChecked(dialog, res::IDC_REVERSE_REVERSE), c.reverseChecked);
        EXPECT_TRUE(IsChecked(dialog, res::IDC_TYPE_RETRACTABLE)) << "the next group keeps its own";

        // 99 must be replaced by the exchange back, showing reverse is read from the buttons; -1
        // comes back as -1 when no button is checked.
        dialog.reverse = 99;
        ASSERT_TRUE(dialog.ControlsToMembers());
        EXPECT_EQ(dialog.reverse, c.reverse);
        EXPECT_EQ(dialog.servoType, 1);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// Index 0 checks the first button, 1 the second, and -1 leaves both unchecked.
INSTANTIATE_TEST_SUITE_P(Indexes, RadioExchangeTest,
                         ::testing::Values(RadioCase{0, true, false}, RadioCase{1, false, true},
                                           RadioCase{-1, false, false}));

// Clicking sets reverse and smoother to 1, while servoType, whose group is not clicked, reads 0.
TEST(DataExchangeTest, AClickChecksOneButtonOfItsGroupAndLeavesTheOtherGroups) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog&) {
        Click(dialog, res::IDC_REVERSE_REVERSE);
        Click(dialog, res::IDC_SMOOTHER_OFF);
        ASSERT_TRUE(dialog.ControlsToMembers());
        EXPECT_EQ(dialog.reverse, 1);
        EXPECT_EQ(dialog.servoType, 0);
        EXPECT_EQ(dialog.smoother, 1);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// channel 17 selects the eighteenth item, "DG2", after the sixteen numbers and DG1; choosing index
// 4 ("5") reads back as 4, and -1 clears the selection.
TEST(DataExchangeTest, TheChannelListHasItsItemsAndExchangesItsIndex) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    dialog.channel = 17;
    ui.script = [&](CDialog&) {
        EXPECT_EQ(ListItems(dialog, res::IDC_CHANNEL),
                  (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                            "12", "13", "14", "15", "16", "DG1", "DG2"}));
        EXPECT_EQ(Text(dialog, res::IDC_CHANNEL), "DG2");
        SelectListItem(dialog, res::IDC_CHANNEL, 4);
        ASSERT_TRUE(dialog.ControlsToMembers());
        EXPECT_EQ(dialog.channel, 4);
        dialog.channel = -1;
        ASSERT_TRUE(dialog.MembersToControls());
        EXPECT_EQ(SelectedIndex(dialog, res::IDC_CHANNEL), -1);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// Control members are attached only while the dialog is open, and GetDlgItem then returns the
// member object itself; after DoModal both the attachment and the lookup are gone.
TEST(DataExchangeTest, ControlObjectsAreAttachedWhileTheWindowExists) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    EXPECT_FALSE(dialog.positionSlider.IsAttached());
    ui.script = [&](CDialog&) {
        EXPECT_TRUE(dialog.positionSlider.IsAttached());
        EXPECT_EQ(dialog.GetDlgItem(res::IDC_POSITION_SLIDER), &dialog.positionSlider);
        EXPECT_EQ(dialog.positionSlider.GetDlgCtrlID(), res::IDC_POSITION_SLIDER);
        EXPECT_EQ(dialog.GetDlgItem(res::IDC_CONNECT), &dialog.connectButton);
        EXPECT_EQ(dialog.connectButton.GetWindowText(), "Connect");
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_FALSE(dialog.positionSlider.IsAttached());
    EXPECT_EQ(dialog.GetDlgItem(res::IDC_POSITION_SLIDER), nullptr);
}

// With no window, both directions of the exchange return false.
TEST(DataExchangeTest, AnExchangeWithoutTheWindowFails) {
    MainTemplateDialog dialog;
    EXPECT_FALSE(dialog.ControlsToMembers());
    EXPECT_FALSE(dialog.MembersToControls());
}

} // namespace
