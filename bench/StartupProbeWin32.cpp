// The program as it starts for the user on Windows, up to its window on the screen: it prints the
// time at which the main window was shown and its peak working set, and ends there. Run by
// startup_cost_bench. With --accessibility-client, the shown window's last control is first asked
// for its accessible object, as a screen reader's first request would ask it.

#include "bench/Win32Probe.h"
#include "framework/CApplication.h"
#include "framework/CDialog.h"
#include "framework/UiHandler.h"
#include "res/ResourceIds.h"

#include <windows.h>

#include <string_view>

namespace {

class ShownProbe : public framework::UiHandler {
public:
    explicit ShownProbe(bool askAccessibility) : askAccessibility_(askAccessibility) {}

    int RunModal(framework::CDialog& dialog) override {
        if (dialog.GetTemplateId() != res::IDD_TARNWICK_DIALOG) {
            return UiHandler::RunModal(dialog);
        }
        HWND window = dialog.GetSafeHwnd();
        ShowUntilPainted(window);
        if (askAccessibility_) {
            // What AccessibleObjectFromWindow sends first; the answer is the program's work.
            SendMessageW(GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST), WM_GETOBJECT, 0,
                         static_cast<LPARAM>(OBJID_CLIENT));
        }
        ReportShown();
        dialog.CloseWithCancel();
        return dialog.GetModalResult();
    }

private:
    bool askAccessibility_;
};

} // namespace

int main(int argc, char** argv) {
    // The window's start reads no arguments.
    ShownProbe probe(argc > 1 && std::string_view(argv[1]) == "--accessibility-client");
    framework::SetUiHandler(&probe);
    return framework::RunApplication(argc, argv);
}
