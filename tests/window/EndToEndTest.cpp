// A user's whole session in the real window against the simulated adapter and servo.

#include "WindowFixture.h"

#include <filesystem>
#include <unistd.h>

using namespace testing_sim;
using namespace res;
using namespace window_driver;
namespace fs = std::filesystem;

namespace {

// Waits, processing events, until the condition holds or a generous limit passes.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200 && !condition(); ++i) {
        Wait(10);
    }
    return condition();
}

using EndToEndTest = LinkedWindowTest;

TEST_P(EndToEndTest, AWholeSessionEndsWithTheWrittenSettingsOnTheServo) {
    sim_set_servo_id(1, 0x0203);
    const fs::path file =
        fs::temp_directory_path() / ("tarnwick-session-" + std::to_string(::getpid()) + ".srv");
    Block written;
    ObservedDlg dlg;
    const int result = RunWindow(dlg, [&](ObservedDlg& d) {
        // Connect to the servo by its ID.
        AnswerConnect(1, 0x0203);
        Click(d, IDC_CONNECT);
        ASSERT_TRUE(d.m_connected);

        // Move it: the stream carries the slider's value on the servo's channel.
        d.m_positionSlider.SetPos(1500);
        PressKey(d, IDC_POSITION_SLIDER, kRight);
        const int target = d.m_positionSlider.GetPos();
        EXPECT_TRUE(WaitFor([&] { return sim_servo_position() == target; }));

        // Change settings: each takes effect on the servo at once.
        Click(d, IDC_TYPE_RETRACTABLE);
        Click(d, IDC_STOP_HOLD);
        for (int i = 0; i < 3; ++i) {
            PressKey(d, IDC_DEAD_BAND_SLIDER, kRight);
        }
        Click(d, IDC_SPEED_ENABLE);
        EXPECT_EQ(ServoLiveBlock()[13] & ServoSettings::retractable, ServoSettings::retractable);

        // Write and verify.
        Click(d, IDC_WRITE);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes.back().text, "The writing suceeded.");
        written = ServoBlock();
        EXPECT_EQ(Block(d.m_servo.settings.Bytes(), d.m_servo.settings.Bytes() + 15), written);

        // Save, change something, open again.
        ui.filePaths.push_back(file.string());
        d.SendCommand(ID_FILE_SAVE_AS);
        Click(d, IDC_SMOOTHER_OFF);
        ui.filePaths.push_back(file.string());
        PressKey(d, Letter('O'), kCtrl);
        EXPECT_EQ(Block(d.m_servo.settings.Bytes(), d.m_servo.settings.Bytes() + 15), written);

        // Recall, then restore the factory settings.
        PressKey(d, Letter('R'), kCtrl);
        ui.answers.push_back(framework::IDYES);
        d.SendCommand(ID_FILE_DEFAULT);
        EXPECT_NE(ServoBlock(), written);
        EXPECT_EQ(d.m_servo.settings.deadBand, 10) << "the factory dead band";

        // Bring the saved settings back and write them.
        ui.filePaths.push_back(file.string());
        d.SendCommand(ID_FILE_OPEN);
        PressKey(d, Letter('W'), kCtrl);
        EXPECT_EQ(ui.boxes.back().text, "The writing suceeded.");

        // Disconnect and leave.
        PressKey(d, Letter('D'), kCtrl);
        EXPECT_FALSE(d.m_connected);
        d.SendCommand(ID_APP_EXIT);
    });
    fs::remove(file);
    EXPECT_EQ(result, framework::IDOK);
    for (const auto& box : ui.boxes) {
        EXPECT_EQ(box.text.find("error"), std::string::npos) << box.text;
    }
    EXPECT_EQ(ServoBlock(), written);
    EXPECT_EQ(sim_is_open(), 0);
    EXPECT_EQ(theChannelState.positionTimer, 0u);
}

INSTANTIATE_TEST_SUITE_P(Links, EndToEndTest, AllLinks(), LinkName);

} // namespace
