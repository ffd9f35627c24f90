/*
 * A modal dialog that edits an enable switch and an ID pair through the caller's references. The
 * constructor copies them into members, and the exchange moves those members to and from the
 * controls with range checks. Only OK with valid values writes back to the caller. The switch
 * makes the two edits read-only while it is off.
 */
#include "IDInputDlg.h"

#include "framework/CDataExchange.h"
#include "res/ResourceIds.h"

namespace {

constexpr int kIdByteMax = 255;
constexpr int kIdWordMax = 65535;

} // namespace

IDInputDlg::IDInputDlg(bool& enabled, int& idByte, int& idWord)
    : CDialog(res::IDD_ID_INPUT), m_pEnabled(&enabled), m_pIdByte(&idByte), m_pIdWord(&idWord),
      m_enabled(enabled ? 1 : 0), m_idByte(idByte), m_idWord(idWord) {
    MapCommand(res::IDC_ID_ENABLE, [this] { OnEnableClicked(); });
}

void IDInputDlg::ExchangeData(framework::CDataExchange& dx) {
    CDialog::ExchangeData(dx);
    DDX_Check(dx, res::IDC_ID_ENABLE, m_enabled);
    DDX_Text(dx, res::IDC_ID_BYTE_EDIT, m_idByte);
    // 0..255 matches the single byte that ServoId keeps for idByte.
    DDV_MinMaxInt(dx, m_idByte, 0, kIdByteMax);
    DDX_Text(dx, res::IDC_ID_WORD_EDIT, m_idWord);
    // 0..65535 matches ServoId's 16-bit idWord.
    DDV_MinMaxInt(dx, m_idWord, 0, kIdWordMax);
    DDX_Control(dx, res::IDC_ID_BYTE_EDIT, m_idByteEdit);
    DDX_Control(dx, res::IDC_ID_WORD_EDIT, m_idWordEdit);
}

bool IDInputDlg::InitWindow() {
    CDialog::InitWindow();
    // The edits start read-only when the switch was off on entry.
    SetEditsReadOnly();
    return true;
}

void IDInputDlg::OnEnableClicked() {
    // The result is not used: a bad number shows its prompt, but the switch follows the click,
    // because the check box is taken first.
    ControlsToMembers();
    SetEditsReadOnly();
}

void IDInputDlg::CloseWithOk() {
    // A failed exchange, such as 300 in the byte box, keeps the dialog open and leaves the
    // caller's values untouched.
    if (!ControlsToMembers()) {
        return;
    }
    *m_pEnabled = m_enabled != 0;
    *m_pIdByte = m_idByte;
    *m_pIdWord = m_idWord;
    EndDialog(framework::IDOK);
}

void IDInputDlg::SetEditsReadOnly() {
    m_idByteEdit.SetReadOnly(m_enabled == 0);
    m_idWordEdit.SetReadOnly(m_enabled == 0);
}

// This is the function the application installs as its ID prompt.
int RunIdInputDlg(bool& enabled, int& idByte, int& idWord) {
    IDInputDlg dialog(enabled, idByte, idWord);
    return dialog.DoModal();
}
