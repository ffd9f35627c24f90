// The keyboard of a dialog: every key press goes to FilterMessage first; Enter, Escape, Alt+F4 and
// the close box give the dialog's commands.

#include "QtControls.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::CDialog;
using Strings = std::vector<std::string>;

// Runs the dialog with the test as its user and returns the result it ended with.
template <typename Dialog, typename Test> int RunAsUser(Dialog& dialog, Test test) {
    // The RecordingUi exists only for this call, so the script is set and the dialog is run within
    // its lifetime; test is captured by reference and runs as the script.
    RecordingUi ui;
    ui.script = [&](CDialog&) { test(); };
    return dialog.DoModal();
}

// The main template has no OK button, yet Enter on a focused slider still ends the dialog through
// CloseWithOk with IDOK.
TEST(DialogKeyboardTest, EnterOnASliderOfAWindowWithoutOkButtonClosesWithOk) {
    Recording<MainTemplateDialog> dialog;
    const int result = RunAsUser(dialog, [&] {
        QWidget* slider = Widget(dialog, res::IDC_SPEED_SLIDER);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    EXPECT_EQ(result, platform::IDOK);
}

// Enter from the keypad on a focused push button clicks that button, not the default one. Commands
// holds the button's id, no close event is recorded, and the dialog stays open until the test
// cancels it.
TEST(DialogKeyboardTest, EnterOnAFocusedPushButtonGivesItsCommand) {
    Recording<MainTemplateDialog> dialog;
    const int result = RunAsUser(dialog, [&] {
        QWidget* button = Widget(dialog, res::IDC_DISCONNECT);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(dialog.IsEnded());
        dialog.EndDialog(platform::IDCANCEL);
    });
    EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::IDC_DISCONNECT});
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(result, platform::IDCANCEL);
}

// Enter in an edit gives the default button's command, OK here. The word edit's text "300" is read
// back into second when the dialog closes with OK.
TEST(DialogKeyboardTest, EnterInAnEditGivesTheDefaultButtonsCommand) {
    Recording<NumbersDialog> dialog;
    dialog.first = 12;
    const int result = RunAsUser(dialog, [&] {
        auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_ID_WORD_EDIT));
        edit->setFocus();
        edit->setText("300");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(dialog.second, 300);
}

// With the byte edit empty, clicking OK records CloseWithOk, but validation fails. The dialog
// stays visible and not ended, one box asks for an integer, and the focus returns to that edit.
// The later direct EndDialog adds no event, so events holds only CloseWithOk.
TEST(DialogKeyboardTest, AFailedValidationKeepsTheDialogOpen) {
    Recording<NumbersDialog> dialog;
    RecordingUi ui;
    ui.script = [&](CDialog&) {
        auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_ID_BYTE_EDIT));
        edit->setText("");
        static_cast<QAbstractButton*>(Widget(dialog, platform::IDOK))->click();
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_TRUE(dialog.GetSafeHwnd()->isVisible());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please enter an integer.");
        EXPECT_EQ(QApplication::focusWidget(), edit);
        dialog.EndDialog(platform::IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
}

// One way of cancelling. It holds a name used both for output and as the test name, the action
// done on the running dialog, and the events it must record.
struct CancelCase {
    const char* name;
    std::function<void(CDialog&)> act;
    Strings events;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class CancelRouteTest : public ::testing::TestWithParam<CancelCase> {};

// Each route runs on both templates. Both dialogs are built each time, and the chosen one is used
// through CDialog& so that the same action drives either. SCOPED_TRACE tells which template
// failed.
TEST_P(CancelRouteTest, EndsThroughCloseWithCancel) {
    const CancelCase& c = GetParam();
    for (bool mainTemplate : {true, false}) {
        SCOPED_TRACE(mainTemplate ? "main template" : "connect template");
        Recording<MainTemplateDialog> mainDialog;
        Recording<NumbersDialog> numbersDialog;
        CDialog& dialog = mainTemplate ? static_cast<CDialog&>(mainDialog) : numbersDialog;
        const int result = RunAsUser(dialog, [&] { c.act(dialog); });
        EXPECT_EQ(mainTemplate ? mainDialog.events : numbersDialog.events, c.events);
        EXPECT_EQ(result, platform::IDCANCEL);
    }
}

// Keys go to the focused widget, or to the dialog window itself when nothing in it has the focus.
QWidget* FocusedControl(CDialog& dialog) {
    QWidget* focus = dialog.GetSafeHwnd()->focusWidget();
    return focus != nullptr ? focus : dialog.GetSafeHwnd();
}

// Escape and reject give only CloseWithCancel. Alt+F4 and the close box first report a system
// command with the code shown, then cancel.
INSTANTIATE_TEST_SUITE_P(
    Routes, CancelRouteTest,
    ::testing::Values(
        CancelCase{"Escape",
                   [](CDialog& d) { QTest::keyClick(FocusedControl(d), Qt::Key_Escape); },
                   {"CloseWithCancel"}},
        CancelCase{
            "AltF4",
            [](CDialog& d) { QTest::keyClick(FocusedControl(d), Qt::Key_F4, Qt::AltModifier); },
            {"SystemCommand 61536", "CloseWithCancel"}},
        CancelCase{"CloseBox",
                   [](CDialog& d) { d.GetSafeHwnd()->close(); },
                   {"SystemCommand 61536", "CloseWithCancel"}},
        CancelCase{"Reject",
                   [](CDialog& d) { QMetaObject::invokeMethod(d.GetSafeHwnd(), "reject"); },
                   {"CloseWithCancel"}}),
    [](const ::testing::TestParamInfo<CancelCase>& param) {
        // The case name becomes the gtest name, so each name must consist of letters, digits and
        // underscores only, as these do.
        return std::string(param.param.name);
    });

// dialog.offered holds one entry for each key press that FilterMessage saw, with its virtual key,
// modifier flags and target control.
TEST(DialogKeyboardTest, EveryKeyPressIsOfferedOnceBeforeTheControlSeesIt) {
    MainTemplateDialog dialog;
    QString textWhenOffered = "not offered";
    RunAsUser(dialog, [&] {
        auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_NEUTRAL_TEXT));
        // The neutral text is made writable so that a key passed on shows up as text. The offer
        // carries the virtual key 'X', while the edit gets a lowercase "x" because no Shift was
        // held.
        edit->setReadOnly(false);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_X);
        ASSERT_EQ(dialog.offered.size(), 1u);
        EXPECT_EQ(dialog.offered[0].virtualKey, static_cast<unsigned>('X'));
        // The control flag is false because no Ctrl modifier was held; the target is the dialog's
        // item object for the focused edit.
        EXPECT_FALSE(dialog.offered[0].control);
        EXPECT_EQ(dialog.offered[0].target, dialog.GetDlgItem(res::IDC_NEUTRAL_TEXT));
        EXPECT_EQ(edit->text(), "x");

        // A key that the focused control ignores travels up to its parents: still one offer.
        QWidget* slider = Widget(dialog, res::IDC_BOOST_SLIDER);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Q);
        ASSERT_EQ(dialog.offered.size(), 2u);
        EXPECT_EQ(dialog.offered[1].virtualKey, static_cast<unsigned>('Q'));

        // Two presses in a row without a release between them are two offers: QTest presses
        // Shift, then Q.
        QTest::keyPress(slider, Qt::Key_Q, Qt::ShiftModifier);
        QTest::keyRelease(slider, Qt::Key_Q, Qt::ShiftModifier);
        // The key release adds no offer, so the two presses give exactly the entries at indices 2
        // and 3.
        ASSERT_EQ(dialog.offered.size(), 4u);
        EXPECT_EQ(dialog.offered[2].virtualKey, 0x10u);
        EXPECT_EQ(dialog.offered[3].virtualKey, static_cast<unsigned>('Q'));
        EXPECT_TRUE(dialog.offered[3].shift);
        dialog.EndDialog(platform::IDCANCEL);
    });
}

// Consumes every letter, as an accelerator would.
class ConsumingDialog : public NumbersDialog {
public:
    // Returning true consumes the message. Letter keys 'A' to 'Z' never reach the edit, and other
    // keys pass on, so typing "a1b2" leaves "12".
    bool FilterMessage(const platform::KeyMessage& message) override {
        return message.virtualKey >= 'A' && message.virtualKey <= 'Z';
    }
};

TEST(DialogKeyboardTest, AConsumedKeyNeverReachesTheControl) {
    ConsumingDialog dialog;
    RunAsUser(dialog, [&] {
        auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_ID_BYTE_EDIT));
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, "a1b2");
        EXPECT_EQ(edit->text(), "12");
        dialog.EndDialog(platform::IDCANCEL);
    });
}

// The focus starts on the first tab stop, the enable control. Four Tabs visit the byte edit, the
// word edit and OK, then wrap back to the enable control.
TEST(DialogKeyboardTest, TabFollowsTheTemplatesTabStopsFromTheFirst) {
    NumbersDialog dialog;
    RunAsUser(dialog, [&] {
        EXPECT_EQ(QApplication::focusWidget(), Widget(dialog, res::IDC_ID_ENABLE));
        for (int next :
             {res::IDC_ID_BYTE_EDIT, res::IDC_ID_WORD_EDIT, platform::IDOK, res::IDC_ID_ENABLE}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Widget(dialog, next)) << next;
        }
        dialog.EndDialog(platform::IDCANCEL);
    });
}

} // namespace
