#pragma once

#include "framework/CDialog.h"
#include "framework/CEdit.h"

// The Connect dialog: asks for the servo's two ID values and whether they are to be used. It
// works on copies and writes them back to the caller only when the user confirms with OK.
class IDInputDlg : public framework::CDialog {
public:
    IDInputDlg(bool& enabled, int& idByte, int& idWord);

    void ExchangeData(framework::CDataExchange& dx) override;
    bool InitWindow() override;
    // OK: takes and checks the values, writes them back and closes; stays open on a bad value.
    void CloseWithOk() override;
    void OnEnableClicked();

    bool* m_pEnabled;
    int* m_pIdByte;
    int* m_pIdWord;
    int m_enabled;
    int m_idByte;
    int m_idWord;
    framework::CEdit m_idByteEdit;
    framework::CEdit m_idWordEdit;

private:
    void SetEditsReadOnly();
};

// Runs the Connect dialog modally over the active window; the prompt the main window uses.
int RunIdInputDlg(bool& enabled, int& idByte, int& idWord);
