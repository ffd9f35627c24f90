// How a dialog runs: its commands and message map, its end, its menu and its system menu, in a
// real modal loop and under a test's handler.

#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include "support/WindowDriver.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using Strings = std::vector<std::string>;
using namespace window_driver;

// The script runs inside DoModal, so each step acts on the open dialog; driver clicks and key
// presses count as the user's, while EnableWindow, SetFocus and SelectListItem are the program's
// own calls.
TEST(DialogCommandTest, ControlsGiveTheirCommandsAndSelectionChanges) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog&) {
        Click(dialog, res::IDC_CONNECT);
        Click(dialog, res::IDC_REVERSE_NORMAL);
        ASSERT_TRUE(IsChecked(dialog, res::IDC_REVERSE_NORMAL));
        Click(dialog, res::IDC_REVERSE_NORMAL); // already checked: still a click
        dialog.GetDlgItem(res::IDC_CONNECT)->EnableWindow(false);
        Click(dialog, res::IDC_CONNECT); // a disabled button gives nothing
        dialog.GetDlgItem(res::IDC_CHANNEL)->SetFocus();
        PressKey(dialog, res::IDC_CHANNEL, kDown);   // the user picks the next channel
        SelectListItem(dialog, res::IDC_CHANNEL, 9); // the program's own choice is no notification
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    // Three entries: the first connect click and both radio clicks, the second on a button that
    // was already checked; the click on the disabled button adds nothing.
    EXPECT_EQ(dialog.commands,
              (std::vector<unsigned>{res::IDC_CONNECT, MainTemplateDialog::kRadioClicked,
                                     MainTemplateDialog::kRadioClicked}));
    // One change, recorded as 1, comes from the Down key; the program's SelectListItem to 9 adds
    // no entry.
    EXPECT_EQ(dialog.selectionChanges, std::vector<int>{1});
}

TEST(DialogCommandTest, OkAndCancelWithoutHandlersCloseTheDialog) {
    // Each pass gets a fresh RecordingUi and dialog, so the result and the log of one command
    // never mix with the other's.
    for (unsigned command :
         {static_cast<unsigned>(framework::IDOK), static_cast<unsigned>(framework::IDCANCEL)}) {
        RecordingUi ui;
        Recording<MainTemplateDialog> dialog;
        ui.script = [&](CDialog& d) { d.SendCommand(command); };
        // The dialog ends with the command's own value as its result: IDOK gives IDOK, IDCANCEL
        // gives IDCANCEL, each logged once through its close route.
        EXPECT_EQ(dialog.DoModal(), static_cast<int>(command));
        EXPECT_EQ(dialog.events,
                  Strings{command == framework::IDOK ? "CloseWithOk" : "CloseWithCancel"});
    }
}

// Ends itself from InitWindow, after the base InitWindow has set the dialog up, so the dialog is
// already ended before any modal run could begin.
class EndingWhileOpening : public MainTemplateDialog {
public:
    bool InitWindow() override {
        MainTemplateDialog::InitWindow();
        EndDialog(framework::IDCANCEL);
        return true;
    }
};

TEST(DialogCommandTest, ADialogEndedWhileItOpensIsNeverRun) {
    RecordingUi ui;
    EndingWhileOpening dialog;
    EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
    // DoModal still returns the end code, but the handler's modal run never happens, so modalRuns
    // stays 0.
    EXPECT_EQ(ui.modalRuns, 0);
}

TEST(DialogCommandTest, AnUnknownTemplateIsNoDialog) {
    RecordingUi ui;
    // 4711 names no template here, so DoModal fails with -1 before any modal run.
    CDialog dialog(4711);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(ui.modalRuns, 0);
}

// No RecordingUi is made, so DoModal runs the real loop; RunWhenIdle holds the key press back
// until that loop is waiting.
TEST(DialogCommandTest, EndDialogEndsARealModalLoop) {
    Recording<NumbersDialog> dialog;
    dialog.first = 5;
    dialog.second = 6;
    RunWhenIdle([&] {
        // Inside the modal loop: the user presses Enter.
        PressKeyOnFocus(dialog, kReturn);
    });
    EXPECT_EQ(dialog.DoModal(), framework::IDOK);
    EXPECT_EQ(dialog.events, Strings{"CloseWithOk"});
    // After DoModal returns, GetSafeHwnd gives nullptr, so the window lives only while the dialog
    // runs.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window goes when the dialog ends";
}

TEST(DialogCommandTest, TheCloseBoxEndsARealModalLoopThroughCancel) {
    Recording<NumbersDialog> dialog;
    RunWhenIdle([&] { ClickCloseBox(dialog); });
    EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
    // The close box first arrives as a system command, logged with its number, and only then takes
    // the Cancel route.
    EXPECT_EQ(dialog.events, (Strings{"SystemCommand 61536", "CloseWithCancel"}));
}

// The same object runs twice: the second run starts not ended and with firstEdit attached again,
// and modalRuns counts both runs.
TEST(DialogCommandTest, ADialogRunsAgainAfterItEnded) {
    RecordingUi ui;
    NumbersDialog dialog;
    ui.script = [&](CDialog& d) { d.SendCommand(framework::IDOK); };
    EXPECT_EQ(dialog.DoModal(), framework::IDOK);
    ui.script = [&](CDialog& d) {
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(dialog.firstEdit.IsAttached());
        d.SendCommand(framework::IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), framework::IDCANCEL);
    EXPECT_EQ(ui.modalRuns, 2);
}

TEST(DialogCommandTest, TheMainTemplateHasItsMenuAndTitle) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        // The titles come in template order, with their '&' mnemonic markers kept in the text.
        EXPECT_EQ(MenuTitles(d), (Strings{"&File", "&Connection", "&Help"}));
        EXPECT_EQ(d.GetWindowText(), "Orvane Tarnwick");
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// EnableMenuItem returns the item's previous state, or -1 for an id the menu lacks; a greyed item
// gives no command when chosen.
TEST(DialogCommandTest, MenuItemsGiveCommandsUnlessGreyed) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        ASSERT_EQ(MenuItemText(d, res::ID_CONNECTION_WRITE), "&Write\tCtrl+W");
        EXPECT_TRUE(d.IsMenuItemEnabled(res::ID_CONNECTION_WRITE));
        ChooseMenuItem(d, res::ID_CONNECTION_WRITE);
        EXPECT_EQ(d.EnableMenuItem(res::ID_CONNECTION_WRITE, framework::MF_GRAYED),
                  static_cast<int>(framework::MF_ENABLED));
        EXPECT_FALSE(d.IsMenuItemEnabled(res::ID_CONNECTION_WRITE));
        EXPECT_FALSE(IsMenuItemShownEnabled(d, res::ID_CONNECTION_WRITE));
        ChooseMenuItem(d, res::ID_CONNECTION_WRITE);
        EXPECT_EQ(d.EnableMenuItem(res::ID_CONNECTION_WRITE, framework::MF_ENABLED),
                  static_cast<int>(framework::MF_GRAYED));
        EXPECT_EQ(d.EnableMenuItem(4711, framework::MF_GRAYED), -1);
        EXPECT_FALSE(d.IsMenuItemEnabled(4711));
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    // Only the first choice, made while the item was enabled, reached the dialog as a command.
    EXPECT_EQ(dialog.commands, std::vector<unsigned>{res::ID_CONNECTION_WRITE});
}

} // namespace
