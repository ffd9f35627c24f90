/*
 * Checks both directions between the servo's settings block and the window's controls,
 * SettingsToControls and ControlsToSettings, byte by byte and bit by bit, including the clamping
 * of out-of-range bytes and the bytes the window does not interpret. Each change a user makes is
 * checked to stop the channel stream, send one apply packet, restart the stream and send one frame
 * at once. The position slider is checked against theChannelState, which holds sixteen
 * proportional channels and two digital ones, and failed writes are checked against the boxes in
 * ui.
 */
#include "WindowFixture.h"

using namespace testing_sim;
using namespace res;
using namespace window_driver;

namespace {

// Each test works in one open window from InWindow and reads packets and frames from the simulated
// adapter's log, cleared with sim_clear_logs before the action under test.
class ParameterEditorTest : public WindowTest {
protected:
    // Runs the body in an open window.
    static std::string Text(CTarnwickDlg& d, int id) { return d.GetDlgItem(id)->GetWindowText(); }

    // The action makes exactly: the stream stopped, one apply packet, the stream started again
    // and one frame at once. A new timer id shows the stop and the start.
    static void ExpectOneApplyAndOneFrame(const std::function<void()>& action) {
        // The timer id is taken before the action, so a stream that was already running can be
        // told apart from one the action started.
        const auto timerBefore = theChannelState.positionTimer;
        sim_clear_logs();
        action();
        const auto timerAfter = theChannelState.positionTimer;
        auto writes = Writes();
        EXPECT_NE(timerAfter, 0u) << "the stream runs afterwards";
        // With no stream before, no stray frame can come first, so only the running case drops
        // leading frames and demands a changed timer id.
        if (timerBefore != 0) {
            EXPECT_NE(timerAfter, timerBefore) << "the stream was stopped and started again";
            // A running stream's timer may send a frame between clearing the log and the action's
            // stop of the stream: such frames come before the packet and are not the action's.
            while (!writes.empty() && writes.front().IsFrame()) {
                writes.erase(writes.begin());
            }
        }
        // Byte 15 of the unreversed packet picks the command; after the apply packet comes the
        // immediate frame, and anything later comes from the restarted timer.
        ASSERT_GE(writes.size(), 2u);
        ASSERT_TRUE(writes[0].IsPacket());
        EXPECT_EQ(Unreversed(writes[0].bytes)[15], 0x01) << "the apply command";
        EXPECT_TRUE(writes[1].IsFrame());
        for (size_t i = 2; i < writes.size(); ++i) {
            EXPECT_TRUE(writes[i].IsFrame()) << "only the timer's frames follow";
        }
    }
};

using Slider = framework::CSliderCtrl CTarnwickDlg::*;
using TextMember = std::string CTarnwickDlg::*;

// Each row sets one byte, reads where the slider and its text show it, then stores the controls
// back; storedBack differs from value where the byte lies outside the slider's range and is
// clamped.
struct SliderCase {
    const char* setting;
    size_t byte; // in the settings block
    Slider slider;
    TextMember text;
    int textId;
    std::uint8_t value;
    int position; // where the slider shows it
    const char* shown;
    std::uint8_t storedBack;
};

// The rows fit these scales. Neutral is a signed byte times 0.25: 0x88 = -120 gives -30.00, and
// 0x80 = -128 is clamped to -120 and stored as 0x88. Speed shows 12.00 divided by the byte (12 / 7
// = 1.71), up to 120. Dead band steps by 1/64 from a floor of 2 (100 gives 1.56). Travel is 50
// plus half the byte, up to 250. Boost is 12.20 per step, up to 82. Damper is the byte, up to 50.
// Stretcher is 1.28 per step, up to 39.
const SliderCase kSliderCases[] = {
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0x88, -120, "-30.00", 0x88},
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0xFF, -1, "-0.25", 0xFF},
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0x00, 0, "+0.00", 0x00},
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0x01, 1, "+0.25", 0x01},
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0x78, 120, "+30.00", 0x78},
    {"neutral", 10, &CTarnwickDlg::m_neutralSlider, &CTarnwickDlg::m_neutralText, IDC_NEUTRAL_TEXT,
     0x80, -120, "-30.00", 0x88},
    {"speed", 11, &CTarnwickDlg::m_speedSlider, &CTarnwickDlg::m_speedText, IDC_SPEED_TEXT, 1, 1,
     "12.00", 1},
    {"speed", 11, &CTarnwickDlg::m_speedSlider, &CTarnwickDlg::m_speedText, IDC_SPEED_TEXT, 7, 7,
     "1.71", 7},
    {"speed", 11, &CTarnwickDlg::m_speedSlider, &CTarnwickDlg::m_speedText, IDC_SPEED_TEXT, 120,
     120, "0.10", 120},
    {"speed", 11, &CTarnwickDlg::m_speedSlider, &CTarnwickDlg::m_speedText, IDC_SPEED_TEXT, 200,
     120, "0.10", 120},
    {"deadBand", 4, &CTarnwickDlg::m_deadBandSlider, &CTarnwickDlg::m_deadBandText,
     IDC_DEAD_BAND_TEXT, 2, 2, "0.03", 2},
    {"deadBand", 4, &CTarnwickDlg::m_deadBandSlider, &CTarnwickDlg::m_deadBandText,
     IDC_DEAD_BAND_TEXT, 100, 100, "1.56", 100},
    {"deadBand", 4, &CTarnwickDlg::m_deadBandSlider, &CTarnwickDlg::m_deadBandText,
     IDC_DEAD_BAND_TEXT, 255, 255, "3.98", 255},
    {"deadBand", 4, &CTarnwickDlg::m_deadBandSlider, &CTarnwickDlg::m_deadBandText,
     IDC_DEAD_BAND_TEXT, 0, 2, "0.03", 2},
    {"deadBand", 4, &CTarnwickDlg::m_deadBandSlider, &CTarnwickDlg::m_deadBandText,
     IDC_DEAD_BAND_TEXT, 1, 2, "0.03", 2},
    {"travelRight", 8, &CTarnwickDlg::m_travelRightSlider, &CTarnwickDlg::m_travelRightText,
     IDC_TRAVEL_RIGHT_TEXT, 0, 0, "50.00", 0},
    {"travelRight", 8, &CTarnwickDlg::m_travelRightSlider, &CTarnwickDlg::m_travelRightText,
     IDC_TRAVEL_RIGHT_TEXT, 1, 1, "50.50", 1},
    {"travelRight", 8, &CTarnwickDlg::m_travelRightSlider, &CTarnwickDlg::m_travelRightText,
     IDC_TRAVEL_RIGHT_TEXT, 100, 100, "100.00", 100},
    {"travelRight", 8, &CTarnwickDlg::m_travelRightSlider, &CTarnwickDlg::m_travelRightText,
     IDC_TRAVEL_RIGHT_TEXT, 250, 250, "175.00", 250},
    {"travelRight", 8, &CTarnwickDlg::m_travelRightSlider, &CTarnwickDlg::m_travelRightText,
     IDC_TRAVEL_RIGHT_TEXT, 251, 250, "175.00", 250},
    {"travelLeft", 9, &CTarnwickDlg::m_travelLeftSlider, &CTarnwickDlg::m_travelLeftText,
     IDC_TRAVEL_LEFT_TEXT, 1, 1, "50.50", 1},
    {"travelLeft", 9, &CTarnwickDlg::m_travelLeftSlider, &CTarnwickDlg::m_travelLeftText,
     IDC_TRAVEL_LEFT_TEXT, 255, 250, "175.00", 250},
    {"boost", 5, &CTarnwickDlg::m_boostSlider, &CTarnwickDlg::m_boostText, IDC_BOOST_TEXT, 0, 0,
     "0.00", 0},
    {"boost", 5, &CTarnwickDlg::m_boostSlider, &CTarnwickDlg::m_boostText, IDC_BOOST_TEXT, 1, 1,
     "12.20", 1},
    {"boost", 5, &CTarnwickDlg::m_boostSlider, &CTarnwickDlg::m_boostText, IDC_BOOST_TEXT, 82, 82,
     "1000.40", 82},
    {"boost", 5, &CTarnwickDlg::m_boostSlider, &CTarnwickDlg::m_boostText, IDC_BOOST_TEXT, 90, 82,
     "1000.40", 82},
    {"damper", 6, &CTarnwickDlg::m_damperSlider, &CTarnwickDlg::m_damperText, IDC_DAMPER_TEXT, 0, 0,
     "0", 0},
    {"damper", 6, &CTarnwickDlg::m_damperSlider, &CTarnwickDlg::m_damperText, IDC_DAMPER_TEXT, 50,
     50, "50", 50},
    {"damper", 6, &CTarnwickDlg::m_damperSlider, &CTarnwickDlg::m_damperText, IDC_DAMPER_TEXT, 51,
     50, "50", 50},
    {"stretcher", 7, &CTarnwickDlg::m_stretcherSlider, &CTarnwickDlg::m_stretcherText,
     IDC_STRETCHER_TEXT, 1, 1, "1.28", 1},
    {"stretcher", 7, &CTarnwickDlg::m_stretcherSlider, &CTarnwickDlg::m_stretcherText,
     IDC_STRETCHER_TEXT, 39, 39, "49.92", 39},
    {"stretcher", 7, &CTarnwickDlg::m_stretcherSlider, &CTarnwickDlg::m_stretcherText,
     IDC_STRETCHER_TEXT, 40, 39, "49.92", 39},
};

// A block with every byte somewhere in its range, speed on.
ServoSettings Typical() {
    ServoSettings s;
    s.channel = 3;
    s.idByte = 1;
    s.SetIdWord(0x0203);
    s.deadBand = 10;
    s.boost = 4;
    s.damperFactor = 20;
    s.stretcherGain = 5;
    s.travelRight = 100;
    s.travelLeft = 100;
    s.speed = 12;
    // byte12 and command have no control, so the pass-through tests can see whether they survive a
    // load and store.
    s.byte12 = 0x3C;
    s.flags = 0x85;
    s.command = 0x40;
    return s;
}

// Each row starts again from Typical, so a byte set by an earlier row cannot affect the one under
// test.
TEST_F(ParameterEditorTest, EverySliderShowsItsValueAndStoresItBack) {
    InWindow([&](ObservedDlg& d) {
        for (const auto& c : kSliderCases) {
            SCOPED_TRACE(std::string(c.setting) + " byte " + std::to_string(c.value));
            d.m_servo.settings = Typical();
            d.m_servo.settings.Bytes()[c.byte] = c.value;
            d.SettingsToControls();
            EXPECT_EQ((d.*c.slider).GetPos(), c.position);
            EXPECT_EQ(d.*c.text, c.shown);
            EXPECT_EQ(Text(d, c.textId), c.shown);
            d.ControlsToSettings();
            // Out-of-range bytes come back clamped, so a load followed by a store is not always a
            // round trip.
            EXPECT_EQ(d.m_servo.settings.Bytes()[c.byte], c.storedBack);
        }
    });
}

// Under locale 1031, speed reads per 45 degrees, three quarters of the per-60 value, and the text
// is cut rather than rounded: 9 / 7 = 1.2857 shows 1.28, and 9 / 120 = 0.075 shows 0.07.
TEST_F(ParameterEditorTest, SpeedPer45DegreesUnderGermanGermany) {
    platform::SetThreadLocale(1031);
    InWindow([&](ObservedDlg& d) {
        for (auto [value, shown] : {std::pair{1, "9.00"}, {7, "1.28"}, {120, "0.07"}}) {
            d.m_servo.settings = Typical();
            d.m_servo.settings.speed = static_cast<std::uint8_t>(value);
            d.SettingsToControls();
            EXPECT_EQ(d.m_speedText, shown);
        }
    });
}

// Speed 0 turns speed control off: the check box clears, and the slider and edit box are greyed
// with the slider resting at 1 (text 12.00). Storing back still keeps 0 rather than the slider's
// 1, and a non-zero speed enables both controls again.
TEST_F(ParameterEditorTest, SpeedZeroSwitchesSpeedControlOff) {
    InWindow([&](ObservedDlg& d) {
        d.m_servo.settings = Typical();
        d.m_servo.settings.speed = 0;
        d.SettingsToControls();
        EXPECT_EQ(d.m_speedEnable, 0);
        EXPECT_FALSE(IsChecked(d, IDC_SPEED_ENABLE));
        EXPECT_FALSE(d.m_speedSlider.IsWindowEnabled());
        EXPECT_FALSE(d.m_speedEdit.IsWindowEnabled());
        EXPECT_EQ(d.m_speedSlider.GetPos(), 1);
        EXPECT_EQ(Text(d, IDC_SPEED_TEXT), "12.00");
        d.ControlsToSettings();
        EXPECT_EQ(d.m_servo.settings.speed, 0);

        d.m_servo.settings.speed = 9;
        d.SettingsToControls();
        EXPECT_TRUE(d.m_speedSlider.IsWindowEnabled());
        EXPECT_TRUE(d.m_speedEdit.IsWindowEnabled());
    });
}

// One radio group: the member holding the checked index, the first button's id (the second is id +
// 1), the flag bit, and whether the first button is the one that sets the bit.
struct RadioCase {
    int CTarnwickDlg::*member;
    int firstButton;
    std::uint8_t bit;
    bool firstButtonSetsBit;
};

// Reverse, type and stop mode set their bit with the second button; soft start and smoother set
// theirs with the first.
const RadioCase kRadios[] = {
    {&CTarnwickDlg::m_reverse, IDC_REVERSE_NORMAL, ServoSettings::reversed, false},
    {&CTarnwickDlg::m_servoType, IDC_TYPE_NORMAL, ServoSettings::retractable, false},
    {&CTarnwickDlg::m_softStart, IDC_SOFT_START_ON, ServoSettings::softStartOn, true},
    {&CTarnwickDlg::m_stopMode, IDC_STOP_FREE, ServoSettings::holdOnStop, false},
    {&CTarnwickDlg::m_smoother, IDC_SMOOTHER_ON, ServoSettings::smootherOn, true},
};

TEST_F(ParameterEditorTest, RadioGroupsFollowTheirFlagBits) {
    InWindow([&](ObservedDlg& d) {
        for (const auto& r : kRadios) {
            SCOPED_TRACE(r.firstButton);
            for (bool bitSet : {false, true}) {
                d.m_servo.settings = Typical();
                d.m_servo.settings.flags = bitSet ? r.bit : 0;
                d.SettingsToControls();
                // The index is 0 when the bit's state matches what the first button means; for
                // example, reverse with its bit set gives index 1, the second button.
                const int expectedIndex = bitSet == r.firstButtonSetsBit ? 0 : 1;
                EXPECT_EQ(d.*r.member, expectedIndex);
                EXPECT_TRUE(IsChecked(d, r.firstButton + expectedIndex));
                // The flags are set to the opposite state before storing, so a correct result can
                // only come from the controls.
                d.m_servo.settings.flags = bitSet ? 0 : r.bit; // the controls decide
                d.ControlsToSettings();
                EXPECT_EQ((d.m_servo.settings.flags & r.bit) != 0, bitSet);
            }
        }
    });
}

// A member of -1 leaves its group with no button checked, and storing then clears the group's bit.
// Starting from 0xFF, 0x58 remains, so the five radio bits together make 0xA7.
TEST_F(ParameterEditorTest, GroupsWithNothingCheckedClearTheirBits) {
    InWindow([&](ObservedDlg& d) {
        for (const auto& r : kRadios) {
            d.*r.member = -1;
        }
        d.MembersToControls();
        d.m_servo.settings.flags = 0xFF;
        d.ControlsToSettings();
        EXPECT_EQ(d.m_servo.settings.flags, 0x58) << "only bits 3, 4 and 6 are left";
    });
}

// Bits 0x58, byte12 and command have no control, yet a load and store returns the whole record
// unchanged alongside an interpreted bit.
TEST_F(ParameterEditorTest, UninterpretedBytesAndBitsTravelUnchanged) {
    InWindow([&](ObservedDlg& d) {
        ServoSettings s = Typical();
        s.flags = 0x58 | ServoSettings::reversed;
        s.byte12 = 0xA5;
        s.command = 0x5A;
        d.m_servo.settings = s;
        d.SettingsToControls();
        d.ControlsToSettings();
        EXPECT_EQ(d.m_servo.settings, s);
    });
}

// A click, even on an already checked radio button, a key in the channel list and a slider move
// each count as one change.
TEST_F(ParameterEditorTest, EveryKindOfChangeStopsAppliesRestartsAndSendsOneFrame) {
    InWindow([&](ObservedDlg& d) {
        // Not connected: radio buttons, the channel list and the check box act all the same.
        ASSERT_FALSE(d.m_connected);
        ExpectOneApplyAndOneFrame([&] { Click(d, IDC_REVERSE_REVERSE); });
        ExpectOneApplyAndOneFrame([&] { Click(d, IDC_REVERSE_REVERSE); }); // already checked
        ExpectOneApplyAndOneFrame([&] { Click(d, IDC_SPEED_ENABLE); });
        ExpectOneApplyAndOneFrame([&] {
            d.GetDlgItem(IDC_CHANNEL)->SetFocus();
            // Down moves the list selection one item, leaving m_channel at 1.
            PressKey(d, IDC_CHANNEL, kDown);
        });
        EXPECT_EQ(d.m_channel, 1);

        Connect(d);
        ASSERT_TRUE(d.m_connected) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
        // Sliders only act once connected, so the boost slider is tried after Connect; the record
        // then holds its new position.
        ExpectOneApplyAndOneFrame([&] { PressKey(d, IDC_BOOST_SLIDER, kRight); });
        EXPECT_EQ(d.m_servo.settings.boost, d.m_boostSlider.GetPos());
    });
}

// Before a connection, the apply packet takes its id from the edit boxes: the id byte at offset 2,
// then the id word high byte first, so 0x1234 gives 0x12 and 0x34.
TEST_F(ParameterEditorTest, ApplyCarriesTheIdOfTheEditBoxesWhileNotConnected) {
    InWindow([&](ObservedDlg& d) {
        d.m_idByte = 7;
        d.m_idWord = 0x1234;
        d.MembersToControls();
        sim_clear_logs();
        Click(d, IDC_STOP_HOLD);
        const auto apply = Unreversed(Packets().at(0).bytes);
        EXPECT_EQ(apply[2], 7);
        EXPECT_EQ(apply[3], 0x12);
        EXPECT_EQ(apply[4], 0x34);
        EXPECT_NE(theChannelState.positionTimer, 0u) << "and the stream keeps running";
    });
}

// While disconnected, a slider move neither updates its text nor writes anything; the radio click
// that follows refreshes the texts, and the boost text then shows the slider's new position,
// 12.20.
TEST_F(ParameterEditorTest, SettingSliderWhileNotConnectedChangesNothing) {
    InWindow([&](ObservedDlg& d) {
        const std::string before = d.m_boostText;
        sim_clear_logs();
        PressKey(d, IDC_BOOST_SLIDER, kRight);
        EXPECT_EQ(d.m_boostText, before);
        EXPECT_EQ(Text(d, IDC_BOOST_TEXT), before);
        EXPECT_TRUE(Writes().empty());
        Click(d, IDC_SMOOTHER_OFF); // the next refresh brings the text up to date
        EXPECT_EQ(Text(d, IDC_BOOST_TEXT), "12.20");
    });
}

// A dialog hands Alt with a letter to mnemonics and menus only: a letter that is neither reaches no
// control, so it cannot pick a channel or move a setting and send it to the servo.
TEST_F(ParameterEditorTest, AltWithALetterThatIsNoMnemonicChangesNothing) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        // For every control and key, the focus moves there first, and the channel and position are
        // noted so the press can be shown to have changed neither.
        for (int id : {IDC_CHANNEL, IDC_REVERSE_NORMAL, IDC_SPEED_ENABLE, IDC_NEUTRAL_TEXT,
                       IDC_NEUTRAL_SLIDER, IDC_POSITION_SLIDER, IDC_RECALL}) {
            for (char letter : {'D', 'R', '1'}) {
                SCOPED_TRACE(testing::Message() << "control " << id << ", key " << letter);
                d.GetDlgItem(id)->SetFocus();
                const int channel = SelectedIndex(d, IDC_CHANNEL);
                const int position = d.m_positionSlider.GetPos();
                sim_clear_logs();
                PressKey(d, id, Letter(letter), kAlt);
                EXPECT_TRUE(Packets().empty());
                EXPECT_EQ(SelectedIndex(d, IDC_CHANNEL), channel);
                EXPECT_EQ(d.m_positionSlider.GetPos(), position);
                EXPECT_TRUE(ui.boxes.empty());
            }
        }
        // A menu's mnemonic still opens its menu. It is seen while it is open: a Windows menu
        // runs a loop of its own until it closes, so the look happens as the loop runs.
        std::string openMenu = "(none)";
        // The check is queued before the key press, since the press does not return until the
        // menu's own loop ends; the queued callback runs inside that loop, reads the title and
        // closes the menu.
        RunWhenIdle([&] {
            openMenu = OpenMenuTitle();
            CloseOpenMenu();
        });
        PressKey(d, IDC_CHANNEL, Letter('C'), kAlt);
        // The wait lets the idle callback run; afterwards no menu may remain open.
        Wait(50);
        EXPECT_EQ(openMenu, "&Connection");
        EXPECT_EQ(OpenMenuTitle(), "");
    });
}

// List index 4 is channel 5 and index 16 is DG1. While channel 5 is driven, every other
// proportional channel stays at 1023 and both digital channels stay at 1.
TEST_F(ParameterEditorTest, PositionSliderDrivesTheSelectedChannel) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        // Channel 5: the slider's value there, the centre everywhere else, digital channels on.
        SelectListItem(d, IDC_CHANNEL, 4);
        d.m_positionSlider.SetPos(1);
        PressKey(d, IDC_POSITION_SLIDER, kLeft);
        // One Left press from 1 lands on 0, the slider's end.
        ASSERT_EQ(d.m_positionSlider.GetPos(), 0);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(theChannelState.channels[i], i == 4 ? 0 : 1023) << "channel " << i + 1;
        }
        EXPECT_EQ(theChannelState.digital[0], 1);
        EXPECT_EQ(theChannelState.digital[1], 1);

        // "DG1": on from 1023, off below; "DG2" and the proportional channels at the centre.
        SelectListItem(d, IDC_CHANNEL, 16);
        d.m_positionSlider.SetPos(1022);
        // Right from 1022 reaches 1023 and turns DG1 on; Left back to 1022 turns it off, leaving
        // DG2 and channel 5 at their resting values.
        PressKey(d, IDC_POSITION_SLIDER, kRight);
        EXPECT_EQ(theChannelState.digital[0], 1);
        PressKey(d, IDC_POSITION_SLIDER, kLeft);
        EXPECT_EQ(theChannelState.digital[0], 0);
        EXPECT_EQ(theChannelState.digital[1], 1);
        EXPECT_EQ(theChannelState.channels[4], 1023);
    });
}

// ResumeChannelStream writes the slider value into the selected channel alone. With 17 (DG2), 1023
// turns it on and 1022 turns it off; with index 2, the third proportional channel takes 1022 while
// the others keep the 5 set here.
TEST_F(ParameterEditorTest, ResumeSetsOnlyTheSelectedChannel) {
    InWindow([&](ObservedDlg& d) {
        for (int i = 0; i < 16; ++i) {
            theChannelState.channels[i] = 5;
        }
        theChannelState.digital[0] = 0;
        theChannelState.digital[1] = 0;
        d.m_channel = 17; // "DG2"
        d.m_positionSlider.SetPos(1023);
        d.ResumeChannelStream();
        EXPECT_EQ(theChannelState.digital[1], 1);
        EXPECT_EQ(theChannelState.digital[0], 0);
        EXPECT_EQ(theChannelState.channels[0], 5);
        d.m_positionSlider.SetPos(1022);
        d.ResumeChannelStream();
        EXPECT_EQ(theChannelState.digital[1], 0);
        d.m_channel = 2;
        d.ResumeChannelStream();
        EXPECT_EQ(theChannelState.channels[2], 1022);
        EXPECT_EQ(theChannelState.channels[3], 5);
    });
}

// Here the apply's own write fails: one Error box is shown and the stream keeps running, while the
// record already holds the clicked type.
TEST_F(ParameterEditorTest, AFailedApplyIsReportedAndTheStreamRunsOn) {
    InWindow([&](ObservedDlg& d) {
        sim_fail("FT_Write", 0, 1);
        Click(d, IDC_TYPE_RETRACTABLE);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Write error");
        EXPECT_EQ(ui.boxes[0].caption, "Error");
        EXPECT_EQ(ui.boxes[0].flags, 16u);
        EXPECT_NE(theChannelState.positionTimer, 0u);
        EXPECT_EQ(d.m_servo.settings.flags & ServoSettings::retractable, ServoSettings::retractable)
            << "the record keeps the controls' values";

        // Only the frame's write fails: reported the same way, and nothing escapes.
        sim_fail("FT_Write", 1, 1);
        Click(d, IDC_TYPE_NORMAL);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "Write error");

        // An unplugged adapter fails both: one box, not two.
        sim_unplug();
        Click(d, IDC_TYPE_RETRACTABLE);
        EXPECT_EQ(ui.boxes.size(), 3u);
    });
}

} // namespace
