// The program as it starts for the user on Windows, up to its window on the screen: it prints the
// time at which the main window was shown and its peak working set, and ends there. Run by
// startup_cost_bench.

#include "bench/Win32Probe.h"
#include "platform/CApplication.h"
#include "platform/CDialog.h"
#include "platform/UiHandler.h"
#include "res/ResourceIds.h"

namespace {

class ShownProbe : public platform::UiHandler {
public:
    int RunModal(platform::CDialog& dialog) override {
        if (dialog.GetTemplateId() != res::IDD_TARNWICK_DIALOG) {
            return UiHandler::RunModal(dialog);
        }
        ShowUntilPainted(dialog.GetSafeHwnd());
        ReportShown();
        dialog.CloseWithCancel();
        return dialog.GetModalResult();
    }
};

} // namespace

int main(int argc, char** argv) {
    ShownProbe probe;
    platform::SetUiHandler(&probe);
    return platform::RunApplication(argc, argv);
}
