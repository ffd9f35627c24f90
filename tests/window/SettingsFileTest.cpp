#include "WindowFixture.h"
#include "support/TestFolder.h"
#include "support/WithoutPermissionOverride.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace testing_sim;
using namespace res;
using namespace window_driver;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsFileTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        folder = TestFolder("tarnwick-files");
        fs::create_directories(folder);
    }

    void TearDown() override {
        if (mounted) {
            ::umount2(folder.c_str(), MNT_DETACH);
        }
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        WindowTest::TearDown();
    }

    static Bytes Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static void Put(const fs::path& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    static Bytes BytesOf(const ServoSettings& s) { return Bytes(s.Bytes(), s.Bytes() + 15); }

    // A small file system of the test's own on the folder; false where the machine refuses it.
    bool MountSmallFileSystem(const char* options) {
        if (std::getenv("TARNWICK_PRIVATE_MOUNTS") == nullptr) {
            return false;
        }
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0) {
            return false;
        }
        mounted = true;
        return true;
    }

    void OpenFile(CTarnwickDlg& d, const fs::path& path) {
        ui.filePaths.push_back(path.string());
        d.SendCommand(ID_FILE_OPEN);
    }

    void SaveFileAs(CTarnwickDlg& d, const fs::path& path) {
        ui.filePaths.push_back(path.string());
        d.SendCommand(ID_FILE_SAVE_AS);
    }

    void ExpectOneBox(const char* text) {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, text);
        EXPECT_EQ(ui.boxes[0].caption, "Error");
        EXPECT_EQ(ui.boxes[0].flags, 16u);
    }

    fs::path folder;
    bool mounted = false;
};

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
        d.m_servo.settings.idByte = 9;
        d.m_servo.settings.SetIdWord(0x0909);
        OpenFile(d, path);
        ServoSettings expected = saved;
        expected.idByte = 9;
        expected.SetIdWord(0x0909);
        EXPECT_EQ(d.m_servo.settings, expected);
        EXPECT_EQ(d.m_boostSlider.GetPos(), saved.boost);
        EXPECT_EQ(d.m_idWord, 0x0909);
    });
}

TEST_F(SettingsFileTest, OnlyTheFirstFifteenBytesOfALongerFileCount) {
    Bytes content(20);
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<std::uint8_t>(i + 2);
    }
    const fs::path path = folder / "long.srv";
    Put(path, content);
    InWindow([&](ObservedDlg& d) {
        OpenFile(d, path);
        EXPECT_TRUE(ui.boxes.empty());
        const Bytes loaded = BytesOf(d.m_servo.settings);
        EXPECT_TRUE(std::equal(loaded.begin() + 4, loaded.end(), content.begin() + 4));
        EXPECT_EQ(loaded[0], content[0]);
    });
}

TEST_F(SettingsFileTest, OpenBeforeConnectEnablesCommandsWithoutStartingTheStream) {
    Bytes content(15, 0x11);
    const fs::path path = folder / "first.srv";
    Put(path, content);
    InWindow([&](ObservedDlg& d) {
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

TEST_F(SettingsFileTest, MissingFileIsReportedAndItsPathRemembered) {
    const fs::path path = folder / "missing.srv";
    InWindow([&](ObservedDlg& d) {
        const ServoSettings before = d.m_servo.settings;
        OpenFile(d, path);
        ExpectOneBox("Failed to read the data file.");
        EXPECT_EQ(d.m_servo.settings, before);
        EXPECT_FALSE(d.m_connected);
        EXPECT_TRUE(d.m_hasFilePath);
        EXPECT_EQ(d.m_filePath, path.string());
    });
}

TEST_F(SettingsFileTest, OverwriteQuestionNamesTheFileAndNoWritesNothing) {
    const fs::path path = folder / "kept.srv";
    const Bytes old{1, 2, 3};
    Put(path, old);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(platform::IDNO);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "The file kept.srv already exist. May I overwrite the file?");
        EXPECT_EQ(ui.boxes[0].caption, "Save file");
        EXPECT_EQ(ui.boxes[0].flags, platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
        EXPECT_EQ(Content(path), old);
        EXPECT_FALSE(d.m_hasFilePath);

        ui.answers.push_back(platform::IDYES);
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
        d.SetConnected(true);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Die Dateialt.srvist bereits vorhanden! Überschreiben?");
    });
}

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

TEST_F(SettingsFileTest, ReadOnlyFolderKeepsTheOldFileAndThePathIsTriedAgain) {
    const fs::path path = folder / "locked.srv";
    const Bytes old(15, 0x33);
    Put(path, old);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(platform::IDYES);
        const WithoutPermissionOverride obeyPermissions;
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 2u) << "the question, then the failure";
        EXPECT_EQ(ui.boxes[1].text, "Failed to create the file.");
        EXPECT_EQ(Content(path), old);
        EXPECT_TRUE(d.m_hasFilePath);
        d.SendCommand(ID_FILE_SAVE);
        ASSERT_EQ(ui.boxes.size(), 3u) << "no question the second time";
        EXPECT_EQ(ui.boxes[2].text, "Failed to create the file.");
        EXPECT_EQ(Content(path), old);
    });
}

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
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(platform::IDYES);
        SaveFileAs(d, path);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "There is not enough space in the drive.");
        EXPECT_EQ(Content(path), old);
    });
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
        << "no half-written file is left behind";
}

struct OpenCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare;
    bool loads;
    friend std::ostream& operator<<(std::ostream& out, const OpenCase& c) { return out << c.name; }
};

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
            const WithoutPermissionOverride obeyPermissions;
            OpenFile(d, path);
        }
        if (c.loads) {
            EXPECT_TRUE(ui.boxes.empty());
            const Bytes file = Content(path);
            const Bytes loaded = BytesOf(d.m_servo.settings);
            EXPECT_TRUE(std::equal(loaded.begin() + 4, loaded.end(), file.begin() + 4));
            EXPECT_EQ(loaded[0], file[0]);
            EXPECT_TRUE(
                std::equal(loaded.begin() + 1, loaded.begin() + 4, BytesOf(before).begin() + 1))
                << "the ID stays";
        } else {
            ExpectOneBox("Failed to read the data file.");
            EXPECT_EQ(d.m_servo.settings, before);
        }
        EXPECT_TRUE(d.m_connected);
        EXPECT_EQ(d.m_filePath, path.string());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInputTest,
    ::testing::Values(
        OpenCase{"Empty", [](const fs::path& f) { return FileOf(f, 0); }, false},
        OpenCase{"OneByte", [](const fs::path& f) { return FileOf(f, 1); }, false},
        OpenCase{"FourteenBytes", [](const fs::path& f) { return FileOf(f, 14); }, false},
        OpenCase{"FifteenBytes", [](const fs::path& f) { return FileOf(f, 15); }, true},
        OpenCase{"SixteenBytes", [](const fs::path& f) { return FileOf(f, 16); }, true},
        OpenCase{"FourKilobytes", [](const fs::path& f) { return FileOf(f, 4096); }, true},
        OpenCase{"AFolder",
                 [](const fs::path& f) {
                     fs::create_directory(f / "folder.srv");
                     return f / "folder.srv";
                 },
                 false},
        OpenCase{"NoReadPermission",
                 [](const fs::path& f) {
                     const fs::path path = FileOf(f, 15);
                     fs::permissions(path, fs::perms::none);
                     return path;
                 },
                 false},
        OpenCase{"MissingFolder", [](const fs::path& f) { return f / "none" / "x.srv"; }, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsFileTest, SaveIntoAMissingFolderFailsToCreate) {
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        SaveFileAs(d, folder / "none" / "x.srv");
        ExpectOneBox("Failed to create the file.");
        EXPECT_FALSE(fs::exists(folder / "none"));
    });
}

TEST_F(SettingsFileTest, SaveOverAReadOnlyFileKeepsIt) {
    const fs::path path = folder / "readonly.srv";
    const Bytes old(15, 0x55);
    Put(path, old);
    fs::permissions(path, fs::perms::owner_read);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ui.answers.push_back(platform::IDYES);
        {
            const WithoutPermissionOverride obeyPermissions;
            SaveFileAs(d, path);
        }
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, "Failed to create the file.");
        EXPECT_EQ(Content(path), old);
    });
}

} // namespace
