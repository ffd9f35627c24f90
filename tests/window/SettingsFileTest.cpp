/*
 * Drives the settings window's file commands and the command line's read against real files in a
 * per-test folder, and checks what ends up on disk and in the window. Each action first queues the
 * scripted answer on ui (a path for the file dialog, or a yes or no for a question), then sends
 * the menu command, and afterwards inspects the message boxes and file dialogs recorded in ui. The
 * fixture makes the folder before each test and removes it after, detaching a tmpfs mounted on it
 * first. Two parameterised suites run through many awkward inputs: BadInputTest opens every kind
 * of path, and SaveTest saves over every kind of existing file in three ways. SaveTest compares a
 * full listing of the folder taken before the save with one taken after.
 */
#include "WindowFixture.h"
#include "app/CommandRunner.h"
#include "support/FileSetup.h"
#include "support/TestFolder.h"
#include "support/WithoutPermissionOverride.h"

#if !defined(_WIN32)
#include <sys/mount.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace testing_sim;
using namespace res;
using namespace window_driver;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsFileTest : public WindowTest {
protected:
    // The base set-up runs first, then the folder is made, including any missing parents.
    void SetUp() override {
        WindowTest::SetUp();
        folder = TestFolder("tarnwick-files");
        fs::create_directories(folder);
    }

    // The detach comes before the folder is removed. Otherwise the removal would act on the tmpfs
    // contents rather than on the folder itself. MNT_DETACH unmounts even while the mount is still
    // busy.
    void TearDown() override {
#if !defined(_WIN32)
        if (mounted) {
            ::umount2(folder.c_str(), MNT_DETACH);
        }
#endif
        file_setup::RemoveTestFolder(folder);
        WindowTest::TearDown();
    }

    // The whole file is read as raw bytes. A missing or unreadable file gives an empty vector.
    static Bytes Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The file is created or truncated, then exactly the given bytes are written.
    static void Put(const fs::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // A settings block is 15 bytes. Every file test compares these against the disk.
    static Bytes BytesOf(const ServoSettings& s) {
        return Bytes(s.Bytes(), s.Bytes() + 15);
    }

    // A small file system of the test's own on the folder; false where the machine refuses it.
    bool MountSmallFileSystem(const char* options) {
#if defined(_WIN32)
        static_cast<void>(options);
        return false;
#else
        // The mount is tried only when this environment variable is set. Otherwise the result is
        // false and the caller skips its test.
        if (std::getenv("TARNWICK_PRIVATE_MOUNTS") == nullptr) {
            return false;
        }
        // The options string, such as "size=64k", is passed as the tmpfs mount data.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
            return false;
        }
        // This is recorded so that TearDown detaches the mount.
        mounted = true;
        return true;
#endif
    }

    // A path as the window has it: UTF-8 on every system.
    static std::string PathText(const fs::path& path) {
        // The u8string is copied byte for byte, so a non-ASCII name such as Grüße reaches the
        // window as UTF-8.
        const std::u8string text = path.u8string();
        return {text.begin(), text.end()};
    }

    // The path is queued before the command is sent, because the open dialog the command shows
    // takes the next queued path.
    void OpenFile(CTarnwickDlg& d, const fs::path& path) {
        ui.filePaths.push_back(PathText(path));
        d.SendCommand(ID_FILE_OPEN);
    }

    void SaveFileAs(CTarnwickDlg& d, const fs::path& path) {
        ui.filePaths.push_back(path.string());
        d.SendCommand(ID_FILE_SAVE_AS);
    }

    // Asserts that exactly one box came up, with the given text, the caption "Error" and flags 16.
    void ExpectOneBox(const char* text) {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, text);
        EXPECT_EQ(ui.boxes[0].caption, "Error");
        EXPECT_EQ(ui.boxes[0].flags, 16u);
    }

    fs::path folder;
    bool mounted = false;
};

// After saving, the test changes the reverse, smoother, boost and ID. Opening the saved file must
// restore everything except the ID word and ID byte, which keep the values set after the save.
TEST_F(SettingsFileTest, SaveThenOpenRoundTripsAllButTheId) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        Click(d, IDC_REVERSE_NORMAL);
        const ServoSettings saved = d.m_servo.settings;
        const fs::path path = folder / "servo.srv";
        SaveFileAs(d, path);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(Content(path), BytesOf(saved)) << "exactly the 15 bytes of the block";
        ASSERT_EQ(ui.fileDialogs.size(), 1u);
        EXPECT_FALSE(ui.fileDialogs[0].open);
        EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "srv");
        EXPECT_EQ(ui.fileDialogs[0].initialFileName, "*.srv");
        EXPECT_EQ(ui.fileDialogs[0].filterDescription, "Orvane servo files (*.srv)");

        Click(d, IDC_SMOOTHER_OFF);
        PressKey(d, IDC_BOOST_SLIDER, kRight);
        // The ID is changed after the save so the test can check that Open leaves it alone.
        d.m_servo.settings.idByte = 9;
        d.m_servo.settings.SetIdWord(0x0909);
        OpenFile(d, path);
        ServoSettings expected = saved;
        expected.idByte = 9;
        expected.SetIdWord(0x0909);
        EXPECT_EQ(d.m_servo.settings, expected);
        // The slider must follow the loaded boost, not just the stored settings.
        EXPECT_EQ(d.m_boostSlider.GetPos(), saved.boost);
        EXPECT_EQ(d.m_idWord, 0x0909);
    });
}

TEST_F(SettingsFileTest, ALongerFileIsNoSettingsFileAndLoadsNothing) {
    // 20 bytes valued 2 to 21. Only the length matters: it is not 15, so the file is refused.
    Bytes content(20);
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<std::uint8_t>(i + 2);
    }
    const fs::path path = folder / "long.srv";
    Put(path, content);
    InWindow([&](ObservedDlg& d) {
        const ServoSettings before = d.m_servo.settings;
        OpenFile(d, path);
        ExpectOneBox("Failed to read the data file.");
        EXPECT_EQ(d.m_servo.settings, before);
        EXPECT_FALSE(d.m_connected);
    });
}

// Opening a valid 15-byte file before connecting still marks the window connected and enables the
// commands. It starts no position timer and sends nothing to the servo.
TEST_F(SettingsFileTest, OpenBeforeConnectEnablesCommandsWithoutStartingTheStream) {
    Bytes content(15, 0x11);
    const fs::path path = folder / "first.srv";
    Put(path, content);
    InWindow([&](ObservedDlg& d) {
        // Logs are cleared so that Writes() holds only what the Open caused.
        sim_clear_logs();
        OpenFile(d, path);
        EXPECT_TRUE(d.m_connected);
        EXPECT_FALSE(d.IsMenuItemEnabled(ID_CONNECTION_CONNECT));
        for (unsigned id : {ID_CONNECTION_WRITE, ID_CONNECTION_RECALL, ID_CONNECTION_DISCONNECT,
                            ID_FILE_DEFAULT, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
            EXPECT_TRUE(d.IsMenuItemEnabled(id)) << id;
        }
        EXPECT_EQ(theChannelState.positionTimer, 0u);
        EXPECT_TRUE(Writes().empty()) << "nothing is sent";
        EXPECT_EQ(d.m_servo.settings.idByte, 0) << "the start-up ID stays";
        EXPECT_EQ(d.m_servo.settings.IdWord(), 0);
    });
}

TEST_F(SettingsFileTest, ShortFilesAreRefusedAndLoadNothing) {
    // Sizes 0, 1 and 14 are all below the 15-byte block. The boxes are cleared and the adapter
    // closed by hand, because the fixture is not set up again between sizes.
    for (size_t size : {0u, 1u, 14u}) {
        SCOPED_TRACE(size);
        ui.boxes.clear();
        theAdapter.Close();
        const fs::path path = folder / ("short" + std::to_string(size) + ".srv");
        Put(path, Bytes(size, 0x22));
        InWindow([&](ObservedDlg& d) {
            const ServoSettings before = d.m_servo.settings;
            OpenFile(d, path);
            ExpectOneBox("Failed to read the data file.");
            EXPECT_EQ(d.m_servo.settings, before);
            EXPECT_FALSE(d.m_connected);
        });
    }
}

TEST_F(SettingsFileTest, MissingFileIsReportedAndItsPathForgotten) {
    const fs::path path = folder / "missing.srv";
    InWindow([&](ObservedDlg& d) {
        const ServoSettings before = d.m_servo.settings;
        OpenFile(d, path);
        ExpectOneBox("Failed to read the data file.");
        EXPECT_EQ(d.m_servo.settings, before);
        EXPECT_FALSE(d.m_connected);
        // A failed Open leaves no remembered path behind.
        EXPECT_FALSE(d.m_hasFilePath);
        EXPECT_EQ(d.m_filePath, "");
    });
}

// A file that could not be opened is not the window's file: Save asks where to save, even after
// another file was saved before, and the file that failed keeps what it had.
TEST_F(SettingsFileTest, SaveAfterAFailedOpenAsksThroughSaveAs) {
    const fs::path saved = folder / "saved.srv";
    const fs::path failed = folder / "fourteen.srv";
    const Bytes fourteen(14, 0x44);
    Put(failed, fourteen);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        SaveFileAs(d, saved);
        ASSERT_TRUE(d.m_hasFilePath);
        OpenFile(d, failed);
        ExpectOneBox("Failed to read the data file.");

        // The dialog count is noted, and nullopt is queued so the save dialog is cancelled. Save
        // must then show a dialog and write nothing.
        const auto dialogs = ui.fileDialogs.size();
        ui.filePaths.push_back(std::nullopt);
        d.SendCommand(ID_FILE_SAVE);
        ASSERT_EQ(ui.fileDialogs.size(), dialogs + 1) << "Save asks for a name";
        EXPECT_FALSE(ui.fileDialogs.back().open);
        EXPECT_EQ(Content(failed), fourteen);

        // A successful Open is remembered as before: Save then writes there without a word.
        OpenFile(d, saved);
        // The only box is still the one from the failed Open, so the successful Open added none.
        EXPECT_EQ(ui.boxes.size(), 1u);
        d.SendCommand(ID_FILE_SAVE);
        // No further dialog came up, so Save wrote straight to the path that was opened.
        EXPECT_EQ(ui.fileDialogs.size(), dialogs + 2);
        EXPECT_EQ(Content(failed), fourteen);
        EXPECT_EQ(Content(saved), BytesOf(d.m_servo.settings));
    });
}

// A no to the question keeps the old three bytes and remembers no path. A yes then writes the
// block, and the path is remembered for later saves.
TEST_F(SettingsFileTest, OverwriteQuestionNamesTheFileAndNoWritesNothing) {
    const fs::path path = folder / "kept.srv";
    const Bytes old{1, 2, 3};
    Put(path, old);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(framework::IDNO);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "The file kept.srv already exist. May I overwrite the file?");
        EXPECT_EQ(ui.boxes[0].caption, "Save file");
        EXPECT_EQ(ui.boxes[0].flags, framework::MB_YESNO | framework::MB_ICONEXCLAMATION);
        EXPECT_EQ(Content(path), old);
        EXPECT_FALSE(d.m_hasFilePath);

        ui.answers.push_back(framework::IDYES);
        SaveFileAs(d, path);
        EXPECT_EQ(Content(path), BytesOf(d.m_servo.settings));
        EXPECT_TRUE(d.m_hasFilePath);

        // Save to the remembered path asks neither for a name nor for leave.
        const auto dialogs = ui.fileDialogs.size();
        const auto boxes = ui.boxes.size();
        Click(d, IDC_SMOOTHER_OFF);
        d.SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(ui.fileDialogs.size(), dialogs);
        EXPECT_EQ(ui.boxes.size(), boxes);
        EXPECT_EQ(Content(path), BytesOf(d.m_servo.settings));
    });
}

TEST_F(SettingsFileTest, GermanOverwriteQuestionRunsTheNameTogether) {
    platform::SetThreadUILanguage(1031);
    const fs::path path = folder / "alt.srv";
    Put(path, {1});
    InWindow([&](ObservedDlg& d) {
        // The window is marked connected without going through Connect, which is enough for Save
        // As to run here.
        d.SetConnected(true);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The asserted German text has the file name joined to the words on both sides, exactly as
        // the window produces it.
        EXPECT_EQ(ui.boxes[0].text, "Die Dateialt.srvist bereits vorhanden! Überschreiben?");
    });
}

// Both dialogs are cancelled through a queued nullopt. Both must still have been shown, and
// nothing may be written, loaded or remembered.
TEST_F(SettingsFileTest, CancellingEitherDialogChangesNothing) {
    InWindow([&](ObservedDlg& d) {
        d.SetConnected(true);
        const ServoSettings before = d.m_servo.settings;
        ui.filePaths.push_back(std::nullopt);
        d.SendCommand(ID_FILE_SAVE_AS);
        ui.filePaths.push_back(std::nullopt);
        d.SendCommand(ID_FILE_OPEN);
        EXPECT_EQ(ui.fileDialogs.size(), 2u);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_FALSE(d.m_hasFilePath);
        EXPECT_EQ(d.m_servo.settings, before);
        EXPECT_TRUE(fs::is_empty(folder));
    });
}

TEST_F(SettingsFileTest, AFolderThatTakesNoNewFileRefusesAndThePathIsTriedAgain) {
    const fs::path path = folder / "locked.srv";
    if (!file_setup::KeepNewFilesOut(folder)) {
        GTEST_SKIP() << "no folder can be kept from taking new files here";
    }
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // Held for the rest of the callback, so that both the Save As and the later Save run under
        // it.
        const WithoutPermissionOverride obeyPermissions;
        SaveFileAs(d, path);
        ExpectOneBox("Failed to create the file.");
        EXPECT_FALSE(fs::exists(path));
        // The path is remembered even though the file could not be created, so Save tries the same
        // path again and shows a second, identical box.
        EXPECT_TRUE(d.m_hasFilePath);
        d.SendCommand(ID_FILE_SAVE);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "Failed to create the file.");
        EXPECT_TRUE(fs::is_empty(folder));
    });
}

// A 64 KiB tmpfs is filled up before saving over a 15-byte file. The first box is the overwrite
// question and the second is the out-of-space message. The old bytes must survive the failed save.
TEST_F(SettingsFileTest, FullDiskKeepsTheOldFile) {
    if (!MountSmallFileSystem("size=64k")) {
        GTEST_SKIP() << "this machine refuses a private tmpfs mount, needed to fill a disk";
    }
    const fs::path path = folder / "full.srv";
    const Bytes old(15, 0x44);
    Put(path, old);
    {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Blocks of 4096 bytes are written until a write fails, which here means the file system
        // is full.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(framework::IDYES);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "There is not enough space in the drive.");
        EXPECT_EQ(Content(path), old);
    });
    // Only full.srv and filler may remain afterwards.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
        << "no half-written file is left behind";
}

struct OpenCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare;
    bool loads;
    friend std::ostream& operator<<(std::ostream& out, const OpenCase& c) { return out << c.name; }
};

// Writes bytes 0x30 + i % 7, so nine bytes come out as 30 31 32 33 34 35 36 30 31 and each file
// has known contents.
fs::path FileOf(const fs::path& folder, size_t size) {
    const fs::path path = folder / ("size" + std::to_string(size) + ".srv");
    Bytes content(size);
    for (size_t i = 0; i < size; ++i) {
        content[i] = static_cast<std::uint8_t>(0x30 + i % 7);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()),
               static_cast<std::streamsize>(content.size()));
    return path;
}

// Each OpenCase runs once in the settings file fixture.
class BadInputTest : public SettingsFileTest, public ::testing::WithParamInterface<OpenCase> {};

// Whatever is opened, either the block loads whole, or "Failed to read the data file." is shown
// and nothing of the record changes.
TEST_P(BadInputTest, OpensOrRefusesWithoutLosingAnything) {
    const auto& c = GetParam();
    const fs::path path = c.prepare(folder);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        const ServoSettings before = d.m_servo.settings;
        {
            // The scope limits this to the Open itself, so reading the file back afterwards is not
            // affected.
            const WithoutPermissionOverride obeyPermissions;
            OpenFile(d, path);
        }
        if (c.loads) {
            EXPECT_TRUE(ui.boxes.empty());
            const Bytes file = Content(path);
            const Bytes loaded = BytesOf(d.m_servo.settings);
            // Byte 0 and bytes 4 to 14 come from the file, while bytes 1 to 3 keep the ID the
            // window had before. The cases that load are all exactly 15 bytes, so both ranges
            // exist.
            EXPECT_TRUE(std::equal(loaded.begin() + 4, loaded.end(), file.begin() + 4));
            EXPECT_EQ(loaded[0], file[0]);
            EXPECT_TRUE(
                std::equal(loaded.begin() + 1, loaded.begin() + 4, BytesOf(before).begin() + 1))
                << "the ID stays";
        } else {
            ExpectOneBox("Failed to read the data file.");
            EXPECT_EQ(d.m_servo.settings, before);
        }
        // The window stays connected either way. It remembers the path only when the file loaded.
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(d.m_filePath, c.loads ? PathText(path) : "");
    });
}

// A path to something that is there already, such as a device.
std::function<fs::path(const fs::path&)> Given(const char* path) {
    // The folder is ignored; the fixed path, such as a device, is returned as it is.
    return [path](const fs::path&) { return fs::path(path); };
}

// Only a plain file of exactly 15 bytes is a settings file. Nothing else may keep the window
// waiting: not a pipe that no program writes to, not a device that never ends.
std::vector<OpenCase> OpenCases() {
    std::vector<OpenCase> cases = {
        {"Empty", [](const fs::path& f) { return FileOf(f, 0); }, false},
        {"OneByte", [](const fs::path& f) { return FileOf(f, 1); }, false},
        {"FourteenBytes", [](const fs::path& f) { return FileOf(f, 14); }, false},
        {"FifteenBytes", [](const fs::path& f) { return FileOf(f, 15); }, true},
        {"SixteenBytes", [](const fs::path& f) { return FileOf(f, 16); }, false},
        {"FourKilobytes", [](const fs::path& f) { return FileOf(f, 4096); }, false},
        {"SparseGigabyte",
         [](const fs::path& f) {
             const fs::path path = FileOf(f, 15);
             // The file is extended to 1 << 30 bytes, 1,073,741,824 in all, so its length is not
             // 15 although only 15 bytes were written.
             fs::resize_file(path, std::uintmax_t{1} << 30);
             return path;
         },
         false},
        {"GermanAndJapaneseName",
         [](const fs::path& f) {
             const fs::path path = f / fs::path(u8"Grüße-設定.srv");
             fs::rename(FileOf(f, 15), path);
             return path;
         },
         true},
        {"GermanAndJapaneseNameSixteenBytes",
         [](const fs::path& f) {
             const fs::path path = f / fs::path(u8"Übung-設定.srv");
             fs::rename(FileOf(f, 16), path);
             return path;
         },
         false},
        {"LinkToAGoodFile",
         [](const fs::path& f) {
             const fs::path target = FileOf(f, 15);
             const fs::path link = f / "link.srv";
             // Where no link can be made, the file itself stands in.
             return file_setup::MakeSymbolicLink(target.filename(), link) ? link : target;
         },
         true},
        {"AFolder",
         [](const fs::path& f) {
             fs::create_directory(f / "folder.srv");
             return f / "folder.srv";
         },
         false},
        {"NoReadPermission",
         [](const fs::path& f) {
             const fs::path path = FileOf(f, 15);
             file_setup::TakeAwayAllPermissions(path);
             return path;
         },
         false},
        {"MissingFolder", [](const fs::path& f) { return f / "none" / "x.srv"; }, false},
    };
#if defined(_WIN32)
    // Names of devices, including one with an extension, which must all be refused like any other
    // non-file.
    for (const char* device : {"NUL", "CON", "COM1", "nul.srv"}) {
        cases.push_back({device, Given(device), false});
    }
#else
    cases.push_back({"APipeWithoutWriter",
                     [](const fs::path& f) {
                         const fs::path path = f / "pipe.srv";
                         // A FIFO with mode 0600 that no program writes to. Opening it for reading
                         // without care would block.
                         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                         return path;
                     },
                     false});
    cases.push_back({"DevZero", Given("/dev/zero"), false});
    cases.push_back({"DevUrandom", Given("/dev/urandom"), false});
    cases.push_back({"DevNull", Given("/dev/null"), false});
#endif
    return cases;
}

// Test names become the case names, with dots turned into underscores because test names allow
// only letters, digits and underscores. For example, "nul.srv" becomes "nul_srv".
INSTANTIATE_TEST_SUITE_P(Files, BadInputTest, ::testing::ValuesIn(OpenCases()),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(SettingsFileTest, SaveIntoAMissingFolderFailsToCreate) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        SaveFileAs(d, folder / "none" / "x.srv");
        ExpectOneBox("Failed to create the file.");
        // The failed save must not create the missing folder.
        EXPECT_FALSE(fs::exists(folder / "none"));
    });
}

#if !defined(_WIN32)
// Whether a pipe is there is asked without opening it, which would wait for a writer; a pipe is
// then no file to save into.
TEST_F(SettingsFileTest, SaveAsOntoAPipeAsksThenRefusesWithoutWaiting) {
    // The pipe exists, so the overwrite question comes first. A yes must then lead to a refusal,
    // not a wait, and the pipe must remain the only entry in the folder.
    const fs::path path = folder / "pipe.srv";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(framework::IDYES);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, "The file pipe.srv already exist. May I overwrite the file?");
        EXPECT_EQ(ui.boxes[1].text, "Failed to create the file.");
        EXPECT_TRUE(fs::is_fifo(path));
    });
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}
#endif

TEST_F(SettingsFileTest, SaveOverAReadOnlyFileKeepsIt) {
    const fs::path path = folder / "readonly.srv";
    const Bytes old(15, 0x55);
    Put(path, old);
    // Only the owner may read the file, so replacing it must fail once permissions are obeyed.
    fs::permissions(path, fs::perms::owner_read);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(framework::IDYES);
        {
            const WithoutPermissionOverride obeyPermissions;
            SaveFileAs(d, path);
        }
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "Failed to create the file.");
        EXPECT_EQ(Content(path), old);
    });
}

// Saving keeps what the user had. Each case makes files as a user keeps them and saves to one of
// them in each of the three ways the program saves; then either every name of the file holds
// the new block and everything else is as it was, or the user was told why not and everything is
// as it was, the old file whole and nothing new left behind.

enum class Way { saveAs, save, commandLine };

std::ostream& operator<<(std::ostream& out, Way way) {
    // Gives the suffix appended to each SaveTest name.
    return out << (way == Way::saveAs ? "SaveAs" : way == Way::save ? "Save" : "CommandLine");
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Each byte is written in lowercase hexadecimal without padding and followed by a space. For
// example, bytes 0x5A and 0x05 give "5a 5 ".
std::string Hex(const std::string& bytes) {
    std::ostringstream text;
    text << std::hex;
    for (unsigned char b : bytes) {
        text << static_cast<int>(b) << ' ';
    }
    return text.str();
}

std::string ContentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Hex({std::istreambuf_iterator<char>(in), {}});
}

// Everything below the folder: each entry with its file's contents, or where a link points.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status does not follow links, so a link is listed as a link. The iterator does
        // not descend through a folder link, so a linked folder's file is listed once, under its
        // real folder.
        const fs::file_status status = entry.symlink_status();
        entries[Utf8(fs::relative(entry.path(), folder))] =
            fs::is_symlink(status)     ? "link to " + Utf8(fs::read_symlink(entry.path()))
            : fs::is_directory(status) ? "folder"
                                       : ContentOf(entry.path());
    }
    return entries;
}

// The 15-byte block that every pre-existing file starts with, so any change to it can be seen.
const Bytes kOld(15, 0x5A);

// Missing parent folders are made first. The path is returned so a case can build on it.
fs::path WithOld(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(kOld.data()),
               static_cast<std::streamsize>(kOld.size()));
    return path;
}

// What a case made: the path saved to, and every name that must then hold the new block (the
// path, the links on the way to the file, the file's other names).
struct Made {
    fs::path path{};
    std::vector<fs::path> names{};
    const char* skip = nullptr; // why the case cannot be made on this machine
};

// One save scenario. A null failure means the save must succeed and every name in Made must hold
// the new block.
struct SaveCase {
    const char* name;
    std::function<Made(const fs::path& folder)> make;
    const char* failure = nullptr; // the message; none: saved
    // A name that Windows takes for something else: refused there, saved where it is a name.
    bool refusedByWindows = false;
    friend std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.name; }
};

// A case in which the path is the only name whose contents change.
Made Saved(const fs::path& path) {
    return {path, {path}};
}

const SaveCase kSaveCases[] = {
    {"NewFile", [](const fs::path& f) { return Saved(f / u8"Grüße-設定.srv"); }},
    {"ExistingFile", [](const fs::path& f) { return Saved(WithOld(f / u8"Einstellungen.srv")); }},
    {"SymbolicLinks",
     [](const fs::path& f) -> Made {
         // A link to a link to the file, as a synced folder keeps it.
         const fs::path target = WithOld(f / u8"echt" / u8"目標.srv");
         // Builds the chain Kette-鎖.srv to Verknüpfung.srv to echt/目標.srv, with relative targets.
         // A save through the chain must reach the file at its end.
         if (!file_setup::MakeSymbolicLink(fs::path(u8"echt") / u8"目標.srv",
                                           f / u8"Verknüpfung.srv") ||
             !file_setup::MakeSymbolicLink(u8"Verknüpfung.srv", f / u8"Kette-鎖.srv")) {
             return {.skip = "this user may make no symbolic link here"};
         }
         return {f / u8"Kette-鎖.srv", {f / u8"Kette-鎖.srv", f / u8"Verknüpfung.srv", target}};
     }},
    {"FileInALinkedFolder",
     [](const fs::path& f) -> Made {
         const fs::path target = WithOld(f / u8"echt" / u8"設定.srv");
         // A link to the folder echt, so the saved path passes through a linked folder.
         if (!file_setup::MakeSymbolicLink("echt", f / u8"verknüpft", true)) {
             return {.skip = "this user may make no symbolic link here"};
         }
         return {f / u8"verknüpft" / u8"設定.srv", {f / u8"verknüpft" / u8"設定.srv", target}};
     }},
    {"FileWithTwoNames",
     [](const fs::path& f) -> Made {
         const fs::path first = WithOld(f / u8"eins.srv");
         fs::create_directories(f / u8"二");
         // A hard link gives the same file a second name in another folder. Both names must show
         // the new block.
         fs::create_hard_link(first, f / u8"二" / u8"zwei-二.srv");
         return {first, {first, f / u8"二" / u8"zwei-二.srv"}};
     }},
    {"OwnerPermissionsAndAttributes",
     [](const fs::path& f) {
         const fs::path path = WithOld(f / u8"geteilt-共有.srv");
         // Whatever WhatTheFileHas reports for the file must be the same after the save.
         file_setup::GiveUnusualOwnershipAndAttributes(path);
         return Saved(path);
     }},
    {"FolderThatTakesNoNewFile",
     [](const fs::path& f) -> Made {
         const fs::path path = WithOld(f / u8"Ablage-棚" / u8"vorbereitet.srv");
         if (!file_setup::KeepNewFilesOut(path.parent_path())) {
             return {.skip = "no folder can be kept from taking new files here"};
         }
         return Saved(path);
     }},
    {"NewFileInAFolderThatTakesNone",
     [](const fs::path& f) -> Made {
         fs::create_directories(f / u8"Ablage-棚");
         if (!file_setup::KeepNewFilesOut(f / u8"Ablage-棚")) {
             return {.skip = "no folder can be kept from taking new files here"};
         }
         // Saving a new file into a folder that takes no new files must fail with this message.
         return Saved(f / u8"Ablage-棚" / u8"neu-新.srv");
     },
     "Failed to create the file."},
    {"ReadOnlyFile",
     [](const fs::path& f) {
         const fs::path path = WithOld(f / u8"schreibgeschützt-読取.srv");
         fs::permissions(path,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return Saved(path);
     },
     "Failed to create the file."},
    {"PathIsAFolder",
     [](const fs::path& f) {
         fs::create_directories(f / u8"Ordner-フォルダ.srv");
         return Saved(f / u8"Ordner-フォルダ.srv");
     },
     "Failed to create the file."},
    {"FolderIsAFile",
     [](const fs::path& f) { return Saved(WithOld(f / u8"Datei-ファイル.srv") / u8"innen.srv"); },
     "Failed to create the file."},
    {"DeviceName", [](const fs::path& f) { return Saved(f / u8"CON.srv"); },
     "Failed to create the file.", true},
    {"TrailingDot",
     [](const fs::path& f) {
         // Windows would write the file without the dot, which is there already.
         WithOld(f / u8"Punkt-点.srv");
         // The trailing dot makes a different name wherever it is kept. The file without the dot
         // is already there holding the old block.
         return Saved(f / u8"Punkt-点.srv.");
     },
     "Failed to create the file.", true},
    {"TrailingBlank",
     [](const fs::path& f) {
         WithOld(f / u8"Leerzeichen-空白.srv");
         return Saved(f / u8"Leerzeichen-空白.srv ");
     },
     "Failed to create the file.", true},
    {"Colon",
     [](const fs::path& f) {
         // To Windows a stream of the file before the colon, out of the user's sight.
         WithOld(f / u8"Strom-流");
         return Saved(f / u8"Strom-流:Einstellungen.srv");
     },
     "Failed to create the file.", true},
    {"PathOverMaxPath",
     [](const fs::path& f) {
         // Folders that Windows still takes, 200 characters, and a file name past MAX_PATH (260).
         fs::path inner = f / u8"Überlänge-長い-";
         // The folder name is padded with 'x' up to 200 characters. If it is already 200 or
         // longer, nothing is added. For example, a 60-character path gets 140 'x'.
         inner += std::string(200 - std::min<std::size_t>(200, inner.native().size()), 'x');
         fs::create_directories(inner);
         return Saved(inner / (u8"lang-長-" + std::u8string(80, u8'x') + u8".srv"));
     },
     "Failed to create the file.", true},
};

class SaveTest : public SettingsFileTest,
                 public ::testing::WithParamInterface<std::tuple<SaveCase, Way>> {
protected:
    // Saves the servo's settings to the path in the way given: the block saved, and any message.
    std::pair<Bytes, std::string> Save(Way way, const fs::path& path) {
        // The command line reads the servo into the file. What the simulated servo holds is
        // therefore the block that should have been saved.
        if (way == Way::commandLine) {
            std::ostringstream out;
            std::ostringstream err;
            const std::vector<std::string> arguments{"--read", Utf8(path)};
            int status = 0;
            {
                const WithoutPermissionOverride obeyPermissions;
                status = RunCommandLine("Tarnwick", arguments, out, err);
            }
            std::uint8_t block[15];
            sim_get_servo_block(block);
            std::string message = err.str();
            // Success must print exactly this line. A failure must return kExitFailure and end its
            // message with a newline, which is removed before comparing.
            if (status == kExitSuccess) {
                EXPECT_EQ(out.str(), "The reading succeeded.\n");
            } else {
                EXPECT_EQ(status, kExitFailure);
                EXPECT_TRUE(message.ends_with('\n'));
                message.pop_back();
            }
            return {Bytes(block, block + 15), message};
        }
        Bytes saved;
        InWindow([&](ObservedDlg& d) {
            Connect(d);
            // Boxes are cleared after Connect, so only the boxes from the save are counted.
            ui.boxes.clear();
            saved = BytesOf(d.m_servo.settings);
            const WithoutPermissionOverride obeyPermissions;
            if (way == Way::saveAs) {
                // The yes is queued for the overwrite question; where no question comes, it is not
                // consumed.
                ui.answers.push_back(framework::IDYES); // to the question, where there is one
                ui.filePaths.push_back(Utf8(path));
                d.SendCommand(ID_FILE_SAVE_AS);
            } else {
                // Save writes to a remembered path, so the path is set directly instead of being
                // opened first.
                d.m_filePath = Utf8(path);
                d.m_hasFilePath = true;
                d.SendCommand(ID_FILE_SAVE);
            }
        });
        std::string message;
        // Only boxes captioned "Error" count as the message. A second such box fails the test.
        for (const auto& box : ui.boxes) {
            if (box.caption == "Error") {
                EXPECT_TRUE(message.empty()) << "a second message: " << box.text;
                message = box.text;
            }
        }
        return {saved, message};
    }
};

TEST_P(SaveTest, KeepsWhatTheUserHad) {
    const auto& [c, way] = GetParam();
    const Made made = c.make(folder);
    if (made.skip != nullptr) {
        GTEST_SKIP() << made.skip;
    }
    // Noted before saving, so that a path the save newly created is added to the expected listing.
    const bool pathExisted = fs::exists(made.path);
    const auto before = Listing(folder);
    std::map<fs::path, std::string> had;
    // The recorded facts of every name that already exists. These must stay the same after the
    // save, whether it succeeded or not.
    for (const fs::path& name : made.names) {
        if (fs::exists(name)) {
            had[name] = file_setup::WhatTheFileHas(name);
        }
    }

    const auto [saved, message] = Save(way, made.path);

#if defined(_WIN32)
    const char* failure = c.failure;
#else
    // Outside Windows, names that Windows refuses are ordinary names and must be saved.
    const char* failure = c.refusedByWindows ? nullptr : c.failure;
#endif
    auto expected = before;
    if (failure != nullptr) {
        EXPECT_EQ(message, failure);
    } else {
        EXPECT_EQ(message, "");
        const std::string block = Hex(std::string(saved.begin(), saved.end()));
        for (const fs::path& name : made.names) {
            EXPECT_EQ(ContentOf(name), block) << Utf8(name);
            const std::string key = Utf8(fs::relative(name, folder));
            // A link stays a link, where the system shows links as such.
            if ((expected.contains(key) && !expected[key].starts_with("link to ")) ||
                (name == made.path && !pathExisted)) {
                expected[key] = block;
            }
        }
    }
    // This compares the whole folder, so a temporary file left behind or an altered neighbour
    // fails the test.
    EXPECT_EQ(Listing(folder), expected) << "the old file whole, nothing else touched or left";
    for (const auto& [name, facts] : had) {
        EXPECT_EQ(file_setup::WhatTheFileHas(name), facts) << Utf8(name);
    }
}

// Every save case runs with each of the three ways, giving names such as "NewFileSaveAs".
INSTANTIATE_TEST_SUITE_P(Files, SaveTest,
                         ::testing::Combine(::testing::ValuesIn(kSaveCases),
                                            ::testing::Values(Way::saveAs, Way::save,
                                                              Way::commandLine)),
                         [](const auto& param) {
                             std::ostringstream name;
                             name << std::get<0>(param.param).name << std::get<1>(param.param);
                             return name.str();
                         });

} // namespace
