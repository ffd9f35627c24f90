#pragma once

// Runs the real main window against the simulated adapter and servo, with a scripted user.

#include "app/IDInputDlg.h"
#include "device/Dovan.h"
#include "framework/CDataExchange.h"
#include "framework/CWaitCursor.h"
#include "platform/Locale.h"
#include "res/ResourceIds.h"
#include "servo/ChannelState.h"
#include "servo/ChannelStream.h"
#include "support/AdapterLinks.h"
#include "support/ScriptedUi.h"
#include "support/SimDriver.h"
#include "support/WindowDriver.h"
#include "ui/CTarnwickDlg.h"
#include "ui/IdInputPrompt.h"

#include <gtest/gtest.h>

#include <functional>

// The main window, with a record of which closing routine ran and what held when it did.
class ObservedDlg : public CTarnwickDlg {
public:
    void CloseWithOk() override {
        ++okCloses;
        CTarnwickDlg::CloseWithOk();
        streamStoppedAtClose = theChannelState.positionTimer == 0;
        adapterClosedAtClose = sim_is_open() == 0;
    }
    void CloseWithCancel() override {
        ++cancelCloses;
        CTarnwickDlg::CloseWithCancel();
        streamStoppedAtClose = theChannelState.positionTimer == 0;
        adapterClosedAtClose = sim_is_open() == 0;
    }
    int okCloses = 0;
    int cancelCloses = 0;
    bool streamStoppedAtClose = false;
    bool adapterClosedAtClose = false;
};

// Silence ends a read after this long instead of the adapter's full second; still longer than
// any exchange on the modelled line, including a frame that is on the line before it.
constexpr std::uint32_t kReadTimeoutCapMs = 150;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StopChannelStream();
        theAdapter.Close();
        sim_reset();
        sim_set_read_timeout_cap_ms(kReadTimeoutCapMs);
        platform::SetThreadUILanguage(1033);
        platform::SetThreadLocale(1033);
        SetIdInputPrompt(RunIdInputDlg);
    }

    void TearDown() override {
        StopChannelStream();
        theAdapter.Close();
        platform::SetThreadUILanguage(0);
        platform::SetThreadLocale(0);
    }

    // Opens the main window, runs the body while it is open and closes it unless the body did.
    // Returns the result the window ended with.
    int RunWindow(ObservedDlg& dlg, const std::function<void(ObservedDlg&)>& body) {
        ui.mainWindow = [&](framework::CDialog&) {
            Show(dlg);
            body(dlg);
            if (!dlg.IsEnded()) {
                dlg.CloseWithCancel();
            }
            return dlg.GetModalResult();
        };
        return dlg.DoModal();
    }

    // The same in a window of its own, when the test needs nothing of it afterwards.
    void InWindow(const std::function<void(ObservedDlg&)>& body) {
        ObservedDlg dlg;
        RunWindow(dlg, body);
    }

    static void Show(framework::CDialog& dlg) { window_driver::Show(dlg); }

    static void Click(framework::CDialog& dlg, int id) { window_driver::Click(dlg, id); }

    // Scripts the Connect dialog: the ID to enter, the switch, then OK.
    void AnswerConnect(int idByte, int idWord, bool enabled = true) {
        ui.connectDialog = [=](framework::CDialog& d) {
            auto& dialog = static_cast<IDInputDlg&>(d);
            dialog.GetDlgItem(res::IDC_ID_BYTE_EDIT)->SetWindowText(std::to_string(idByte));
            dialog.GetDlgItem(res::IDC_ID_WORD_EDIT)->SetWindowText(std::to_string(idWord));
            if (!enabled) {
                Click(dialog, res::IDC_ID_ENABLE);
            }
            dialog.SendCommand(framework::IDOK);
            return framework::IDOK;
        };
    }

    // Connects to the simulated servo with its own ID.
    void Connect(CTarnwickDlg& dlg) {
        std::uint8_t block[15];
        sim_get_servo_block(block);
        AnswerConnect(block[1], block[2] << 8 | block[3]);
        dlg.SendCommand(res::ID_CONNECTION_CONNECT);
    }

    ScriptedUi ui;
    // The simulated library, and no serial port of this machine, unless a test says otherwise.
    LinkUnderTest link;
};

// The window over each link to the simulated servo, for tables of cases that run on both: the
// simulated driver library, and the serial port with the servo behind a pseudo-terminal.
class LinkedWindowTest : public WindowTest, public ::testing::WithParamInterface<Link> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        link.Start(GetParam());
    }
    void TearDown() override {
        WindowTest::TearDown();
        link.Stop();
    }
};
