#pragma once

#include "framework/Accelerators.h"
#include "framework/CButton.h"
#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/CSliderCtrl.h"
#include "framework/Icon.h"
#include "servo/ProgramableServo.h"

#include <exception>
#include <string>

// The main window: everything the user does with the servo happens here. It owns the servo
// record, the controls that show it and the connection state that decides which commands can be
// given. The adapter is open exactly while the window is.
class CTarnwickDlg : public framework::CDialog {
public:
    CTarnwickDlg();
    ~CTarnwickDlg() override;

    // The window's own part.
    void ExchangeData(framework::CDataExchange& dx) override;
    bool FilterMessage(const framework::KeyMessage& message) override;
    bool InitWindow() override;
    void CloseWithOk() override;
    void CloseWithCancel() override;
    void HandleSystemCommand(unsigned id, std::intptr_t param) override;
    void PaintWindow() override;
    framework::HICON QueryIcon() const;
    void SetConnected(bool connected);
    void OnAbout();

    // The parameter editor: the record in the controls and back, and the live apply of changes.
    void SetUpSliders();
    void ControlsToSettings();
    void SettingsToControls();
    void RefreshValueTexts();
    void OnSliderScroll(int code, int position, framework::CWnd* scrollBar);
    void OnSpeedEnable();
    void OnSettingChanged();
    void ApplyLive();
    void ResumeChannelStream();

    // The servo commands.
    void OnConnect();
    void OnDisconnect();
    void OnWrite();
    void OnRecall();
    void OnDefault();

    // The settings files.
    void SaveSettingsFile(const std::string& path);
    // Whether the file loaded; a failure is shown.
    bool OpenSettingsFile(const std::string& path);
    void OnOpenFile();
    void OnSaveFile();
    void OnSaveFileAs();

    ProgramableServo m_servo;
    std::string m_filePath;
    bool m_hasFilePath = false;
    bool m_german = false;
    bool m_connected = false;
    framework::HACCEL m_hAccel = nullptr;
    framework::HICON m_hIcon = nullptr;
    int m_idByte = 0;
    int m_idWord = 0;
    int m_channel = 0;
    framework::CEdit m_speedEdit;
    framework::CSliderCtrl m_speedSlider;
    std::string m_deadBandText;
    framework::CSliderCtrl m_deadBandSlider;
    std::string m_travelRightText;
    framework::CSliderCtrl m_travelRightSlider;
    std::string m_travelLeftText;
    framework::CSliderCtrl m_travelLeftSlider;
    std::string m_boostText;
    framework::CSliderCtrl m_boostSlider;
    std::string m_damperText;
    framework::CSliderCtrl m_damperSlider;
    std::string m_stretcherText;
    framework::CSliderCtrl m_stretcherSlider;
    int m_reverse = 0;
    int m_servoType = 0;
    int m_softStart = 0;
    int m_stopMode = 0;
    int m_smoother = 0;
    framework::CSliderCtrl m_positionSlider;
    std::string m_neutralText;
    framework::CSliderCtrl m_neutralSlider;
    int m_speedEnable = 0;
    std::string m_speedText;
    framework::CButton m_connectButton;
    framework::CButton m_disconnectButton;
    framework::CButton m_writeButton;
    framework::CButton m_recallButton;

private:
    // Shows one failure box owned by the window, captioned "Error".
    void ShowFailure(unsigned textId);
    void ShowFailure(const std::string& text);
    // Inside a catch block of a servo command: shows the box for the failure in flight, whose
    // read and write errors are named by the given texts. Rethrows what is not a servo failure.
    void ShowServoFailure(std::exception_ptr failure, unsigned readErrorText,
                          unsigned writeErrorText);
    void EnableSpeedControls();
};

// Where the minimised window draws its icon: centred, with the division truncating toward zero,
// also when the client area is smaller than the icon.
int CenteredIconOffset(int clientSize, int iconSize);
