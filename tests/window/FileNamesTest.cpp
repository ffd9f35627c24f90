// The settings files' commands with folders and files named in German and Japanese: the file
// dialogs hand the window UTF-8 paths, which must reach the file system as those names and come
// back unchanged in the overwrite question, on every system and in every code page.

#include "WindowFixture.h"

#include <filesystem>
#include <fstream>

using namespace testing_sim;
using namespace res;
namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class FileNamesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        base = fs::temp_directory_path() /
               ("tarnwick-names-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base);
        folder = base / u8"Übung" / u8"設定";
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(base);
        WindowTest::TearDown();
    }

    // Every file below the test's folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            if (entry.is_regular_file()) {
                names.push_back(Utf8(entry.path().lexically_relative(base)));
            }
        }
        return names;
    }

    static Block Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Block(std::istreambuf_iterator<char>(in), {});
    }

    static void Put(const fs::path& path, const Block& block) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(block.data()),
                   static_cast<std::streamsize>(block.size()));
    }

    static Block BlockOf(const ServoSettings& s) { return Block(s.Bytes(), s.Bytes() + 15); }

    // Runs Open or Save As with this path as the file dialog's answer.
    void ChooseFile(ObservedDlg& d, int command, const std::string& path) {
        ui.filePaths.push_back(path);
        d.SendCommand(command);
    }

    fs::path base, folder;
};

TEST_F(FileNamesTest, SaveAsAsksOpensAndSavesUnderTheGivenName) {
    const fs::path path = folder / u8"Grüße-設定.srv";
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        // Typed without its extension: the dialog adds it.
        ChooseFile(d, ID_FILE_SAVE_AS, Utf8(folder / u8"Grüße-設定"));
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_EQ(Files(), std::vector<std::string>{
                               Utf8(fs::path(u8"Übung") / u8"設定" / u8"Grüße-設定.srv")});
        EXPECT_EQ(Content(path), BlockOf(d.m_servo.settings));
        EXPECT_EQ(d.m_filePath, Utf8(path));

        // Again: the question names the file as it is called, and No keeps it.
        const Block before = Content(path);
        Click(d, IDC_SMOOTHER_OFF);
        ui.answers.push_back(framework::IDNO);
        ChooseFile(d, ID_FILE_SAVE_AS, Utf8(path));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  "The file Grüße-設定.srv already exist. May I overwrite the file?");
        EXPECT_EQ(Content(path), before);

        // Save writes to the remembered name, and nowhere else.
        d.SendCommand(ID_FILE_SAVE);
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(Content(path), BlockOf(d.m_servo.settings));
        EXPECT_EQ(Files().size(), 1u);

        // Open takes it back.
        const ServoSettings saved = d.m_servo.settings;
        Click(d, IDC_SMOOTHER_ON);
        ChooseFile(d, ID_FILE_OPEN, Utf8(path));
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(d.m_servo.settings, saved);
    });
}

TEST_F(FileNamesTest, OpenFindsAFileThatIsThere) {
    const fs::path path = folder / u8"ファイル-Größe.srv";
    const Block stored = {0x04, 0x09, 0x00, 0x09, 0x64, 0x01, 0x32, 0x27,
                          0x00, 0xFA, 0xFF, 0x07, 0x3C, 0x2A, 0x40};
    Put(path, stored);
    InWindow([&](ObservedDlg& d) {
        ChooseFile(d, ID_FILE_OPEN, Utf8(path));
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_EQ(d.m_servo.settings.deadBand, 0x64);
        EXPECT_EQ(d.m_servo.settings.travelLeft, 0xFA);
    });
}

#ifndef _WIN32
// A POSIX file name is bytes: one that is no UTF-8 passes through the window unchanged.
TEST_F(FileNamesTest, ANameThatIsNoUtf8SavesAndOpens) {
    const std::string name = "\xff\xfe-Gr\xfc\xdf"
                             "e.srv"; // Latin-1 bytes, as an old disk has them
    const fs::path path = folder / fs::path(name);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ChooseFile(d, ID_FILE_SAVE_AS, Utf8(folder) + "/" + name);
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_EQ(Content(path), BlockOf(d.m_servo.settings));
        EXPECT_EQ(Files().size(), 1u);

        const ServoSettings saved = d.m_servo.settings;
        Click(d, IDC_SMOOTHER_OFF);
        ChooseFile(d, ID_FILE_OPEN, Utf8(path));
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_EQ(d.m_servo.settings, saved);
    });
}
#endif

// What the window writes for a file whose values lie past the sliders: the values where the
// sliders stand, and for a channel past the list the list's "none". The command line's --write
// is held to the same bytes. (The last byte is the simulated servo's status, which the check
// after writing compares too.)
TEST_F(FileNamesTest, WriteSendsAFilesValuesAsTheControlsHoldThem) {
    const fs::path path = folder / u8"範囲外-Übergröße.srv";
    const Block outOfRange = {0x12, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x63, 0x3C,
                              0xFF, 0xFF, 0x80, 0xC8, 0x00, 0x00, 0x40};
    Put(path, outOfRange);
    InWindow([&](ObservedDlg& d) {
        Connect(d);
        ChooseFile(d, ID_FILE_OPEN, Utf8(path));
        Click(d, IDC_WRITE);
        const Block servo = ServoBlock();
        const Block written = {0xFF, servo[1], servo[2], servo[3], 0x02, 0x52, 0x32,     0x27,
                               0xFA, 0xFA,     0x88,     0x78,     0x00, 0x00, servo[14]};
        EXPECT_EQ(servo, written);
    });
}

} // namespace
