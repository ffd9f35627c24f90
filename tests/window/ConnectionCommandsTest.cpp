/*
 * Tests the window's Connect, Disconnect, Write, Default and Recall commands against the simulated
 * servo, once for each link in AllLinks. Each test clears the simulation logs after its setup, so
 * Packets, Frames and Writes hold only the traffic of the command under test. The helpers read
 * each packet's command from byte 15 of the unreversed bytes, and the timing from the write
 * timestamps. Message boxes collect in ui.boxes, and dialog answers are queued through ui.answers,
 * ui.connectDialog and AnswerConnect before the command runs.
 */
#include "WindowFixture.h"

using namespace testing_sim;
using namespace res;
using namespace window_driver;

namespace {

class ConnectionCommandsTest : public LinkedWindowTest {
protected:
    void SetUp() override {
        LinkedWindowTest::SetUp();
        // Gives every test a servo with ID byte 1 and ID word 0x0203 (515 in decimal, as the ID
        // box shows it), whose stored block has 6 in byte 0 and 9 in byte 7; the tests read these
        // back as the selected channel entry and the stretcher slider position.
        sim_set_servo_id(1, 0x0203);
        // Reads the whole 15-byte block, changes two bytes and writes it back, so the other bytes
        // keep the simulator's values.
        std::uint8_t block[15];
        sim_get_servo_block(block);
        block[0] = 6; // the servo listens on channel 7
        block[7] = 9;
        sim_set_servo_block(block);
    }

    // Collects byte 15 of each packet once unreversed, in order, which the tests compare as the
    // packet's command; an empty log gives an empty list.
    static std::vector<std::uint8_t> Commands() {
        std::vector<std::uint8_t> commands;
        for (const auto& p : Packets()) {
            commands.push_back(Unreversed(p.bytes)[15]);
        }
        return commands;
    }

    // The times of the configuration packets, and of the last frame before the first of them.
    static std::vector<WireWrite> PacketsAfterLastFrame(std::int64_t* lastFrameNs) {
        std::vector<WireWrite> packets;
        *lastFrameNs = -1;
        // A non-packet write updates lastFrameNs only while no packet has been seen, so frames
        // sent after the first packet don't count; -1 remains when the log starts with a packet,
        // and the callers then skip the gap check.
        for (auto& w : Writes()) {
            if (w.IsPacket()) {
                packets.push_back(w);
            } else if (packets.empty()) {
                *lastFrameNs = w.timeNs;
            }
        }
        return packets;
    }

    // Checks that exactly one box was shown, with the given text, caption and flags and with the
    // window as its owner. The defaults are those of the error boxes. A failing ASSERT_EQ here
    // returns only from this helper, and the calling test goes on.
    void ExpectOneBox(const char* text, const char* caption = "Error", unsigned flags = 16) {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, text);
        EXPECT_EQ(ui.boxes[0].caption, caption);
        EXPECT_EQ(ui.boxes[0].flags, flags);
        EXPECT_TRUE(ui.boxes[0].ownedByWindow);
    }
};

TEST_P(ConnectionCommandsTest, ConnectShowsWhatTheServoReports) {
    InWindow([&](ObservedDlg& d) {
        sim_clear_logs();
        // The Connect dialog is answered ahead of the click with the servo's own ID byte and word
        // from SetUp, so the read succeeds with a single request packet.
        AnswerConnect(1, 0x0203);
        Click(d, IDC_CONNECT);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(Commands(), std::vector<std::uint8_t>{0x05});
        // Channel 6 comes from byte 0 set in SetUp, and recall equal to settings shows that the
        // read block is kept for a later Recall.
        EXPECT_EQ(d.m_servo.settings.channel, 6);
        EXPECT_EQ(d.m_servo.recall, d.m_servo.settings);
        EXPECT_EQ(SelectedIndex(d, IDC_CHANNEL), 6);
        EXPECT_EQ(d.GetDlgItem(IDC_ID_WORD)->GetWindowText(), "515");
        EXPECT_EQ(d.m_stretcherSlider.GetPos(), 9);
        // A nonzero positionTimer means the stream runs, and channel index 6, the servo's, carries
        // the position slider's value.
        EXPECT_NE(theChannelState.positionTimer, 0u);
        EXPECT_EQ(theChannelState.channels[6], d.m_positionSlider.GetPos());
        // Connect stays disabled while connected; the Disconnect test sees it enabled again.
        EXPECT_FALSE(d.GetDlgItem(IDC_CONNECT)->IsWindowEnabled());
    });
}

TEST_P(ConnectionCommandsTest, AnyIdReadFindsTheServoAndShowsItsId) {
    InWindow([&](ObservedDlg& d) {
        sim_clear_logs();
        // Answering with zeros and false makes the window send command 0x07 instead of 0x05, and
        // it takes the ID byte and word from the servo's answer.
        AnswerConnect(0, 0, false);
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_EQ(Commands(), std::vector<std::uint8_t>{0x07});
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(d.m_idByte, 1);
        EXPECT_EQ(d.m_idWord, 0x0203);
        EXPECT_EQ(d.GetDlgItem(IDC_ID_BYTE)->GetWindowText(), "1");
    });
}

TEST_P(ConnectionCommandsTest, SilentServoGetsThreeRequestsBackToBackAndOneBox) {
    // With -1 the servo answers no request, so every attempt fails and the window gives up after
    // the third.
    sim_set_servo_silent(-1);
    InWindow([&](ObservedDlg& d) {
        sim_clear_logs();
        AnswerConnect(1, 0x0203);
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{0x05, 0x05, 0x05}));
        EXPECT_TRUE(Frames().empty()) << "nothing between the requests";
        ExpectOneBox("Read error");
        EXPECT_FALSE(d.m_connected);
        EXPECT_EQ(theChannelState.positionTimer, 0u);
    });
}

TEST_P(ConnectionCommandsTest, TwoFailuresThenASuccessConnectWithoutAMessage) {
    // The servo misses two answers, and the window's third request connects it without a box.
    sim_set_servo_silent(2);
    InWindow([&](ObservedDlg& d) {
        sim_clear_logs();
        AnswerConnect(1, 0x0203);
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_EQ(Commands().size(), 3u);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(d.m_connected);
    });
}

// One injected failure: a name for the trace, a function that arms it in the simulation, and the
// one box text the window must show for it.
struct ConnectFailure {
    const char* name;
    void (*inject)();
    const char* text;
    bool libraryOnly; // a failure of one driver entry, which a serial port cannot have alone
};

TEST_P(ConnectionCommandsTest, ConnectNamesEveryFailureAfterReading) {
    const ConnectFailure failures[] = {
        {"write", [] { sim_fail("FT_Write", 0, -1); }, "Read error", true},
        {"read", [] { sim_fail("FT_Read", 0, -1); }, "Read error", true},
        {"purge", [] { sim_fail("FT_Purge", 0, -1); }, "The Dovan is not working.", true},
        {"unplugged before", sim_unplug, "A Dovan is not connected.", false},
        {"unplugged with the request on the line", [] { sim_unplug_at_write(1); },
         "A Dovan is not connected.", false},
    };
    for (const auto& c : failures) {
        // Cases marked libraryOnly run only with the library link; the other links skip them.
        if (c.libraryOnly && GetParam() != Link::library) {
            continue;
        }
        SCOPED_TRACE(c.name);
        // Each case starts over with no boxes, a closed adapter and a reset simulation, with the
        // read-timeout cap set again after the reset, so one case's failure cannot reach the next.
        ui.boxes.clear();
        theAdapter.Close();
        sim_reset();
        sim_set_read_timeout_cap_ms(kReadTimeoutCapMs);
        InWindow([&](ObservedDlg& d) {
            c.inject();
            // The failure is armed before the dialog answer and the command, so it strikes the
            // connect read itself.
            AnswerConnect(0, 0);
            d.SendCommand(ID_CONNECTION_CONNECT);
            ExpectOneBox(c.text);
            EXPECT_FALSE(d.m_connected);
        });
    }
}

TEST_P(ConnectionCommandsTest, CancellingSendsNothingAndLeavesTheStreamStopped) {
    InWindow([&](ObservedDlg& d) {
        // Switching the smoother off starts the stream, so the test can see the Connect command
        // stop it even though the dialog is cancelled.
        Click(d, IDC_SMOOTHER_OFF);
        ASSERT_NE(theChannelState.positionTimer, 0u);
        const ServoSettings before = d.m_servo.settings;
        ui.connectDialog = [](framework::CDialog&) { return framework::IDCANCEL; };
        sim_clear_logs();
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_EQ(theChannelState.positionTimer, 0u);
        EXPECT_TRUE(Packets().empty());
        EXPECT_EQ(d.m_servo.settings, before);
        EXPECT_FALSE(d.m_connected);
    });
}

TEST_P(ConnectionCommandsTest, DisconnectStopsTheStreamAndKeepsTheSettings) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        const ServoSettings settings = d.m_servo.settings;
        sim_clear_logs();
        // Disconnect stops the stream and sends no packet, but the settings and the open adapter
        // stay.
        Click(d, IDC_DISCONNECT);
        EXPECT_FALSE(d.m_connected);
        EXPECT_EQ(theChannelState.positionTimer, 0u);
        EXPECT_TRUE(Packets().empty());
        EXPECT_EQ(d.m_servo.settings, settings);
        EXPECT_EQ(sim_is_open(), 1) << "the adapter stays open";
        EXPECT_TRUE(d.GetDlgItem(IDC_CONNECT)->IsWindowEnabled());
    });
}

TEST_P(ConnectionCommandsTest, WriteStoresVerifiesAndReports) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // The 40 on the dead-band slider must come back as byte 4 of the servo's stored block and
        // as recall.deadBand.
        d.m_deadBandSlider.SetPos(40);
        sim_clear_logs();
        Click(d, IDC_WRITE);
        ExpectOneBox("The writing suceeded.", "Tarnwick", 64);

        std::int64_t lastFrame = 0;
        const auto packets = PacketsAfterLastFrame(&lastFrame);
        // The write goes out as three packets: a read (0x05), the write (0x0D) and a second read
        // that verifies it.
        ASSERT_EQ(packets.size(), 3u);
        EXPECT_EQ(Unreversed(packets[0].bytes)[15], 0x05);
        EXPECT_EQ(Unreversed(packets[1].bytes)[15], 0x0D);
        EXPECT_EQ(Unreversed(packets[2].bytes)[15], 0x05);
        // Timing is checked only where the link records exact write times. The first packet must
        // come at least 500 ms after the last frame, and the verifying read 500 ms after the
        // write. A lastFrame of -1 means no frame came first.
        if (link.WriteTimesExact()) {
            if (lastFrame >= 0) {
                EXPECT_GE(packets[0].timeNs - lastFrame, 500'000'000) << "500 ms after the stop";
            }
            EXPECT_GE(packets[2].timeNs - packets[1].timeNs, 500'000'000);
        }
        EXPECT_NE(theChannelState.positionTimer, 0u) << "the stream runs again";
        EXPECT_FALSE(framework::IsWaitCursorShown());

        EXPECT_EQ(ServoBlock()[4], 40);
        EXPECT_EQ(d.m_servo.recall.deadBand, 40);
        // Recall after a Write brings back what was written.
        d.m_deadBandSlider.SetPos(80);
        // ControlsToSettings moves the slider's 80 into the settings before Recall, so the 40 seen
        // afterwards comes from the recall block.
        d.ControlsToSettings();
        d.SendCommand(ID_CONNECTION_RECALL);
        EXPECT_EQ(d.m_deadBandSlider.GetPos(), 40);
    });
}

TEST_P(ConnectionCommandsTest, WriteToAnotherServoTypeIsRefused) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // The ID byte changes to 2 after connecting, so the read before the write finds another
        // type. The window then sends no write packet, stays connected and keeps the stream.
        sim_set_servo_id(2, 0x0203);
        sim_clear_logs();
        d.SendCommand(ID_CONNECTION_WRITE);
        ExpectOneBox("This data is not compatible with the connected servo.");
        EXPECT_EQ(Commands(), std::vector<std::uint8_t>{0x05}) << "no write packet";
        EXPECT_TRUE(d.m_connected);
        EXPECT_NE(theChannelState.positionTimer, 0u);
    });
}

TEST_P(ConnectionCommandsTest, WriteWhoseReadBackDiffersIsAWriteError) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // The servo answers for any second ID with its own, so the read-back carries another.
        sim_set_servo_id(1, 0x7777);
        sim_set_answer_any_id_word(1);
        // When the read-back check fails, recall must stay as it was before the write.
        const ServoSettings recall = d.m_servo.recall;
        d.SendCommand(ID_CONNECTION_WRITE);
        ExpectOneBox("Write error");
        EXPECT_EQ(d.m_servo.recall, recall);
    });
}

TEST_P(ConnectionCommandsTest, DefaultAnsweredNoChangesNothing) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        const auto timer = theChannelState.positionTimer;
        const ServoSettings settings = d.m_servo.settings;
        sim_clear_logs();
        // No is queued for the confirmation, which has no owner window; nothing is sent,
        // positionTimer keeps its value and the settings stay.
        ui.answers.push_back(framework::IDNO);
        d.SendCommand(ID_FILE_DEFAULT);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "The data will be initialized to the default. Are you sure?");
        EXPECT_EQ(ui.boxes[0].caption, "Tarnwick");
        EXPECT_EQ(ui.boxes[0].flags, 52u);
        EXPECT_FALSE(ui.boxes[0].ownedByWindow);
        EXPECT_TRUE(Packets().empty());
        EXPECT_EQ(theChannelState.positionTimer, timer);
        EXPECT_EQ(d.m_servo.settings, settings);
    });
}

TEST_P(ConnectionCommandsTest, DefaultResetsTheServoAndShowsItsNewSettings) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // The stretcher's 9 from SetUp must become 5 after Default.
        ASSERT_EQ(d.m_stretcherSlider.GetPos(), 9);
        sim_clear_logs();
        ui.answers.push_back(framework::IDYES);
        d.SendCommand(ID_FILE_DEFAULT);
        // The one box is the Yes/No question itself.
        EXPECT_EQ(ui.boxes.size(), 1u) << "success shows no message";

        std::int64_t lastFrame = 0;
        const auto packets = PacketsAfterLastFrame(&lastFrame);
        // Default sends three packets with commands 0x5D, 0x00 and 0x05, the last a read of the
        // new settings.
        ASSERT_EQ(packets.size(), 3u);
        EXPECT_EQ(Unreversed(packets[0].bytes)[15], 0x5D);
        EXPECT_EQ(Unreversed(packets[1].bytes)[15], 0x00);
        EXPECT_EQ(Unreversed(packets[2].bytes)[15], 0x05);
        // Where write times are exact, the gaps are at least 500 ms after the last frame, 100 ms
        // between the first two packets and 500 ms before the read.
        if (link.WriteTimesExact()) {
            if (lastFrame >= 0) {
                EXPECT_GE(packets[0].timeNs - lastFrame, 500'000'000);
            }
            EXPECT_GE(packets[1].timeNs - packets[0].timeNs, 100'000'000);
            EXPECT_GE(packets[2].timeNs - packets[1].timeNs, 500'000'000);
        }

        EXPECT_EQ(d.m_stretcherSlider.GetPos(), 5) << "the factory value";
        EXPECT_EQ(d.m_servo.recall, d.m_servo.settings);
        EXPECT_EQ(d.m_idWord, 0x0203) << "the servo keeps its ID";
        EXPECT_NE(theChannelState.positionTimer, 0u);
    });
}

TEST_P(ConnectionCommandsTest, RecallSendsTheLastReadBlockWithTheApplyCommand) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // The block read at connect; the reverse button and the damper slider then change the
        // settings so that Recall has something to undo.
        const ServoSettings read = d.m_servo.recall;
        Click(d, IDC_REVERSE_NORMAL);
        PressKey(d, IDC_DAMPER_SLIDER, kRight);
        sim_clear_logs();
        Click(d, IDC_RECALL);
        const auto packets = Packets();
        ASSERT_EQ(packets.size(), 1u);
        // Recall sends one packet with command 0x01 at byte 15 and the first 14 bytes of the read
        // block in bytes 1 to 14; the settings return to the read values.
        const auto apply = Unreversed(packets[0].bytes);
        EXPECT_EQ(apply[15], 0x01);
        for (size_t i = 0; i < 14; ++i) {
            EXPECT_EQ(apply[1 + i], read.Bytes()[i]) << "byte " << i;
        }
        EXPECT_EQ(d.m_servo.settings, read);
    });
}

// Runs every test above once per link from AllLinks, named by LinkName.
INSTANTIATE_TEST_SUITE_P(Links, ConnectionCommandsTest, AllLinks(), LinkName);

// A GPS receiver on a chip of the same vendor, which the driver library lists before the adapter:
// Connect passes it over and reads the servo behind the adapter, and after Disconnect the next
// Connect goes to the adapter first. The window has no control for it.
class SeveralAdaptersWindowTest : public WindowTest {};

TEST_F(SeveralAdaptersWindowTest, ConnectFindsTheServoBehindTheSecondDeviceAndKeepsIt) {
    ShowNoSerialPorts();
    UseAdapterPort("");
    sim_set_foreign_devices(1, 0);
    sim_set_servo_id(1, 0x0203);
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        EXPECT_TRUE(ui.boxes.empty()) << "the device in front opens at start as any adapter does";
        sim_clear_logs();
        AnswerConnect(1, 0x0203);
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(d.m_idWord, 0x0203);
        // FT_Open is called for index 0, the foreign device, and then for index 1, behind which
        // the servo answers.
        EXPECT_EQ(CallsOf({"FT_Open"}), (std::vector<std::string>{"FT_Open(0)", "FT_Open(1)"}));

        d.SendCommand(ID_CONNECTION_DISCONNECT);
        // The logs are cleared after Disconnect, so the checks below see only the second Connect.
        sim_clear_logs();
        AnswerConnect(1, 0x0203);
        d.SendCommand(ID_CONNECTION_CONNECT);
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(CallsOf({"FT_Open"}), std::vector<std::string>{"FT_Open(1)"});
        EXPECT_EQ(Packets().size(), 1u) << "one read request, to the servo";
    });
}

} // namespace
