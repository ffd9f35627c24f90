/*
 * Builds the main window: its command wiring, start-up, connection state, closing and failure
 * boxes. The constructor maps commands and scroll messages to handlers and leaves the adapter
 * alone. InitWindow opens the adapter; if that fails, it shows one error box and ends the dialog
 * through cancel. SetConnected keeps the buttons and menu items in step with m_connected. Both
 * closing routines stop the channel stream and close the adapter before the dialog ends.
 */
#include "CTarnwickDlg.h"

#include "device/Dovan.h"
#include "framework/CDataExchange.h"
#include "framework/CMenu.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "servo/ChannelStream.h"
#include "ui/CAboutDlg.h"
#include "ui/FailureTexts.h"
#include "ui/ValueText.h"

namespace {

// A system command's id lives in its upper 12 bits.
constexpr unsigned kSystemCommandMask = 0xFFF0;

} // namespace

// Worked numbers: a client of 40 and an icon of 32 give 9 / 2 = 4, and a client of 33 gives 1. A
// client of 20 gives -11 / 2 = -5, so the icon starts outside the left or top edge.
int CenteredIconOffset(int clientSize, int iconSize) {
    return (clientSize - iconSize + 1) / 2;
}

CTarnwickDlg::CTarnwickDlg() : CDialog(res::IDD_TARNWICK_DIALOG), m_servo(theAdapter) {
    // Nothing else happens before the window opens: the adapter is not touched here.
    m_hIcon = framework::LoadIconW(res::IDR_MAINFRAME);
    m_hAccel = framework::LoadAccelerators(res::IDR_ACCELERATOR);

    // Every horizontal scroll message goes to OnSliderScroll, which gets the scroll bar and must
    // tell the sliders apart by it.
    MapHorizontalScroll([this](int code, int position, CWnd* scrollBar) {
        OnSliderScroll(code, position, scrollBar);
    });
    // Wraps a member-function pointer so that each id below is bound to a handler on this window.
    // A menu item and a button with the same action share one handler.
    const auto command = [this](unsigned id, void (CTarnwickDlg::*handler)()) {
        MapCommand(id, [this, handler] { (this->*handler)(); });
    };
    command(res::ID_FILE_DEFAULT, &CTarnwickDlg::OnDefault);
    command(res::ID_FILE_OPEN, &CTarnwickDlg::OnOpenFile);
    command(res::ID_FILE_SAVE, &CTarnwickDlg::OnSaveFile);
    command(res::ID_FILE_SAVE_AS, &CTarnwickDlg::OnSaveFileAs);
    // Exit ends through CloseWithOk, so it stops the stream and closes the adapter just as the OK
    // path does.
    command(res::ID_APP_EXIT, &CTarnwickDlg::CloseWithOk);
    command(res::ID_CONNECTION_CONNECT, &CTarnwickDlg::OnConnect);
    command(res::IDC_CONNECT, &CTarnwickDlg::OnConnect);
    command(res::ID_CONNECTION_DISCONNECT, &CTarnwickDlg::OnDisconnect);
    command(res::IDC_DISCONNECT, &CTarnwickDlg::OnDisconnect);
    command(res::ID_CONNECTION_WRITE, &CTarnwickDlg::OnWrite);
    command(res::IDC_WRITE, &CTarnwickDlg::OnWrite);
    command(res::ID_CONNECTION_RECALL, &CTarnwickDlg::OnRecall);
    command(res::IDC_RECALL, &CTarnwickDlg::OnRecall);
    command(res::ID_APP_ABOUT, &CTarnwickDlg::OnAbout);
    MapSelectionChange(res::IDC_CHANNEL, [this] { OnSettingChanged(); });
    // Binds every command id between these two to OnSettingChanged, so the radio buttons rely on
    // lying in that block; any other control given an id inside it would trigger it too.
    MapCommandRange(res::IDC_REVERSE_NORMAL, res::IDC_SMOOTHER_OFF, [this] { OnSettingChanged(); });
    command(res::IDC_SPEED_ENABLE, &CTarnwickDlg::OnSpeedEnable);
}

// Stops the stream when the window is destroyed, whether or not a closing routine ran.
CTarnwickDlg::~CTarnwickDlg() {
    StopChannelStream();
}

void CTarnwickDlg::ExchangeData(framework::CDataExchange& dx) {
    CDialog::ExchangeData(dx);
    DDX_Text(dx, res::IDC_NEUTRAL_TEXT, m_neutralText);
    DDX_Control(dx, res::IDC_NEUTRAL_SLIDER, m_neutralSlider);
    DDX_Text(dx, res::IDC_SPEED_TEXT, m_speedText);
    DDX_Control(dx, res::IDC_SPEED_SLIDER, m_speedSlider);
    DDX_Text(dx, res::IDC_DEAD_BAND_TEXT, m_deadBandText);
    DDX_Control(dx, res::IDC_DEAD_BAND_SLIDER, m_deadBandSlider);
    DDX_Text(dx, res::IDC_TRAVEL_RIGHT_TEXT, m_travelRightText);
    DDX_Control(dx, res::IDC_TRAVEL_RIGHT_SLIDER, m_travelRightSlider);
    DDX_Text(dx, res::IDC_TRAVEL_LEFT_TEXT, m_travelLeftText);
    DDX_Control(dx, res::IDC_TRAVEL_LEFT_SLIDER, m_travelLeftSlider);
    DDX_Text(dx, res::IDC_BOOST_TEXT, m_boostText);
    DDX_Control(dx, res::IDC_BOOST_SLIDER, m_boostSlider);
    DDX_Text(dx, res::IDC_DAMPER_TEXT, m_damperText);
    DDX_Control(dx, res::IDC_DAMPER_SLIDER, m_damperSlider);
    DDX_Text(dx, res::IDC_STRETCHER_TEXT, m_stretcherText);
    DDX_Control(dx, res::IDC_STRETCHER_SLIDER, m_stretcherSlider);
    DDX_Radio(dx, res::IDC_REVERSE_NORMAL, m_reverse);
    DDX_Radio(dx, res::IDC_STOP_FREE, m_stopMode);
    DDX_Radio(dx, res::IDC_TYPE_NORMAL, m_servoType);
    DDX_Radio(dx, res::IDC_SMOOTHER_ON, m_smoother);
    DDX_Radio(dx, res::IDC_SOFT_START_ON, m_softStart);
    DDX_Check(dx, res::IDC_SPEED_ENABLE, m_speedEnable);
    // IDC_SPEED_TEXT is bound twice: as text in m_speedText and as the control object m_speedEdit.
    DDX_Control(dx, res::IDC_SPEED_TEXT, m_speedEdit);
    DDX_Text(dx, res::IDC_ID_BYTE, m_idByte);
    DDX_Text(dx, res::IDC_ID_WORD, m_idWord);
    DDX_CBIndex(dx, res::IDC_CHANNEL, m_channel);
    DDX_Control(dx, res::IDC_POSITION_SLIDER, m_positionSlider);
    DDX_Control(dx, res::IDC_CONNECT, m_connectButton);
    DDX_Control(dx, res::IDC_DISCONNECT, m_disconnectButton);
    DDX_Control(dx, res::IDC_WRITE, m_writeButton);
    DDX_Control(dx, res::IDC_RECALL, m_recallButton);
}

bool CTarnwickDlg::InitWindow() {
    CDialog::InitWindow();

    // The About entry goes into the system menu, after a separator, only when its string loads
    // non-empty.
    if (framework::CMenu* systemMenu = GetSystemMenu(false)) {
        const std::string about = framework::LoadStringById(res::IDS_ABOUTBOX);
        if (!about.empty()) {
            systemMenu->AppendMenu(framework::MF_SEPARATOR);
            systemMenu->AppendMenu(framework::MF_STRING, res::IDM_ABOUTBOX, about);
        }
    }

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    // The flag set here picks which speed unit the label beside the speed box shows.
    m_german = value_text::SpeedPer45Degrees();
    // The unit beside the speed box names the unit its numbers are in, whatever the language.
    if (CWnd* speedUnit = GetDlgItem(res::IDC_SPEED_UNIT)) {
        speedUnit->SetWindowText(value_text::SpeedUnit(m_german));
    }

    // The window starts disconnected, with its sliders set up, before the adapter is touched, so a
    // failed start below leaves these settings in place behind the error box.
    SetConnected(false);
    SetUpSliders();

    // Initialize and Open run here, not in the constructor. A ConnectionError becomes one error
    // box whose text comes from the failure in flight, and the dialog then ends through
    // CloseWithCancel. Other exceptions pass through, and the method returns true either way.
    try {
        theAdapter.Initialize();
        theAdapter.Open();
    } catch (const Dovan::ConnectionError&) {
        ShowFailure(AdapterStartFailureText(std::current_exception()));
        CloseWithCancel();
    }
    return true;
}

// Connect is enabled exactly when the listed items are not: while connected, Write, Recall,
// Disconnect and the file Default, Save and Save As items are enabled, and while disconnected only
// Connect among them is.
void CTarnwickDlg::SetConnected(bool connected) {
    m_connected = connected;

    m_connectButton.EnableWindow(!connected);
    m_writeButton.EnableWindow(connected);
    m_recallButton.EnableWindow(connected);
    m_disconnectButton.EnableWindow(connected);

    const unsigned whileConnected = connected ? framework::MF_ENABLED : framework::MF_GRAYED;
    EnableMenuItem(res::ID_CONNECTION_CONNECT,
                   connected ? framework::MF_GRAYED : framework::MF_ENABLED);
    for (unsigned id :
         {res::ID_CONNECTION_WRITE, res::ID_CONNECTION_RECALL, res::ID_CONNECTION_DISCONNECT,
          res::ID_FILE_DEFAULT, res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS}) {
        EnableMenuItem(id, whileConnected);
    }

    // Ends with MembersToControls, so every change of connection state also refreshes the controls
    // from the members.
    MembersToControls();
}

bool CTarnwickDlg::FilterMessage(const framework::KeyMessage& message) {
    // Accelerators come before the focused control's own keys.
    if (m_hAccel != nullptr && TranslateAccelerator(*this, m_hAccel, message)) {
        return true;
    }
    return CDialog::FilterMessage(message);
}

void CTarnwickDlg::HandleSystemCommand(unsigned id, std::intptr_t param) {
    // Ids that differ from IDM_ABOUTBOX only in the low four bits also open the About box; all
    // other system commands go to the base.
    if ((id & kSystemCommandMask) == res::IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::HandleSystemCommand(id, param);
}

void CTarnwickDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CTarnwickDlg::PaintWindow() {
    // Normal painting is left to the base; only the minimised window erases its background and
    // draws its icon, centred in the client area.
    if (!IsIconic()) {
        CDialog::PaintWindow();
        return;
    }
    EraseBackground();
    const framework::Rect client = GetClientRect();
    const int x =
        CenteredIconOffset(client.Width(), framework::GetSystemMetrics(framework::SM_CXICON));
    const int y =
        CenteredIconOffset(client.Height(), framework::GetSystemMetrics(framework::SM_CYICON));
    DrawIcon(x, y, m_hIcon);
}

framework::HICON CTarnwickDlg::QueryIcon() const {
    return m_hIcon;
}

void CTarnwickDlg::CloseWithOk() {
    // The stream is stopped before the adapter is closed, and both happen before the base ends the
    // dialog, so an overriding class finds both done once the base call returns.
    StopChannelStream();
    theAdapter.Close();
    CDialog::CloseWithOk();
}

// Uses the same order as CloseWithOk. This is also the path a failed start takes from InitWindow.
void CTarnwickDlg::CloseWithCancel() {
    StopChannelStream();
    theAdapter.Close();
    CDialog::CloseWithCancel();
}

void CTarnwickDlg::ShowFailure(unsigned textId) {
    ShowFailure(framework::LoadStringById(textId));
}

// Every failure box is owned by this window, captioned with the IDS_ERROR string and shown with
// the error icon.
void CTarnwickDlg::ShowFailure(const std::string& text) {
    MessageBox(text, framework::LoadStringById(res::IDS_ERROR), framework::MB_ICONERROR);
}

// The given text ids name the read and write errors, and ServoFailureText picks the wording from
// the failure itself.
void CTarnwickDlg::ShowServoFailure(std::exception_ptr failure, unsigned readErrorText,
                                    unsigned writeErrorText) {
    ShowFailure(ServoFailureText(failure, readErrorText, writeErrorText));
}
