// The keyboard of a dialog on Qt: the keypad's Enter, QDialog's own way to cancel, and how a key
// event that travels from a control to its parents is offered once.

#include "QtControls.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using Strings = std::vector<std::string>;

TEST(DialogKeyboardTest, EnterOnAFocusedPushButtonGivesItsCommand) {
    Recording<MainTemplateDialog> dialog;
    const int result = RunAsUser(dialog, [&] {
        QWidget* button = Widget(dialog, res::IDC_DISCONNECT);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(dialog.IsEnded());
        dialog.EndDialog(framework::IDCANCEL);
    });
    EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::IDC_DISCONNECT});
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(result, framework::IDCANCEL);
}

// QDialog cancels through reject() too; that is the Cancel command.
TEST(DialogKeyboardTest, RejectEndsThroughCloseWithCancel) {
    for (bool mainTemplate : {true, false}) {
        SCOPED_TRACE(mainTemplate ? "main template" : "connect template");
        Recording<MainTemplateDialog> mainDialog;
        Recording<NumbersDialog> numbersDialog;
        CDialog& dialog = mainTemplate ? static_cast<CDialog&>(mainDialog) : numbersDialog;
        const int result =
            RunAsUser(dialog, [&] { QMetaObject::invokeMethod(dialog.GetSafeHwnd(), "reject"); });
        EXPECT_EQ(mainTemplate ? mainDialog.events : numbersDialog.events,
                  Strings{"CloseWithCancel"});
        EXPECT_EQ(result, framework::IDCANCEL);
    }
}

TEST(DialogKeyboardTest, EveryKeyPressIsOfferedOnceBeforeTheControlSeesIt) {
    MainTemplateDialog dialog;
    QString textWhenOffered = "not offered";
    RunAsUser(dialog, [&] {
        auto* edit = static_cast<QLineEdit*>(Widget(dialog, res::IDC_NEUTRAL_TEXT));
        edit->setReadOnly(false);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_X);
        ASSERT_EQ(dialog.offered.size(), 1u);
        EXPECT_EQ(dialog.offered[0].virtualKey, static_cast<unsigned>('X'));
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
        ASSERT_EQ(dialog.offered.size(), 4u);
        EXPECT_EQ(dialog.offered[2].virtualKey, 0x10u);
        EXPECT_EQ(dialog.offered[3].virtualKey, static_cast<unsigned>('Q'));
        EXPECT_TRUE(dialog.offered[3].shift);
        dialog.EndDialog(framework::IDCANCEL);
    });
}

} // namespace
