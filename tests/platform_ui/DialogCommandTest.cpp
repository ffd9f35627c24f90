// How a dialog runs: its commands and message map, its end, its menu and its system menu, in a
// real modal loop and under a test's handler.

#include "QtControls.h"
#include "platform/CMenu.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::CDialog;
using Strings = std::vector<std::string>;

// Only the user's actions on enabled controls are recorded. That gives the connect click, two
// radio clicks (the second on a radio that is already checked) and no entry from the disabled
// button. The list gives one selection change for the Down key and none for setCurrentIndex.
TEST(DialogCommandTest, ControlsGiveTheirCommandsAndSelectionChanges) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog&) {
        // Looks up a dialog control by id and treats it as a button; the cast assumes each id used
        // here names a button.
        auto button = [&](int id) { return static_cast<QAbstractButton*>(Widget(dialog, id)); };
        button(res::IDC_CONNECT)->click();
        button(res::IDC_REVERSE_NORMAL)->click();
        ASSERT_TRUE(button(res::IDC_REVERSE_NORMAL)->isChecked());
        button(res::IDC_REVERSE_NORMAL)->click(); // already checked: still a click
        button(res::IDC_CONNECT)->setEnabled(false);
        button(res::IDC_CONNECT)->click(); // a disabled button gives nothing
        auto* list = static_cast<QComboBox*>(Widget(dialog, res::IDC_CHANNEL));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down); // the user picks the next channel
        list->setCurrentIndex(9);            // the program's own choice is no notification
        dialog.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
    // The radio's two clicks both appear as kRadioClicked, although the second one leaves its
    // checked state unchanged.
    EXPECT_EQ(dialog.commands,
              (std::vector<unsigned>{res::IDC_CONNECT, MainTemplateDialog::kRadioClicked,
                                     MainTemplateDialog::kRadioClicked}));
    // The single recorded change is 1, the value noted for the user's Down key; the later
    // setCurrentIndex(9) adds none.
    EXPECT_EQ(dialog.selectionChanges, std::vector<int>{1});
}

// Runs once with IDOK and once with IDCANCEL. With no handlers of its own, the dialog ends with
// the command as its DoModal result, and the recording names the close route taken.
TEST(DialogCommandTest, OkAndCancelWithoutHandlersCloseTheDialog) {
    for (unsigned command :
         {static_cast<unsigned>(platform::IDOK), static_cast<unsigned>(platform::IDCANCEL)}) {
        RecordingUi ui;
        Recording<MainTemplateDialog> dialog;
        ui.script = [&](CDialog& d) { d.SendCommand(command); };
        EXPECT_EQ(dialog.DoModal(), static_cast<int>(command));
        EXPECT_EQ(dialog.events,
                  Strings{command == platform::IDOK ? "CloseWithOk" : "CloseWithCancel"});
    }
}

// Ends itself inside InitWindow, after the base class has set up the window but before any modal
// loop could start.
class EndingWhileOpening : public MainTemplateDialog {
public:
    bool InitWindow() override {
        MainTemplateDialog::InitWindow();
        EndDialog(platform::IDCANCEL);
        return true;
    }
};

// DoModal still returns the code passed to EndDialog, but modalRuns stays 0, so the modal loop is
// never entered.
TEST(DialogCommandTest, ADialogEndedWhileItOpensIsNeverRun) {
    RecordingUi ui;
    EndingWhileOpening dialog;
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(ui.modalRuns, 0);
}

// A template id that names no template makes DoModal return -1 without running a loop.
TEST(DialogCommandTest, AnUnknownTemplateIsNoDialog) {
    RecordingUi ui;
    CDialog dialog(4711);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(ui.modalRuns, 0);
}

// There is no RecordingUi here, so DoModal runs a real exec(). The zero-delay timer fires only
// once that event loop is running. Enter on the focused widget ends through CloseWithOk, and after
// the end GetSafeHwnd is nullptr.
TEST(DialogCommandTest, EndDialogEndsARealModalLoop) {
    Recording<NumbersDialog> dialog;
    dialog.first = 5;
    dialog.second = 6;
    QTimer::singleShot(0, [&] {
        // Inside exec(): the user presses Enter.
        QTest::keyClick(dialog.GetSafeHwnd()->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window goes when the dialog ends";
}

// Closing the window from inside a real loop first reports a system command with the code shown,
// then goes the cancel route, and DoModal returns IDCANCEL.
TEST(DialogCommandTest, TheCloseBoxEndsARealModalLoopThroughCancel) {
    Recording<NumbersDialog> dialog;
    QTimer::singleShot(0, [&] { dialog.GetSafeHwnd()->close(); });
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(dialog.events, (Strings{"SystemCommand 61536", "CloseWithCancel"}));
}

// The same dialog object runs twice. At the start of the second run it is no longer ended and its
// edit is attached again, and modalRuns counts both runs.
TEST(DialogCommandTest, ADialogRunsAgainAfterItEnded) {
    RecordingUi ui;
    NumbersDialog dialog;
    ui.script = [&](CDialog& d) { d.SendCommand(platform::IDOK); };
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    ui.script = [&](CDialog& d) {
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(dialog.firstEdit.IsAttached());
        d.SendCommand(platform::IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(ui.modalRuns, 2);
}

// Checks that the main template's menu bar has its three top-level titles in order, the window
// title, a minimise button but no maximise button, and equal minimum and maximum sizes.
TEST(DialogCommandTest, TheMainTemplateHasItsMenuAndTitle) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        auto* menuBar = d.GetSafeHwnd()->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        QStringList titles;
        for (QAction* popup : menuBar->actions()) {
            titles << popup->text();
        }
        EXPECT_EQ(titles, QStringList({"&File", "&Connection", "&Help"}));
        EXPECT_EQ(d.GetWindowText(), "Orvane Tarnwick");
        EXPECT_FALSE(d.GetSafeHwnd()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(d.GetSafeHwnd()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(d.GetSafeHwnd()->minimumSize(), d.GetSafeHwnd()->maximumSize()) << "fixed size";
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
}

TEST(DialogCommandTest, MenuItemsGiveCommandsUnlessGreyed) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        // The Write action is found by its full text, which carries the shortcut after a tab.
        QAction* write = nullptr;
        for (QAction* action : d.GetSafeHwnd()->findChildren<QAction*>()) {
            if (action->text() == "&Write\tCtrl+W") {
                write = action;
            }
        }
        ASSERT_NE(write, nullptr);
        EXPECT_TRUE(d.IsMenuItemEnabled(res::ID_CONNECTION_WRITE));
        // While enabled, triggering the action records the Write command once.
        write->trigger();
        // EnableMenuItem returns the item's previous state: MF_ENABLED when greying it here,
        // MF_GRAYED when enabling it again below. For an id with no item it returns -1, and
        // IsMenuItemEnabled gives false.
        EXPECT_EQ(d.EnableMenuItem(res::ID_CONNECTION_WRITE, platform::MF_GRAYED),
                  static_cast<int>(platform::MF_ENABLED));
        EXPECT_FALSE(d.IsMenuItemEnabled(res::ID_CONNECTION_WRITE));
        EXPECT_FALSE(write->isEnabled());
        // Greying also disables the QAction, so this trigger adds nothing; commands ends with just
        // the one Write.
        write->trigger();
        EXPECT_EQ(d.EnableMenuItem(res::ID_CONNECTION_WRITE, platform::MF_ENABLED),
                  static_cast<int>(platform::MF_GRAYED));
        EXPECT_EQ(d.EnableMenuItem(4711, platform::MF_GRAYED), -1);
        EXPECT_FALSE(d.IsMenuItemEnabled(4711));
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_WRITE});
}

// GetSystemMenu(false) gives nullptr. A CMenu wrapped around a plain QMenu and the dialog still
// appends a separator and a string item, and triggering the item reaches the dialog as
// "SystemCommand 16", the id it was appended with.
TEST(DialogCommandTest, ThereIsNoSystemMenuButAMenuOfSystemCommandsWorks) {
    RecordingUi ui;
    Recording<MainTemplateDialog> dialog;
    ui.script = [&](CDialog& d) {
        EXPECT_EQ(d.GetSystemMenu(false), nullptr);
        QMenu menu;
        platform::CMenu systemCommands(&menu, d);
        EXPECT_TRUE(systemCommands.AppendMenu(platform::MF_SEPARATOR));
        EXPECT_TRUE(systemCommands.AppendMenu(platform::MF_STRING, 16, "About"));
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_TRUE(menu.actions()[0]->isSeparator());
        EXPECT_EQ(menu.actions()[1]->text(), "About");
        menu.actions()[1]->trigger();
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.events, Strings{"SystemCommand 16"});
}

} // namespace
