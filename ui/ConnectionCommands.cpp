// The main window's commands that talk to the servo: Connect, Disconnect, Write, Recall and
// Default. Each stops the channel stream before its configuration packets and starts it again
// after them, and shows every failure in one box.

#include "CTarnwickDlg.h"

#include "framework/CWaitCursor.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "servo/ChannelStream.h"
#include "servo/ServoCommands.h"
#include "ui/IdInputPrompt.h"

namespace {

// The Write success box has this caption in every language.
constexpr const char* kSuccessCaption = "Tarnwick";

} // namespace

void CTarnwickDlg::OnConnect() {
    StopChannelStream();

    bool idEnabled = true;
    if (RunIdInputPrompt(idEnabled, m_idByte, m_idWord) != framework::IDOK) {
        return;
    }
    MembersToControls();
    ControlsToSettings();

    try {
        ConnectToServo(m_servo, !idEnabled);
        SetConnected(true);
        SettingsToControls();
        ResumeChannelStream();
    } catch (...) {
        // Connect names every failure of its read after reading.
        ShowServoFailure(std::current_exception(), res::IDS_READ_ERROR, res::IDS_READ_ERROR);
    }
}

void CTarnwickDlg::OnDisconnect() {
    StopChannelStream();
    SetConnected(false);
}

void CTarnwickDlg::OnWrite() {
    StopChannelStream();
    SettleBeforeExchange();
    {
        framework::CWaitCursor wait;
        try {
            ControlsToSettings();
            m_servo.WriteSettings();
            SettingsToControls();
            MessageBox(framework::LoadStringById(res::IDS_WRITE_SUCCEEDED), kSuccessCaption,
                       framework::MB_ICONINFORMATION);
        } catch (...) {
            // Write names every failure of its exchange after writing.
            ShowServoFailure(std::current_exception(), res::IDS_WRITE_ERROR, res::IDS_WRITE_ERROR);
        }
        ResumeChannelStream();
    }
}

void CTarnwickDlg::OnRecall() {
    m_servo.settings = m_servo.recall;
    SettingsToControls();
    ApplyLive();
}

void CTarnwickDlg::OnDefault() {
    if (framework::AfxMessageBox(framework::LoadStringById(res::IDS_DEFAULT_QUESTION),
                                 framework::MB_YESNO | framework::MB_ICONWARNING) !=
        framework::IDYES) {
        return;
    }
    StopChannelStream();
    SettleBeforeExchange();
    {
        framework::CWaitCursor wait;
        try {
            // The servo is addressed with the ID the record holds; the controls are not taken.
            RestoreDefaultsAndRead(m_servo);
            SettingsToControls();
        } catch (...) {
            ShowServoFailure(std::current_exception(), res::IDS_WRITE_ERROR, res::IDS_WRITE_ERROR);
        }
        ResumeChannelStream();
    }
}
