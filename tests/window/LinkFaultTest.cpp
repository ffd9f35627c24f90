// Faults of the line between the program and the servo, over each link: the adapter that goes
// away in the middle of the stream or of an exchange and comes back, and replies that are cut
// short, garbled or too long. Each shows its message, and nothing is lost.

#include "WindowFixture.h"
#include "platform/SerialPort.h"

#include <fstream>

using namespace testing_sim;
using namespace res;
using namespace window_driver;

namespace {

// Waits, processing events, until the condition holds or a generous limit passes.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 300 && !condition(); ++i) {
        Wait(10);
    }
    return condition();
}

class LinkFaultTest : public LinkedWindowTest {
protected:
    void SetUp() override {
        LinkedWindowTest::SetUp();
        sim_set_servo_id(1, 0x0203);
    }

    // The texts of the boxes shown since the given count.
    std::vector<std::string> BoxesFrom(size_t first) const {
        std::vector<std::string> texts;
        for (size_t i = first; i < ui.boxes.size(); ++i) {
            texts.push_back(ui.boxes[i].text);
        }
        return texts;
    }

    static std::vector<std::string> Texts(std::initializer_list<const char*> texts) {
        return {texts.begin(), texts.end()};
    }

    static Block RecordOf(const CTarnwickDlg& d) {
        return Block(d.m_servo.settings.Bytes(), d.m_servo.settings.Bytes() + 15);
    }
};

TEST_P(LinkFaultTest, AdapterGoneInTheMiddleOfTheStreamFailsEachCommandUntilItIsBack) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        const Block stored = ServoBlock();
        ASSERT_TRUE(WaitFor([] { return sim_servo_position() >= 0; })) << "the stream runs";

        sim_unplug();
        Wait(200); // some frames fail meanwhile
        EXPECT_TRUE(ui.boxes.empty()) << "the stream drops its frames without a word";
        EXPECT_NE(theChannelState.positionTimer, 0u) << "and goes on";

        size_t boxes = ui.boxes.size();
        d.SendCommand(ID_CONNECTION_WRITE);
        EXPECT_EQ(BoxesFrom(boxes), Texts({"The Dovan is not working."}));
        boxes = ui.boxes.size();
        ui.answers.push_back(framework::IDYES);
        d.SendCommand(ID_FILE_DEFAULT);
        EXPECT_EQ(
            BoxesFrom(boxes),
            Texts({"The data will be initialized to the default. Are you sure?", "Write error"}));
        boxes = ui.boxes.size();
        PressKey(d, IDC_DEAD_BAND_SLIDER, kRight);
        EXPECT_EQ(BoxesFrom(boxes), Texts({"Write error"})) << "one box for an editor change";
        EXPECT_TRUE(d.m_connected) << "the window stays usable";

        // Connect while it is still away.
        d.SendCommand(ID_CONNECTION_DISCONNECT);
        boxes = ui.boxes.size();
        Connect(d);
        EXPECT_EQ(BoxesFrom(boxes), Texts({"A Dovan is not connected."}));

        // Back again: the next Connect opens it and reads the servo, and the stream reaches it.
        sim_replug();
        boxes = ui.boxes.size();
        Connect(d);
        EXPECT_EQ(BoxesFrom(boxes), Texts({}));
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(RecordOf(d), stored) << "what the servo holds, unchanged by the failures";
        EXPECT_EQ(ServoBlock(), stored);
        d.m_positionSlider.SetPos(1700);
        PressKey(d, IDC_POSITION_SLIDER, kRight);
        const int target = d.m_positionSlider.GetPos();
        EXPECT_TRUE(WaitFor([&] { return sim_servo_position() == target; }));
    });
}

TEST_P(LinkFaultTest, AdapterGoneAfterTheWritePacketLeavesTheServoWithWhatItTook) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        const ServoSettings recall = d.m_servo.recall;
        d.m_deadBandSlider.SetPos(44);
        StopChannelStream();    // so that the writes counted from here are Write's own
        sim_unplug_at_write(2); // its read request, then its write packet
        d.SendCommand(ID_CONNECTION_WRITE);
        EXPECT_EQ(BoxesFrom(0), Texts({"The Dovan is not working."})) << "the read-back failed";
        EXPECT_EQ(ServoBlock()[4], 44) << "the servo stored the block all the same";
        EXPECT_EQ(d.m_servo.recall, recall) << "what was last verified stays the recall";
    });
}

struct ReplyFault {
    const char* name;
    int mode;      // sim_set_corrupt_replies
    bool connects; // whether Connect gets the block in spite of it
};

TEST_P(LinkFaultTest, SpoiledRepliesAreReadErrorsAndLeaveNothingBehind) {
    const ReplyFault faults[] = {
        {"half a reply", 3, false},
        {"noise instead of a reply", 4, false},
        {"a reply with more bytes after it", 5, true},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        ui.boxes.clear();
        InWindow([&](ObservedDlg& d) {
            sim_set_corrupt_replies(f.mode);
            Connect(d);
            EXPECT_EQ(d.m_connected, f.connects);
            EXPECT_EQ(BoxesFrom(0), f.connects ? Texts({}) : Texts({"Read error"}));

            // The servo mends its ways: nothing of the spoiled replies is left to spoil the next
            // exchange.
            sim_set_corrupt_replies(0);
            if (!d.m_connected) {
                Connect(d);
                ASSERT_TRUE(d.m_connected);
            }
            EXPECT_EQ(RecordOf(d), ServoBlock());
            const size_t boxes = ui.boxes.size();
            d.m_deadBandSlider.SetPos(31);
            d.SendCommand(ID_CONNECTION_WRITE);
            EXPECT_EQ(BoxesFrom(boxes), Texts({"The writing suceeded."}));
            EXPECT_EQ(ServoBlock()[4], 31);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkFaultTest, AllLinks(), LinkName);

#if !defined(_WIN32)
// A serial port can be taken by another program (a modem manager probing a new port, a terminal)
// while the adapter is away; the driver library's device has no such neighbour.
class SerialPortTakenTest : public LinkFaultTest {};

TEST_P(SerialPortTakenTest, PortThatAnotherProgramTookIsNotConnectedUntilItIsFreeAgain) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        const Block stored = ServoBlock();
        sim_unplug();
        d.SendCommand(ID_CONNECTION_DISCONNECT);
        sim_replug();
        platform::SerialPort other;
        ASSERT_EQ(other.Open(link.Port()), platform::SerialError::none);

        const int requests = sim_servo_read_requests();
        size_t boxes = ui.boxes.size();
        Connect(d);
        // The program that holds it is this one, by the name and process ID the system shows.
        std::ifstream comm("/proc/self/comm");
        std::string self;
        std::getline(comm, self);
        const std::string inUse =
            "The port " + link.Port() + " is in use by another program: " + self + " (process " +
            std::to_string(::getpid()) + "). Close that program and try again.";
        EXPECT_EQ(BoxesFrom(boxes), Texts({inUse.c_str()}));
        EXPECT_FALSE(d.m_connected);
        EXPECT_EQ(sim_servo_read_requests(), requests) << "nothing went to the servo";

        other.Close();
        boxes = ui.boxes.size();
        Connect(d);
        EXPECT_EQ(BoxesFrom(boxes), Texts({}));
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(RecordOf(d), stored);
    });
}

INSTANTIATE_TEST_SUITE_P(Links, SerialPortTakenTest, ::testing::Values(Link::serial), LinkName);
#endif

} // namespace
