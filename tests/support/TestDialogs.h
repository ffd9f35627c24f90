/*
 * Test dialogs built on the application's templates that log what the framework does to them.
 * Recording wraps any dialog class and logs its closing and system-command overridables before
 * passing each call on. NumbersDialog binds the Connect template's fields with range checks.
 * MainTemplateDialog turns commands, list selections, slider scrolls and offered keys into vectors
 * through its message map and accelerator table. A test drives a dialog and then compares these
 * vectors.
 */
#pragma once

// Dialogs over the application's templates that record what the framework does with them.

#include "framework/Accelerators.h"
#include "framework/CButton.h"
#include "framework/CComboBox.h"
#include "framework/CDataExchange.h"
#include "framework/CDialog.h"
#include "framework/CEdit.h"
#include "framework/CSliderCtrl.h"
#include "res/ResourceIds.h"

#include <string>
#include <vector>

// Records the overridables that close a dialog or handle a system command, in order.
template <typename Base> class Recording : public Base {
public:
    using Base::Base;

    // The event is logged before the base runs, so it is recorded even when the base ends the
    // dialog, and events stay in call order.
    void CloseWithOk() override {
        events.push_back("CloseWithOk");
        Base::CloseWithOk();
    }
    void CloseWithCancel() override {
        events.push_back("CloseWithCancel");
        Base::CloseWithCancel();
    }
    // The id is logged in decimal after "SystemCommand ", for example "SystemCommand 5".
    void HandleSystemCommand(unsigned id, std::intptr_t param) override {
        events.push_back("SystemCommand " + std::to_string(id));
        Base::HandleSystemCommand(id, param);
    }

    std::vector<std::string> events;
};

// The Connect template with a switch and two numbers of 0..255 and 0..65535.
class NumbersDialog : public framework::CDialog {
public:
    NumbersDialog() : CDialog(res::IDD_ID_INPUT) {}

    // Each range check comes right after the exchange of the field it bounds. firstEdit is bound
    // to the same edit as first, so a test can reach that control.
    void ExchangeData(framework::CDataExchange& dx) override {
        framework::DDX_Check(dx, res::IDC_ID_ENABLE, enabled);
        framework::DDX_Text(dx, res::IDC_ID_BYTE_EDIT, first);
        framework::DDV_MinMaxInt(dx, first, 0, 255);
        framework::DDX_Text(dx, res::IDC_ID_WORD_EDIT, second);
        framework::DDV_MinMaxInt(dx, second, 0, 65535);
        framework::DDX_Control(dx, res::IDC_ID_BYTE_EDIT, firstEdit);
    }

    // The switch starts checked.
    int enabled = 1;
    int first = 0;
    int second = 0;
    framework::CEdit firstEdit;
};

// The main template with some of its controls bound, and a message map that records commands,
// list selections and slider moves.
class MainTemplateDialog : public framework::CDialog {
public:
    struct Scroll {
        int code;
        int position;
        framework::CWnd* scrollBar;
    };

    // Each of the four buttons and nine menu commands records its own id in commands. The lambda
    // captures id by value, so each handler keeps its own id.
    MainTemplateDialog() : CDialog(res::IDD_TARNWICK_DIALOG) {
        for (int button :
             {res::IDC_CONNECT, res::IDC_WRITE, res::IDC_RECALL, res::IDC_DISCONNECT}) {
            // The cast is needed because the braced list of buttons is of int.
            const auto id = static_cast<unsigned>(button);
            MapCommand(id, [this, id] { commands.push_back(id); });
        }
        for (unsigned id :
             {res::ID_CONNECTION_CONNECT, res::ID_CONNECTION_DISCONNECT, res::ID_CONNECTION_WRITE,
              res::ID_CONNECTION_RECALL, res::ID_FILE_OPEN, res::ID_FILE_SAVE, res::ID_FILE_SAVE_AS,
              res::ID_FILE_DEFAULT, res::ID_APP_ABOUT}) {
            MapCommand(id, [this, id] { commands.push_back(id); });
        }
        // Every id from IDC_REVERSE_NORMAL to IDC_SMOOTHER_OFF records the same marker,
        // kRadioClicked. Tests can see that a radio button was clicked, but not which one.
        MapCommandRange(static_cast<unsigned>(res::IDC_REVERSE_NORMAL),
                        static_cast<unsigned>(res::IDC_SMOOTHER_OFF),
                        [this] { commands.push_back(kRadioClicked); });
        // channelOnChange copies the controls into the members first. The value recorded is
        // therefore the newly selected index and not the old value of channel.
        MapSelectionChange(res::IDC_CHANNEL,
                           [this] { selectionChanges.push_back(channelOnChange()); });
        MapHorizontalScroll([this](int code, int position, framework::CWnd* scrollBar) {
            scrolls.push_back({code, position, scrollBar});
        });
        accelerators = framework::LoadAccelerators(res::IDR_ACCELERATOR);
    }

    void ExchangeData(framework::CDataExchange& dx) override {
        framework::DDX_Text(dx, res::IDC_NEUTRAL_TEXT, neutralText);
        framework::DDX_Control(dx, res::IDC_POSITION_SLIDER, positionSlider);
        framework::DDX_Radio(dx, res::IDC_REVERSE_NORMAL, reverse);
        framework::DDX_Radio(dx, res::IDC_TYPE_NORMAL, servoType);
        framework::DDX_Radio(dx, res::IDC_SMOOTHER_ON, smoother);
        framework::DDX_Check(dx, res::IDC_SPEED_ENABLE, speedEnable);
        framework::DDX_Text(dx, res::IDC_ID_BYTE, idByte);
        framework::DDX_CBIndex(dx, res::IDC_CHANNEL, channel);
        framework::DDX_Control(dx, res::IDC_CONNECT, connectButton);
    }

    // Each key message is recorded before anything handles it. The accelerator table gets the
    // first chance, and the base filter runs only if no accelerator took the key.
    bool FilterMessage(const framework::KeyMessage& message) override {
        offered.push_back(message);
        return framework::TranslateAccelerator(*this, accelerators, message) ||
               CDialog::FilterMessage(message);
    }

    // The marker stored in commands for any radio click in the mapped range.
    static constexpr unsigned kRadioClicked = 1;

    std::string neutralText;
    framework::CSliderCtrl positionSlider;
    int reverse = 0;
    int servoType = 0;
    int smoother = 0;
    int speedEnable = 0;
    int idByte = 0;
    int channel = 0;
    framework::CButton connectButton;

    // Stays null until the constructor loads IDR_ACCELERATOR.
    framework::HACCEL accelerators = nullptr;
    std::vector<unsigned> commands;
    std::vector<int> selectionChanges;
    std::vector<Scroll> scrolls;
    std::vector<framework::KeyMessage> offered;

private:
    // ControlsToMembers refreshes every bound member, not only channel.
    int channelOnChange() {
        ControlsToMembers();
        return channel;
    }
};
