#pragma once

// The main template's two kinds of slider, attached as the program attaches them.

#include "support/RecordingUi.h"
#include "support/TestDialogs.h"

#include <gtest/gtest.h>

// Runs the main template and hands its position slider (explicit ticks on both sides) and the
// neutral slider (automatic ticks above) to the test.
template <typename Test> void WithSliders(Test test) {
    RecordingUi ui;
    MainTemplateDialog dialog;
    framework::CSliderCtrl neutral;
    ui.script = [&](framework::CDialog&) {
        neutral.SubclassDlgItem(res::IDC_NEUTRAL_SLIDER, dialog);
        test(dialog, dialog.positionSlider, neutral);
        dialog.EndDialog(framework::IDCANCEL);
    };
    dialog.DoModal();
    EXPECT_EQ(ui.modalRuns, 1);
}
