/*
 * Drives the main window through one Connect in an offscreen Qt session against a freshly reset
 * simulated servo. The Connect dialog's script enters ID byte 1 and word 0 and presses OK. The
 * main window's script records whether it connected, runs the body only then, and cancels to end
 * DoModal.
 */
#include "ConnectedWindow.h"

#include "app/IDInputDlg.h"
#include "res/ResourceIds.h"
#include "sim/SimControl.h"
#include "support/ScriptedUi.h"
#include "ui/CTarnwickDlg.h"
#include "ui/IdInputPrompt.h"

#include <QApplication>
#include <QTest>

bool RunConnectedWindow(char* programName, const std::function<void(CTarnwickDlg&)>& body) {
    // Set before QApplication is built, since Qt picks its platform plugin at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication app(argc, argv);

    sim_reset();
    SetIdInputPrompt(RunIdInputDlg);
    ScriptedUi ui;
    ui.connectDialog = [](framework::CDialog& d) {
        d.GetDlgItem(res::IDC_ID_BYTE_EDIT)->SetWindowText("1");
        d.GetDlgItem(res::IDC_ID_WORD_EDIT)->SetWindowText("0");
        d.SendCommand(framework::IDOK);
        return framework::IDOK;
    };
    bool connected = false;
    CTarnwickDlg dlg;
    ui.mainWindow = [&](framework::CDialog&) {
        dlg.GetSafeHwnd()->show();
        (void)QTest::qWaitForWindowExposed(dlg.GetSafeHwnd());
        dlg.SendCommand(res::ID_CONNECTION_CONNECT);
        connected = dlg.m_connected;
        if (connected) {
            body(dlg);
        }
        dlg.CloseWithCancel();
        return framework::IDCANCEL;
    };
    dlg.DoModal();
    return connected;
}
