// What a dialog window is on Qt: its frame's buttons and size, and the menu of system commands that
// stands in for the system menu Qt does not have.

#include "framework/CMenu.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using framework::CDialog;
using Strings = std::vector<std::string>;

// The frame has a minimize button but no maximize button, and its minimum size equals its maximum,
// so the window cannot be resized.
TEST(DialogCommandTest, TheMainTemplateHasAMinimizeBoxAndAFixedSize) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    ui.script = [&](CDialog& d) {
        EXPECT_FALSE(d.GetSafeHwnd()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(d.GetSafeHwnd()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(d.GetSafeHwnd()->minimumSize(), d.GetSafeHwnd()->maximumSize()) << "fixed size";
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
}

// GetSystemMenu gives nullptr on Qt; a CMenu around a QMenu for the dialog takes a separator and
// an "About" item with id 16 as QActions.
TEST(DialogCommandTest, ThereIsNoSystemMenuButAMenuOfSystemCommandsWorks) {
    RecordingUi ui;
    Recording<MainTemplateDialog> dialog;
    ui.script = [&](CDialog& d) {
        EXPECT_EQ(d.GetSystemMenu(false), nullptr);
        QMenu menu;
        framework::CMenu systemCommands(&menu, d);
        EXPECT_TRUE(systemCommands.AppendMenu(framework::MF_SEPARATOR));
        EXPECT_TRUE(systemCommands.AppendMenu(framework::MF_STRING, 16, "About"));
        ASSERT_EQ(menu.actions().size(), 2);
        EXPECT_TRUE(menu.actions()[0]->isSeparator());
        EXPECT_EQ(menu.actions()[1]->text(), "About");
        // Triggering the action sends the dialog system command 16, which the log records as
        // SystemCommand 16.
        menu.actions()[1]->trigger();
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.events, Strings{"SystemCommand 16"});
}

} // namespace
