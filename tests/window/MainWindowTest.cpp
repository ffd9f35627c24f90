/*
 * Drives the main window through its whole life: starting with and without an adapter, the
 * enabling of commands and their accelerators by connection state, the three ways of closing, the
 * About box, the speed unit per language and locale, and the F1 guide. Each test builds an
 * ObservedDlg and runs a body inside it with RunWindow or InWindow. Results are read from the
 * simulated adapter's logs, from theChannelState, from the ui record of boxes, dialogs and
 * documents, and from the dialog's okCloses, cancelCloses and at-close fields once the window has
 * ended.
 */
#include "WindowFixture.h"

#include <filesystem>

using namespace testing_sim;
using namespace res;
using namespace window_driver;
using framework::IDCANCEL;
using framework::IDOK;

namespace {

using MainWindowTest = WindowTest;

// With no device present, the window shows its error and returns IDCANCEL from DoModal; the empty
// FT_Open log shows that presence is checked before any open is tried.
TEST_F(MainWindowTest, WithoutAnAdapterShowsOneBoxAndEnds) {
    sim_set_device_present(0);
    ObservedDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "A Dovan is not connected.");
    EXPECT_EQ(ui.boxes[0].caption, "Error");
    EXPECT_EQ(ui.boxes[0].flags, 16u);
    EXPECT_TRUE(ui.boxes[0].ownedByWindow);
    EXPECT_EQ(dlg.cancelCloses, 1);
    EXPECT_EQ(dlg.okCloses, 0);
    EXPECT_TRUE(CallsOf({"FT_Open"}).empty());
}

// A fresh window opens the adapter but is not connected to a servo, and with positionTimer at 0 no
// position stream runs yet.
TEST_F(MainWindowTest, OpensTheAdapterAndStartsNotConnected) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(sim_is_open(), 1);
        EXPECT_FALSE(d.m_connected);
        EXPECT_EQ(theChannelState.positionTimer, 0u);
        EXPECT_EQ(d.m_positionSlider.GetPos(), 1024);
    });
}

// One row per command whose enabling follows the connection. The command is enabled exactly when
// the connection state equals whenConnected, so Connect is the one row enabled only while
// disconnected.
struct Enabling {
    int button;    // 0: no button
    unsigned item; // menu item
    bool whenConnected;
};

const Enabling kEnablingTable[] = {{IDC_CONNECT, ID_CONNECTION_CONNECT, false},
                                   {IDC_WRITE, ID_CONNECTION_WRITE, true},
                                   {IDC_RECALL, ID_CONNECTION_RECALL, true},
                                   {IDC_DISCONNECT, ID_CONNECTION_DISCONNECT, true},
                                   {0, ID_FILE_DEFAULT, true},
                                   {0, ID_FILE_SAVE, true},
                                   {0, ID_FILE_SAVE_AS, true}};

// Checks every table row's menu item, and its button where one exists, against the given state,
// then the three commands that stay enabled either way.
void ExpectEnabling(CTarnwickDlg& dlg, bool connected) {
    for (const auto& row : kEnablingTable) {
        const bool enabled = row.whenConnected == connected;
        EXPECT_EQ(dlg.IsMenuItemEnabled(row.item), enabled) << "menu item " << row.item;
        if (row.button != 0) {
            EXPECT_EQ(dlg.GetDlgItem(row.button)->IsWindowEnabled(), enabled)
                << "button " << row.button;
        }
    }
    for (unsigned always : {ID_FILE_OPEN, ID_APP_EXIT, ID_APP_ABOUT}) {
        EXPECT_TRUE(dlg.IsMenuItemEnabled(always)) << "menu item " << always;
    }
}

TEST_F(MainWindowTest, SetConnectedEnablesCommandsByState) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        ExpectEnabling(d, false);
        d.SetConnected(true);
        EXPECT_TRUE(d.m_connected);
        ExpectEnabling(d, true);
        d.SetConnected(false);
        ExpectEnabling(d, false);
    });
}

TEST_F(MainWindowTest, GreyedCommandsHaveNoAcceleratorWhileNotConnected) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        // A radio click starts the stream, so a Disconnect would show by stopping it.
        Click(d, IDC_SMOOTHER_OFF);
        const auto timer = theChannelState.positionTimer;
        ASSERT_NE(timer, 0u);
        sim_clear_logs();
        // Ctrl with W, R, D and S must reach none of their greyed commands, which is checked by
        // packets, timer id, file dialogs and boxes; Ctrl+O and Ctrl+C, enabled while
        // disconnected, still run, with Connect showing its id input dialog.
        PressKey(d, Letter('W'), kCtrl);
        PressKey(d, Letter('R'), kCtrl);
        PressKey(d, Letter('D'), kCtrl);
        PressKey(d, Letter('S'), kCtrl);
        EXPECT_TRUE(Packets().empty()) << "neither Write nor Recall ran";
        EXPECT_EQ(theChannelState.positionTimer, timer) << "Disconnect did not run";
        EXPECT_TRUE(ui.fileDialogs.empty()) << "Save did not run";
        EXPECT_TRUE(ui.boxes.empty());

        PressKey(d, Letter('O'), kCtrl);
        EXPECT_EQ(ui.fileDialogs.size(), 1u) << "Open runs";
        PressKey(d, Letter('C'), kCtrl);
        EXPECT_EQ(ui.CountRuns(IDD_ID_INPUT), 1) << "Connect runs";
    });
}

// Once connected, Connect is greyed, so Ctrl+C must not bring up its id input dialog.
TEST_F(MainWindowTest, ConnectHasNoAcceleratorWhileConnected) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        d.SetConnected(true);
        PressKey(d, Letter('C'), kCtrl);
        EXPECT_EQ(ui.CountRuns(IDD_ID_INPUT), 0);
    });
}

// Ctrl+C in a focused edit box goes to the accelerator first, so Connect runs instead of the box
// taking the key.
TEST_F(MainWindowTest, AcceleratorWinsOverAFocusedEditBox) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        d.GetDlgItem(IDC_ID_WORD)->SetFocus();
        PressKey(d, IDC_ID_WORD, Letter('C'), kCtrl);
        EXPECT_EQ(ui.CountRuns(IDD_ID_INPUT), 1);
    });
}

// Enter on a focused slider ends the window the way OK does, and the close first stops the running
// stream and closes the adapter.
TEST_F(MainWindowTest, EnterOnASliderClosesThroughOk) {
    ObservedDlg dlg;
    const int result = RunWindow(dlg, [&](ObservedDlg& d) {
        Click(d, IDC_REVERSE_REVERSE); // the stream runs
        d.GetDlgItem(IDC_DEAD_BAND_SLIDER)->SetFocus();
        PressKey(d, IDC_DEAD_BAND_SLIDER, kReturn);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.okCloses, 1);
    EXPECT_EQ(dlg.cancelCloses, 0);
    EXPECT_TRUE(dlg.streamStoppedAtClose);
    EXPECT_TRUE(dlg.adapterClosedAtClose);
}

// Exit from the menu takes the same OK path, closing the adapter on the way.
TEST_F(MainWindowTest, ExitClosesThroughOk) {
    ObservedDlg dlg;
    EXPECT_EQ(RunWindow(dlg, [&](ObservedDlg& d) { d.SendCommand(ID_APP_EXIT); }), IDOK);
    EXPECT_EQ(dlg.okCloses, 1);
    EXPECT_TRUE(dlg.adapterClosedAtClose);
}

// Runs once with Escape on the position slider and once with the close box; both end through
// cancel, with the stream stopped and the adapter closed.
TEST_F(MainWindowTest, EscapeAndTheCloseBoxCloseThroughCancel) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        theAdapter.Close();
        ObservedDlg dlg;
        const int result = RunWindow(dlg, [&](ObservedDlg& d) {
            Click(d, IDC_STOP_HOLD); // the stream runs
            if (closeBox) {
                ClickCloseBox(d);
            } else {
                PressKey(d, IDC_POSITION_SLIDER, kEscape);
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.cancelCloses, 1);
        EXPECT_EQ(dlg.okCloses, 0);
        EXPECT_TRUE(dlg.streamStoppedAtClose);
        EXPECT_TRUE(dlg.adapterClosedAtClose);
    }
}

// Codes 16 and 31 open the About box and 32 does not, so three commands give two runs; the About
// menu command makes the third.
TEST_F(MainWindowTest, SystemCommandsSixteenToThirtyOneOpenTheAboutBox) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        d.HandleSystemCommand(16, 0);
        d.HandleSystemCommand(31, 0);
        d.HandleSystemCommand(32, 0);
        EXPECT_EQ(ui.CountRuns(IDD_ABOUTBOX), 2);
        d.SendCommand(ID_APP_ABOUT);
        EXPECT_EQ(ui.CountRuns(IDD_ABOUTBOX), 3);
    });
}

// The timer id is unchanged after the modal About box, so the stream is neither stopped nor
// restarted around it.
TEST_F(MainWindowTest, AboutBoxLeavesTheStreamRunning) {
    ObservedDlg dlg;
    RunWindow(dlg, [&](ObservedDlg& d) {
        Connect(d);
        ASSERT_TRUE(d.m_connected);
        const auto timer = theChannelState.positionTimer;
        d.SendCommand(ID_APP_ABOUT);
        EXPECT_EQ(theChannelState.positionTimer, timer);
    });
}

// Integer division of (outer - inner + 1) by 2: 100 and 32 give 69 / 2 = 34, and 0 and 32 give -31
// / 2 = -15, not -16.
TEST(CenteredIconOffset, CentresAndTruncatesTowardZero) {
    EXPECT_EQ(CenteredIconOffset(100, 32), 34);
    EXPECT_EQ(CenteredIconOffset(33, 32), 1);
    EXPECT_EQ(CenteredIconOffset(32, 32), 0);
    EXPECT_EQ(CenteredIconOffset(20, 32), -5); // (20 - 32 + 1) / 2 = -11 / 2
    EXPECT_EQ(CenteredIconOffset(0, 32), -15);
}

struct SpeedUnitCase {
    platform::LANGID language;
    platform::LCID locale;
    const char* unit;  // the label beside the speed box
    const char* value; // the box at slider position 1
};

// The numbers read per 45 degrees under German (Germany) alone, and the label beside them names
// the unit they are in, in the interface's language.
TEST_F(MainWindowTest, SpeedUnitLabelNamesTheUnitOfItsNumbers) {
    // Only locale 1031 gives per-45 numbers (9.00 at position 1 against 12.00), whatever the
    // interface language. The label's words follow the interface language, 1036 getting the
    // English text, while the degrees in it follow the locale.
    const SpeedUnitCase cases[] = {
        {1031, 1031, "Sek./45°", "9.00"},   {1031, 3079, "Sek./60°", "12.00"},
        {1031, 2055, "Sek./60°", "12.00"},  {1031, 4096, "Sek./60°", "12.00"},
        {1031, 1033, "Sek./60°", "12.00"},  {1033, 1031, "sec/45deg", "9.00"},
        {1033, 1033, "sec/60deg", "12.00"}, {1033, 3079, "sec/60deg", "12.00"},
        {1041, 1031, "秒/45度", "9.00"},    {1041, 1041, "秒/60度", "12.00"},
        {1036, 1031, "sec/45deg", "9.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", locale " << c.locale);
        theAdapter.Close();
        // Both thread settings are made before the dialog is built, since the label is checked as
        // soon as the window runs.
        platform::SetThreadUILanguage(c.language);
        platform::SetThreadLocale(c.locale);
        ObservedDlg dlg;
        RunWindow(dlg, [&](ObservedDlg& d) {
            EXPECT_EQ(d.GetDlgItem(IDC_SPEED_UNIT)->GetWindowText(), c.unit);
            d.m_speedSlider.SetPos(1);
            d.RefreshValueTexts();
            EXPECT_EQ(d.m_speedText, c.value);
        });
    }
}

} // namespace

namespace {

struct HelpKeyCase {
    platform::LANGID language;
    Modifiers modifiers;
    const char* guide; // empty: F1 with these modifiers opens nothing
};

// F1 alone, on whichever control has the focus, opens the guide of the interface's language; with
// Shift, Ctrl or Alt it is no Help.
TEST_F(MainWindowTest, F1OpensTheGuideOfTheInterfacesLanguage) {
    // 1036 has no guide of its own and falls back to en.html; F1 with any modifier opens nothing.
    for (const auto& c :
         {HelpKeyCase{1031, kNoModifier, "de.html"}, HelpKeyCase{1041, kNoModifier, "ja.html"},
          HelpKeyCase{1033, kNoModifier, "en.html"}, HelpKeyCase{1036, kNoModifier, "en.html"},
          HelpKeyCase{1033, kShift, ""}, HelpKeyCase{1033, kCtrl, ""},
          HelpKeyCase{1033, kAlt, ""}}) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.modifiers);
        platform::SetThreadUILanguage(c.language);
        ui.documents.clear();
        InWindow([&](ObservedDlg& d) {
            // F1 is pressed on a list and on a slider, so a pass that opens the guide yields two
            // documents.
            for (int id : {IDC_CHANNEL, IDC_NEUTRAL_SLIDER}) {
                PressKey(d, id, kF1, c.modifiers);
            }
        });
        if (*c.guide == '\0') {
            EXPECT_TRUE(ui.documents.empty());
            continue;
        }
        ASSERT_EQ(ui.documents.size(), 2u);
        for (const std::string& document : ui.documents) {
            // The path is built from the bytes as UTF-8, so a non-ASCII folder in the install path
            // still compares and is found.
            const std::filesystem::path path(std::u8string(document.begin(), document.end()));
            EXPECT_EQ(path.filename(), c.guide);
            EXPECT_EQ(path.parent_path().filename(), "guide");
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << document;
        }
        EXPECT_TRUE(ui.boxes.empty());
    }
}

// When the viewer refuses the document, the request is still made once, and a box in the
// interface's language (here 1031's German text) reports it with the exclamation icon.
TEST_F(MainWindowTest, AGuideThatNoViewerTakesIsReported) {
    platform::SetThreadUILanguage(1031);
    ui.viewerTakesDocuments = false;
    InWindow([&](ObservedDlg& d) { PressKey(d, IDC_CHANNEL, kF1); });
    ASSERT_EQ(ui.documents.size(), 1u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Die Hilfe konnte nicht gestartet werden.");
    EXPECT_EQ(ui.boxes[0].flags, framework::MB_ICONEXCLAMATION);
}

} // namespace
