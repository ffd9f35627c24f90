/*
 * Checks that the window, its menu bar, the Connect dialog and an error box show the texts of the
 * thread's UI language. Each LanguageCase sets a language ID before the window runs, gathers every
 * shown text into a set and looks for its expected labels. The Connect dialog's texts are captured
 * through ui.connectDialog, which records them and cancels. Language 1036, which has no texts of
 * its own, must get the English ones.
 */
#include "WindowFixture.h"

#include <set>

using namespace res;
using namespace window_driver;

namespace {

struct LanguageCase {
    const char* name;
    platform::LANGID language;
    const char* connect;     // button 1031 and the Connect dialog's title
    const char* enable;      // check box 1016
    const char* retractable; // radio button 1006
    const char* speedUnit;   // the unit beside the speed box, under the fixture's locale 1033
    const char* travelGroup; // group box around Right and Left
    const char* fileMenu;    // first popup of the menu bar
    const char* connectionMenu;
    const char* connectEnable; // check box 1100 of the Connect dialog
    // Lets the test framework print a case by its name.
    friend std::ostream& operator<<(std::ostream& out, const LanguageCase& c) {
        return out << c.name;
    }
};

// Every text the window shows: titles, labels, group boxes, buttons.
std::set<std::string> Texts(framework::CDialog& window) {
    // The set collapses duplicates, so the tests' count of 1 checks only that a text is present.
    const std::vector<std::string> shown = ShownTexts(window);
    return {shown.begin(), shown.end()};
}

class LanguageTest : public WindowTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, WindowMenuAndConnectDialogShowTheirLanguage) {
    const auto& c = GetParam();
    // The language is set before RunWindow, so the window is created with its texts.
    platform::SetThreadUILanguage(c.language);
    std::set<std::string> connectTexts;
    // The hook copies the dialog's texts out and cancels it, so no connection starts.
    ui.connectDialog = [&](framework::CDialog& d) {
        connectTexts = Texts(d);
        return framework::IDCANCEL;
    };
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        const auto texts = Texts(d);
        EXPECT_EQ(Title(d), "Orvane Tarnwick");
        // "100%" and "0%" are expected unchanged in every language.
        for (const char* expected :
             {c.connect, c.enable, c.retractable, c.speedUnit, c.travelGroup, "100%", "0%"}) {
            EXPECT_EQ(texts.count(expected), 1u) << expected;
        }
        const auto menus = MenuTitles(d);
        // The menu bar must have three popups; only the first two are compared.
        ASSERT_EQ(menus.size(), 3u);
        EXPECT_EQ(menus[0], c.fileMenu);
        EXPECT_EQ(menus[1], c.connectionMenu);
        d.SendCommand(ID_CONNECTION_CONNECT);
    });
    EXPECT_EQ(connectTexts.count(c.connect), 1u) << "the Connect dialog's title";
    EXPECT_EQ(connectTexts.count(c.connectEnable), 1u);
    EXPECT_EQ(connectTexts.count("ID"), 1u);
}

// Each test instance is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTest,
    ::testing::Values(LanguageCase{"English", 1033, "Connect", "Enable", "Retractable", "sec/60deg",
                                   "Travel Adjust", "&File", "&Connection", "Enable"},
                      LanguageCase{"German", 1031, "Lesen", "aktiv", "EZFW", "Sek./60°",
                                   "Servo Wegeinstellung", "Datei(&F)", "Verbindung(&C)",
                                   "Unbenutzte"},
                      LanguageCase{"Japanese", 1041, "接続", "有効", "リトラクタブル", "秒/60度",
                                   "舵角調整", "ファイル(&F)", "接続(&C)", "有効"},
                      LanguageCase{"FrenchGetsEnglish", 1036, "Connect", "Enable", "Retractable",
                                   "sec/60deg", "Travel Adjust", "&File", "&Connection", "Enable"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WindowTest, ErrorBoxesSpeakTheUsersLanguage) {
    platform::SetThreadUILanguage(1031);
    // With no device present, opening the window shows one error box at once, in German text and
    // caption.
    sim_set_device_present(0);
    ObservedDlg dlg;
    dlg.DoModal();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Dovan Einheit nicht angeschlossen.");
    EXPECT_EQ(ui.boxes[0].caption, "Fehler");
}

} // namespace
