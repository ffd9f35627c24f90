// A scripted user drives the real window against the simulated servo for a bounded time, with
// random commands, slider moves and file operations, while the simulated adapter injects faults.
//
//   TARNWICK_SOAK_SECONDS  how long to run (default 40)
//   TARNWICK_SOAK_SEED     the random seed (default: from the clock; printed either way)

#include "tests/window/WindowFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unistd.h>

using namespace testing_sim;
using namespace res;
using namespace window_driver;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::set<std::string> kServoFailures = {
    "Read error", "Write error", "A Dovan is not connected.", "The Dovan is not working."};
const std::set<std::string> kWriteTexts = {
    "The writing suceeded.", "This data is not compatible with the connected servo.", "Write error",
    "A Dovan is not connected.", "The Dovan is not working."};
const std::set<std::string> kFileFailures = {"Failed to read the data file.",
                                             "Failed to create the file.",
                                             "There is not enough space in the drive."};
const char* const kDefaultQuestion = "The data will be initialized to the default. Are you sure?";

int EnvironmentNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// Ends the process when the user interface stops making progress: a hang is a failure too.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  if (Clock::now() - Clock::time_point(Clock::duration(beat_.load())) > limit) {
                      std::fprintf(stderr, "no progress for %lld s during: %s\n",
                                   static_cast<long long>(limit.count()), what_.load());
                      std::abort();
                  }
              }
          }) {
        Beat("start");
    }
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    void Beat(const char* what) {
        what_ = what;
        beat_ = Clock::now().time_since_epoch().count();
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<Clock::rep> beat_{0};
    std::atomic<const char*> what_{""};
    std::thread thread_;
};

class SoakTest : public LinkedWindowTest {
protected:
    using Random = std::mt19937;

    void SetUp() override {
        LinkedWindowTest::SetUp();
        folder = fs::temp_directory_path() / ("tarnwick-soak-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        sim_set_servo_id(1, 0x0203);
    }
    void TearDown() override {
        fs::remove_all(folder);
        LinkedWindowTest::TearDown();
    }

    // The boxes shown since the given count, each checked against the texts allowed here.
    void ExpectBoxesFrom(size_t first, const std::set<std::string>& allowed, const char* action) {
        for (size_t i = first; i < ui.boxes.size(); ++i) {
            const auto& box = ui.boxes[i];
            EXPECT_EQ(allowed.count(box.text), 1u) << action << " showed \"" << box.text << "\"";
            if (kServoFailures.count(box.text) != 0 || kFileFailures.count(box.text) != 0) {
                EXPECT_EQ(box.caption, "Error") << action;
                EXPECT_EQ(box.flags, 16u) << action;
            }
        }
    }

    // Whether a packet with this command went out whole since the given write.
    static bool PacketSentSince(size_t firstWrite, std::uint8_t command) {
        const auto writes = Writes();
        for (size_t i = firstWrite; i < writes.size(); ++i) {
            if (writes[i].IsPacket() && writes[i].succeeded &&
                Unreversed(writes[i].bytes)[15] == command) {
                return true;
            }
        }
        return false;
    }

    void InjectFault(Random& random) {
        static const char* const entries[] = {"FT_Write", "FT_Read", "FT_Purge"};
        switch (random() % 7) {
        case 0:
        case 1:
            if (GetParam() == Link::library) {
                sim_fail(entries[random() % 3], static_cast<int>(random() % 20),
                         static_cast<int>(1 + random() % 3));
            } else {
                // A serial port fails as a whole: the line dies at one of the next writes.
                sim_unplug_at_write(static_cast<int>(1 + random() % 20));
            }
            break;
        case 2:
            sim_set_servo_silent(static_cast<int>(random() % 4));
            break;
        case 3:
            // A wrong checksum, a wrong header, half a reply, noise, or more than was asked.
            sim_set_corrupt_replies(static_cast<int>(random() % 6));
            break;
        case 4:
            // Gone in the middle of the session; back when the faults clear, and the next
            // Connect opens it again.
            sim_unplug();
            ++unplugs;
            break;
        default:
            sim_clear_faults();
            sim_unplug_at_write(0);
            sim_set_corrupt_replies(0);
            sim_set_servo_silent(0);
            sim_replug();
            break;
        }
        ++faults;
    }

    // A command from the menu, as the user can give it: not while its item is greyed.
    static void Give(CTarnwickDlg& d, unsigned id) {
        if (d.IsMenuItemEnabled(id)) {
            d.SendCommand(id);
        }
    }

    // One random thing the user does; returns false when the window has closed.
    bool Act(ObservedDlg& d, Random& random, Watchdog& watchdog) {
        const size_t boxes = ui.boxes.size();
        const size_t writes = sim_write_count();
        const int choice = static_cast<int>(random() % 100);
        if (choice < 8) {
            watchdog.Beat("connect");
            AnswerConnect(1, 0x0203, random() % 4 != 0);
            Give(d, ID_CONNECTION_CONNECT);
            ExpectBoxesFrom(boxes, kServoFailures, "Connect");
        } else if (choice < 12) {
            watchdog.Beat("disconnect");
            Give(d, ID_CONNECTION_DISCONNECT);
            EXPECT_EQ(ui.boxes.size(), boxes);
        } else if (choice < 35) {
            watchdog.Beat("position slider");
            PressKey(d, IDC_POSITION_SLIDER, random() % 2 ? kPageUp : kPageDown);
        } else if (choice < 55) {
            watchdog.Beat("setting slider");
            static const int sliders[] = {IDC_NEUTRAL_SLIDER,     IDC_SPEED_SLIDER,
                                          IDC_DEAD_BAND_SLIDER,   IDC_TRAVEL_RIGHT_SLIDER,
                                          IDC_TRAVEL_LEFT_SLIDER, IDC_BOOST_SLIDER,
                                          IDC_DAMPER_SLIDER,      IDC_STRETCHER_SLIDER};
            PressKey(d, sliders[random() % 8], random() % 2 ? kRight : kLeft);
            ExpectBoxesFrom(boxes, kServoFailures, "slider");
        } else if (choice < 67) {
            watchdog.Beat("radio, check box or channel");
            const int pick = static_cast<int>(random() % 12);
            if (pick < 10) {
                Click(d, IDC_REVERSE_NORMAL + pick);
            } else if (pick == 10) {
                Click(d, IDC_SPEED_ENABLE);
            } else {
                d.GetDlgItem(IDC_CHANNEL)->SetFocus();
                PressKey(d, IDC_CHANNEL, random() % 2 ? kDown : kUp);
            }
            ExpectBoxesFrom(boxes, kServoFailures, "setting");
        } else if (choice < 73) {
            watchdog.Beat("write");
            Give(d, ID_CONNECTION_WRITE);
            ExpectBoxesFrom(boxes, kWriteTexts, "Write");
            if (d.m_connected) {
                const bool succeeded =
                    ui.boxes.size() > boxes && ui.boxes.back().text == "The writing suceeded.";
                if (succeeded) {
                    lastWritten =
                        Block(d.m_servo.settings.Bytes(), d.m_servo.settings.Bytes() + 15);
                    ++successfulWrites;
                } else if (PacketSentSince(writes, 0x0D)) {
                    lastWritten.reset(); // the servo may or may not have taken it
                }
            }
        } else if (choice < 76) {
            watchdog.Beat("default");
            const bool yes = random() % 2 == 0;
            ui.answers.push_back(yes ? framework::IDYES : framework::IDNO);
            Give(d, ID_FILE_DEFAULT);
            std::set<std::string> allowed = kServoFailures;
            allowed.insert(kDefaultQuestion);
            ExpectBoxesFrom(boxes, allowed, "Default");
            if (d.m_connected && yes && PacketSentSince(writes, 0x00)) {
                const bool failed = ui.boxes.size() > boxes + 1;
                if (failed) {
                    lastWritten.reset();
                } else {
                    lastWritten =
                        Block(d.m_servo.settings.Bytes(), d.m_servo.settings.Bytes() + 15);
                }
            }
            ui.answers.clear(); // greyed: the question was never asked
        } else if (choice < 80) {
            watchdog.Beat("recall");
            Give(d, ID_CONNECTION_RECALL);
            ExpectBoxesFrom(boxes, kServoFailures, "Recall");
        } else if (choice < 90) {
            watchdog.Beat("files");
            FileOperation(d, random);
        } else if (choice < 97) {
            watchdog.Beat("fault");
            InjectFault(random);
        } else if (choice < 98) {
            watchdog.Beat("unplug");
            // Unplugged in the middle of the stream, and the user ends the program.
            Wait(static_cast<int>(random() % 120));
            sim_unplug();
            ++unplugs;
            return CloseAtRandom(d, random);
        } else {
            watchdog.Beat("close");
            return CloseAtRandom(d, random);
        }
        if (random() % 4 == 0) {
            Wait(static_cast<int>(random() % 60)); // let the stream run
        }
        return true;
    }

    void FileOperation(ObservedDlg& d, Random& random) {
        const size_t boxes = ui.boxes.size();
        const fs::path path = folder / ("s" + std::to_string(random() % 3) + ".srv");
        switch (random() % 4) {
        case 0: {
            // Somebody else's file, possibly too short.
            std::ofstream(path, std::ios::binary) << std::string(random() % 20, '\x21');
            ui.filePaths.push_back(path.string());
            Give(d, ID_FILE_OPEN);
            break;
        }
        case 1:
            ui.filePaths.push_back(path.string());
            Give(d, ID_FILE_OPEN);
            break;
        case 2:
            ui.filePaths.push_back(path.string());
            ui.answers.push_back(random() % 2 ? framework::IDYES : framework::IDNO);
            Give(d, ID_FILE_SAVE_AS);
            break;
        default:
            ui.filePaths.push_back(path.string());
            Give(d, ID_FILE_SAVE);
            break;
        }
        // What the user did not get asked for stays unused.
        ui.filePaths.clear();
        ui.answers.clear();
        for (size_t i = boxes; i < ui.boxes.size(); ++i) {
            const auto& text = ui.boxes[i].text;
            EXPECT_TRUE(kFileFailures.count(text) != 0 || text.rfind("The file ", 0) == 0)
                << "a file operation showed \"" << text << "\"";
        }
    }

    bool CloseAtRandom(ObservedDlg& d, Random& random) {
        switch (random() % 3) {
        case 0:
            d.SendCommand(ID_APP_EXIT);
            break;
        case 1:
            PressKey(d, IDC_POSITION_SLIDER, kEscape);
            break;
        default:
            ClickCloseBox(d);
            break;
        }
        EXPECT_TRUE(d.IsEnded());
        EXPECT_TRUE(d.streamStoppedAtClose);
        EXPECT_TRUE(d.adapterClosedAtClose);
        return false;
    }

    fs::path folder;
    std::optional<Block> lastWritten;
    int successfulWrites = 0;
    int faults = 0;
    int unplugs = 0;
};

TEST_P(SoakTest, RandomUseWithFaultsLosesNothing) {
    const int seconds = EnvironmentNumber("TARNWICK_SOAK_SECONDS", 40);
    const auto seed = static_cast<unsigned>(
        EnvironmentNumber("TARNWICK_SOAK_SEED",
                          static_cast<int>(Clock::now().time_since_epoch().count() & 0x7FFFFFFF)));
    std::printf("soak: %d s, seed %u (TARNWICK_SOAK_SEED=%u repeats it)\n", seconds, seed, seed);
    Random random(seed);
    Watchdog watchdog(std::chrono::seconds(30));
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int sessions = 0;
    int actions = 0;
    while (Clock::now() < end) {
        // A start of the program: the adapter is plugged in and the faults are gone.
        sim_replug();
        sim_clear_faults();
        sim_unplug_at_write(0);
        sim_set_servo_silent(0);
        sim_set_corrupt_replies(0);
        ++sessions;
        ObservedDlg dlg;
        RunWindow(dlg, [&](ObservedDlg& d) {
            while (Clock::now() < end && Act(d, random, watchdog)) {
                ++actions;
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        });
        EXPECT_EQ(theChannelState.positionTimer, 0u);
        EXPECT_EQ(sim_is_open(), 0);
    }
    std::printf("soak: %d sessions, %d actions, %d faults, %d unplugs, %d writes that succeeded\n",
                sessions, actions, faults, unplugs, successfulWrites);
    EXPECT_EQ(sim_collisions(), 0) << "frames were written inside a configuration exchange";
    if (lastWritten) {
        EXPECT_EQ(ServoBlock(), *lastWritten) << "the servo holds what the user last wrote";
    }
    std::printf("soak: the servo's block %s\n",
                lastWritten ? "was checked against the last write"
                            : "was not checked: the last write or reset failed half-way");
}

// The serial port is one more source of faults: it fails as a whole, and its servo's side answers
// from another thread.
INSTANTIATE_TEST_SUITE_P(Links, SoakTest, AllLinks(), LinkName);

} // namespace
