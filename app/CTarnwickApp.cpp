#include "CTarnwickApp.h"

#include "app/IDInputDlg.h"
#include "framework/UiConstants.h"
#include "platform/GlobalOrder.h"
#include "ui/CTarnwickDlg.h"
#include "ui/IdInputPrompt.h"

// After the adapter, which needs no start-up code, and before the channel state: so the timer
// period ends before the application object goes, and the adapter closes last.
CTarnwickApp theApp TARNWICK_GLOBAL_ORDER(10);

// The application's one command: F1's Help goes to the framework's default help.
bool CTarnwickApp::OnCommand(unsigned id) {
    if (id == framework::ID_HELP) {
        OnHelp();
        return true;
    }
    return false;
}

bool CTarnwickApp::StartApplication() {
    framework::InitCommonControlsEx(framework::ICC_WIN95_CLASSES);
    SetIdInputPrompt(RunIdInputDlg);

    CTarnwickDlg dialog;
    SetMainWindow(&dialog);
    dialog.DoModal(); // whichever way it ended, the application ends with it
    SetMainWindow(nullptr);

    // No message loop after the dialog: the application ends at once.
    return false;
}
