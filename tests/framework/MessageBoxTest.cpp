// Message boxes owned by a window or by the application, through the replaceable handler; and the
// wait cursor.

#include "framework/MessageBox.h"
#include "framework/CApplication.h"
#include "framework/CWaitCursor.h"
#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

namespace {

using framework::CDialog;

TEST(MessageBoxTest, AWindowsBoxIsOwnedByItAndCarriesItsCaption) {
    RecordingUi ui;
    // Answers are handed out in order: the first box gets IDNO, the second IDYES.
    ui.answers = {framework::IDNO, framework::IDYES};
    NumbersDialog dialog;
    ui.script = [&](CDialog& d) {
        EXPECT_EQ(d.MessageBox("Overwrite?", "Save file",
                               framework::MB_YESNO | framework::MB_ICONWARNING),
                  framework::IDNO);
        EXPECT_EQ(d.MessageBox("Sure?"), framework::IDYES);
        d.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Overwrite?");
    EXPECT_EQ(ui.boxes[0].caption, "Save file");
    // 52 is the raw value the two flags passed above combine to.
    EXPECT_EQ(ui.boxes[0].flags, 52u);
    EXPECT_EQ(ui.boxes[0].window, &dialog);
    // The second box was given no caption, so it takes the application's name.
    EXPECT_EQ(ui.boxes[1].caption, "Tarnwick") << "no caption: the application's name";
    EXPECT_EQ(ui.boxes[1].flags, framework::MB_OK);
}

// AfxMessageBox has no owning window: the record holds nullptr, the caption is the application
// name, and with no answers queued the box answers IDOK.
TEST(MessageBoxTest, AnApplicationsBoxHasTheApplicationsNameAsCaption) {
    RecordingUi ui;
    EXPECT_EQ(framework::AfxMessageBox("The writing suceeded.", framework::MB_ICONINFORMATION),
              framework::IDOK);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, framework::ApplicationName());
    EXPECT_EQ(ui.boxes[0].caption, "Tarnwick");
    EXPECT_EQ(ui.boxes[0].flags, 64u);
    EXPECT_EQ(ui.boxes[0].window, nullptr);
}

// Nested wait cursors keep the cursor shown until the outer one is destroyed, not merely the
// inner.
TEST(WaitCursorTest, ShownWhileOneLives) {
    EXPECT_FALSE(framework::IsWaitCursorShown());
    {
        framework::CWaitCursor outer;
        EXPECT_TRUE(framework::IsWaitCursorShown());
        {
            framework::CWaitCursor inner;
            EXPECT_TRUE(framework::IsWaitCursorShown());
        }
        EXPECT_TRUE(framework::IsWaitCursorShown());
    }
    EXPECT_FALSE(framework::IsWaitCursorShown());
}

} // namespace
