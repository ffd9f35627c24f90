// The keyboard of a dialog: every key press goes to FilterMessage first; Enter, Escape, Alt+F4 and
// the close box give the dialog's commands.

#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include "support/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using Strings = std::vector<std::string>;
using namespace window_driver;

// The main template has no OK button, yet Return on the focused slider still ends through
// CloseWithOk with IDOK.
TEST(DialogKeyboardTest, EnterOnASliderOfAWindowWithoutOkButtonClosesWithOk) {
    Recording<MainTemplateDialog> dialog;
    const int result = RunAsUser(dialog, [&] {
        dialog.GetDlgItem(res::IDC_SPEED_SLIDER)->SetFocus();
        PressKey(dialog, res::IDC_SPEED_SLIDER, kReturn);
    });
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    EXPECT_EQ(result, framework::IDOK);
}

// Return in the word edit acts as the default button: the dialog closes with IDOK and the edit's
// "300" is read into second on the way out.
TEST(DialogKeyboardTest, EnterInAnEditGivesTheDefaultButtonsCommand) {
    Recording<NumbersDialog> dialog;
    dialog.first = 12;
    const int result = RunAsUser(dialog, [&] {
        dialog.GetDlgItem(res::IDC_ID_WORD_EDIT)->SetFocus();
        SetText(dialog, res::IDC_ID_WORD_EDIT, "300");
        PressKey(dialog, res::IDC_ID_WORD_EDIT, kReturn);
    });
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    EXPECT_EQ(result, framework::IDOK);
    EXPECT_EQ(dialog.second, 300);
}

// An empty byte edit fails its integer check on OK: CloseWithOk is logged, but the dialog stays
// open and shown, one box tells the user why, and focus goes back to that edit.
TEST(DialogKeyboardTest, AFailedValidationKeepsTheDialogOpen) {
    Recording<NumbersDialog> dialog;
    RecordingUi ui;
    ui.script = [&](CDialog&) {
        SetText(dialog, res::IDC_ID_BYTE_EDIT, "");
        Click(dialog, framework::IDOK);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_TRUE(IsShown(dialog));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer.");
        EXPECT_EQ(FocusedControl(dialog), res::IDC_ID_BYTE_EDIT);
        dialog.EndDialog(framework::IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
    // The later EndDialog from the script adds no entry, so the log holds only the failed OK.
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
}

// One way a user cancels: name labels the test, act performs it on the running dialog, and events
// is the log it must leave.
struct CancelCase {
    const char* name;
    std::function<void(CDialog&)> act;
    Strings events;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class CancelRouteTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelRouteTest, EndsThroughCloseWithCancel) {
    const CancelCase& c = GetParam();
    // Every route runs on both templates; both dialogs are built on each pass, and the reference
    // and the log are taken from the one picked.
    for (bool mainTemplate : {true, false}) {
        SCOPED_TRACE(mainTemplate ? "main template" : "connect template");
        Recording<MainTemplateDialog> mainDialog;
        Recording<NumbersDialog> numbersDialog;
        CDialog& dialog = mainTemplate ? static_cast<CDialog&>(mainDialog) : numbersDialog;
        const int result = RunAsUser(dialog, [&] { c.act(dialog); });
        EXPECT_EQ(mainTemplate ? mainDialog.events : numbersDialog.events, c.events);
        EXPECT_EQ(result, framework::IDCANCEL);
    }
}

// Escape goes straight to CloseWithCancel; Alt+F4 and the close box first log the same system
// command and then cancel.
INSTANTIATE_TEST_SUITE_P(
    Routes, CancelRouteTest,
    ::testing::Values(
        CancelCase{"Escape", [](CDialog& d) { PressKeyOnFocus(d, kEscape); }, {"CloseWithCancel"}},
        CancelCase{"AltF4",
                   [](CDialog& d) { PressKeyOnFocus(d, kF4, kAlt); },
                   {"SystemCommand 61536", "CloseWithCancel"}},
        CancelCase{"CloseBox",
                   [](CDialog& d) { ClickCloseBox(d); },
                   {"SystemCommand 61536", "CloseWithCancel"}}),
    [](const ::testing::TestParamInfo<CancelCase>& param) {
        // The case's name becomes the instance's test name, such as
        // Routes/CancelRouteTest.EndsThroughCloseWithCancel/AltF4.
        return std::string(param.param.name);
    });

// Consumes every letter, as an accelerator would.
class ConsumingDialog : public NumbersDialog {
public:
    // Returning true consumes the key: letters A to Z never reach the control, every other key
    // passes on.
    bool FilterMessage(const framework::KeyMessage& message) override {
        return message.virtualKey >= 'A' && message.virtualKey <= 'Z';
    }
};

TEST(DialogKeyboardTest, AConsumedKeyNeverReachesTheControl) {
    ConsumingDialog dialog;
    RunAsUser(dialog, [&] {
        dialog.GetDlgItem(res::IDC_ID_BYTE_EDIT)->SetFocus();
        SetText(dialog, res::IDC_ID_BYTE_EDIT, "");
        for (char key : {'A', '1', 'B', '2'}) {
            PressKey(dialog, res::IDC_ID_BYTE_EDIT, Letter(key));
        }
        // Of A, 1, B and 2 only the digits arrive, so the cleared edit ends up holding "12".
        EXPECT_EQ(Text(dialog, res::IDC_ID_BYTE_EDIT), "12");
        dialog.EndDialog(framework::IDCANCEL);
    });
}

// Focus starts on IDC_ID_ENABLE, the first tab stop, and Tab then visits the byte edit, the word
// edit and OK before wrapping back to the start.
TEST(DialogKeyboardTest, TabFollowsTheTemplatesTabStopsFromTheFirst) {
    NumbersDialog dialog;
    RunAsUser(dialog, [&] {
        EXPECT_EQ(FocusedControl(dialog), res::IDC_ID_ENABLE);
        for (int next :
             {res::IDC_ID_BYTE_EDIT, res::IDC_ID_WORD_EDIT, framework::IDOK, res::IDC_ID_ENABLE}) {
            PressKeyOnFocus(dialog, kTab);
            EXPECT_EQ(FocusedControl(dialog), next) << next;
        }
        dialog.EndDialog(framework::IDCANCEL);
    });
}

} // namespace
