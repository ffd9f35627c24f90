// The accelerators give their commands in every language, win over the focused control, and give
// nothing while their menu item is greyed.

#include "support/LanguageScope.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include "framework/CEdit.h"
#include "support/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using namespace window_driver;

// One row of the key table: the letter pressed with Ctrl and the command ID the dialog is expected
// to record for it.
struct AcceleratorCase {
    char key;
    unsigned command;
};

// Lets gtest print a case as "Ctrl+C" in test output instead of its raw bytes.
void PrintTo(const AcceleratorCase& c, std::ostream* os) {
    *os << "Ctrl+" << char(c.key);
}

// Each instance gets one key row and one language, so the table below runs 6 × 3 = 18 cases.
class AcceleratorTest
    : public ::testing::TestWithParam<std::tuple<AcceleratorCase, platform::LANGID>> {};

TEST_P(AcceleratorTest, CtrlAndTheKeyGiveTheCommandInEveryLanguage) {
    const auto& [c, languageId] = GetParam();
    // Switches the interface language for the rest of this test, before the dialog is built.
    LanguageScope language(languageId);
    RecordingUi ui;
    MainTemplateDialog dialog;
    // The script runs while the dialog is modal, since the controls exist only then; it must end
    // the dialog itself or DoModal would not return.
    ui.script = [&](CDialog& d) {
        // The focus goes to the slider, a control that could take the key itself, so the expected
        // command shows the accelerator wins over it.
        dialog.GetDlgItem(res::IDC_POSITION_SLIDER)->SetFocus();
        PressKey(dialog, res::IDC_POSITION_SLIDER, Letter(c.key), kCtrl);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{c.command});

        // With the item greyed, the same key must add nothing: the count stays at the one command
        // from the first press.
        d.EnableMenuItem(c.command, framework::MF_GRAYED);
        PressKey(dialog, res::IDC_POSITION_SLIDER, Letter(c.key), kCtrl);
        EXPECT_EQ(dialog.commands.size(), 1u) << "a greyed item's accelerator gives nothing";
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// Combine pairs every key row with every language.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorTest,
    ::testing::Combine(::testing::Values(AcceleratorCase{'C', res::ID_CONNECTION_CONNECT},
                                         AcceleratorCase{'D', res::ID_CONNECTION_DISCONNECT},
                                         AcceleratorCase{'R', res::ID_CONNECTION_RECALL},
                                         AcceleratorCase{'W', res::ID_CONNECTION_WRITE},
                                         AcceleratorCase{'O', res::ID_FILE_OPEN},
                                         AcceleratorCase{'S', res::ID_FILE_SAVE}),
                       ::testing::Values(kEnglish, kGerman, kJapanese)));

// A read-only ID box with its text selected and the focus: its own Ctrl+C would copy the text.
void FocusIdBox(MainTemplateDialog& dialog) {
    // Text goes in before the selection so that the selection covers "123"; the clipboard is then
    // set to "before", so any copy by the edit would show up as a changed clipboard.
    SetText(dialog, res::IDC_ID_BYTE, "123");
    // The cast gives the edit interface needed for SetSel; dynamic_cast to a reference throws if
    // the control object is not a CEdit.
    auto& edit = dynamic_cast<framework::CEdit&>(*dialog.GetDlgItem(res::IDC_ID_BYTE));
    edit.SetFocus();
    edit.SetSel(0, -1);
    SetClipboardText("before");
}

// Ctrl+C is both the Connect accelerator and the edit's copy key; Connect is recorded, and the
// unchanged clipboard shows the edit never got the key.
TEST(AcceleratorRuleTest, CtrlCGivesConnectEvenWhenAnEditHasTheFocus) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        FocusIdBox(dialog);
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'), kCtrl);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_CONNECT});
        EXPECT_EQ(ClipboardText(), "before") << "the edit box did not copy";
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// With Connect greyed, no command is given, yet the clipboard still reads "before": the key is
// held back from the edit rather than passed on to it.
TEST(AcceleratorRuleTest, AGreyedAcceleratorStillKeepsItsKeyFromTheControl) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        d.EnableMenuItem(res::ID_CONNECTION_CONNECT, framework::MF_GRAYED);
        FocusIdBox(dialog);
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'), kCtrl);
        EXPECT_TRUE(dialog.commands.empty());
        EXPECT_EQ(ClipboardText(), "before");
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// Adding Shift or Alt to Ctrl, or pressing the letter alone, must not match the Ctrl+C entry; the
// plain Ctrl press at the end then records Connect, so the earlier presses did not stop the table
// from answering.
TEST(AcceleratorRuleTest, OtherModifiersAreOtherKeys) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        FocusIdBox(dialog);
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'), kCtrl | kShift);
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'), kCtrl | kAlt);
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'));
        EXPECT_TRUE(dialog.commands.empty());
        PressKey(dialog, res::IDC_ID_BYTE, Letter('C'), kCtrl);
        EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_CONNECT});
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// An ID with no table yields null, while the application's own accelerator table loads.
TEST(AcceleratorRuleTest, ATableThatDoesNotExistTranslatesNothing) {
    EXPECT_EQ(framework::LoadAccelerators(4711), nullptr);
    EXPECT_NE(framework::LoadAccelerators(res::IDR_ACCELERATOR), nullptr);
}

} // namespace
