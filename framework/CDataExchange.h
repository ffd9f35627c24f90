#pragma once

#include <string>

namespace framework {

class CDialog;
class CWnd;

// One run of a dialog's data exchange, in one direction. A failing validation shows its prompt,
// puts the focus on the failing control and stops the run: the fields after it are not taken.
class CDataExchange {
public:
    // Thrown by Fail; ControlsToMembers and MembersToControls catch it and return false.
    struct Failure {};

    CDataExchange(CDialog& dialog, bool saveAndValidate);

    // Stops the exchange after a failed validation; when taking values from the controls, the
    // last prepared control gets the focus, an edit box with its whole text selected.
    [[noreturn]] void Fail();

    // Notes the control that the next validation is about; returns the framework's object for
    // it, of the control's class (CEdit, CButton, CComboBox, CSliderCtrl or CWnd).
    CWnd& PrepareCtrl(int id);

    bool m_bSaveAndValidate; // true: controls to members; false: members to controls
    CDialog* m_pDlgWnd;

private:
    CWnd* lastControl_ = nullptr;
};

// The control's text.
void DDX_Text(CDataExchange& dx, int id, std::string& value);

// A decimal integer: leading white space and a sign are allowed, characters after the number are
// ignored; no number shows "Please enter an integer." and fails.
void DDX_Text(CDataExchange& dx, int id, int& value);

// Only when saving: a value outside minimum..maximum shows "Please enter an integer between %1
// and %2." with the bounds and fails.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minimum, int maximum);

// The index of the checked button of the radio group that starts at firstId, -1 when none is;
// setting -1 checks none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);

// A check box's state: 0 cleared, 1 checked.
void DDX_Check(CDataExchange& dx, int id, int& value);

// A drop-down list's selected index, -1 for none.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);

// Attaches the control object to the control at the first exchange.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

} // namespace framework
