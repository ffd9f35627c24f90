// Message boxes owned by a window or by the application, through the replaceable handler; and the
// wait cursor.

#include "framework/MessageBox.h"
#include "framework/CApplication.h"
#include "framework/CWaitCursor.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

namespace {

using platform::CDialog;

TEST(MessageBoxTest, AWindowsBoxIsOwnedByItAndCarriesItsCaption) {
    RecordingUi ui;
    ui.answers = {platform::IDNO, platform::IDYES};
    NumbersDialog dialog;
    ui.script = [&](CDialog& d) {
        EXPECT_EQ(
            d.MessageBox("Overwrite?", "Save file", platform::MB_YESNO | platform::MB_ICONWARNING),
            platform::IDNO);
        EXPECT_EQ(d.MessageBox("Sure?"), platform::IDYES);
        d.EndDialog(platform::IDCANCEL);
    };
    dialog.DoModal();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Overwrite?");
    EXPECT_EQ(ui.boxes[0].caption, "Save file");
    EXPECT_EQ(ui.boxes[0].flags, 52u);
    EXPECT_EQ(ui.boxes[0].window, &dialog);
    EXPECT_EQ(ui.boxes[1].caption, "Tarnwick") << "no caption: the application's name";
    EXPECT_EQ(ui.boxes[1].flags, platform::MB_OK);
}

TEST(MessageBoxTest, AnApplicationsBoxHasTheApplicationsNameAsCaption) {
    RecordingUi ui;
    EXPECT_EQ(platform::AfxMessageBox("The writing suceeded.", platform::MB_ICONINFORMATION),
              platform::IDOK);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, platform::ApplicationName());
    EXPECT_EQ(ui.boxes[0].caption, "Tarnwick");
    EXPECT_EQ(ui.boxes[0].flags, 64u);
    EXPECT_EQ(ui.boxes[0].window, nullptr);
}

TEST(WaitCursorTest, ShownWhileOneLives) {
    EXPECT_FALSE(platform::IsWaitCursorShown());
    {
        platform::CWaitCursor outer;
        EXPECT_TRUE(platform::IsWaitCursorShown());
        {
            platform::CWaitCursor inner;
            EXPECT_TRUE(platform::IsWaitCursorShown());
        }
        EXPECT_TRUE(platform::IsWaitCursorShown());
    }
    EXPECT_FALSE(platform::IsWaitCursorShown());
}

} // namespace
