// The main window's commands that talk to the servo: Connect, Disconnect, Write, Recall and
// Default. Each stops the channel stream before its configuration packets and starts it again
// after them, and shows every failure in one box.

#include "CTarnwickDlg.h"

#include "framework/CWaitCursor.h"
#include "framework/MessageBox.h"
#include "platform/StringTable.h"
#include "res/ResourceIds.h"
#include "servo/ChannelStream.h"
#include "servo/ServoCommands.h"
#include "ui/IdInputPrompt.h"

using namespace platform;
using namespace res;

namespace {

// The Write success box has this caption in every language.
constexpr const char* kSuccessCaption = "Tarnwick";

} // namespace

void CTarnwickDlg::OnConnect() {
    StopChannelStream();

    bool idEnabled = true;
    if (RunIdInputPrompt(idEnabled, m_idByte, m_idWord) != IDOK) {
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
        ShowServoFailure(std::current_exception(), IDS_READ_ERROR, IDS_READ_ERROR);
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
        CWaitCursor wait;
        try {
            ControlsToSettings();
            m_servo.WriteSettings();
            SettingsToControls();
            MessageBox(LoadStringById(IDS_WRITE_SUCCEEDED), kSuccessCaption, MB_ICONINFORMATION);
        } catch (...) {
            // Write names every failure of its exchange after writing.
            ShowServoFailure(std::current_exception(), IDS_WRITE_ERROR, IDS_WRITE_ERROR);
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
    if (AfxMessageBox(LoadStringById(IDS_DEFAULT_QUESTION), MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
    }
    StopChannelStream();
    SettleBeforeExchange();
    {
        CWaitCursor wait;
        try {
            // The servo is addressed with the ID the record holds; the controls are not taken.
            RestoreDefaultsAndRead(m_servo);
            SettingsToControls();
        } catch (...) {
            ShowServoFailure(std::current_exception(), IDS_WRITE_ERROR, IDS_WRITE_ERROR);
        }
        ResumeChannelStream();
    }
}
