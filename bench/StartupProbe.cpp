// The program as it starts for the user, up to its window on the screen: it prints the monotonic
// time at which the main window was shown and ends there. Run by startup_cost_bench.

#include "bench/QtProbe.h"
#include "framework/CApplication.h"
#include "framework/CDialog.h"
#include "framework/UiHandler.h"
#include "res/ResourceIds.h"

#include <QWidget>

namespace {

class ShownProbe : public framework::UiHandler {
public:
    int RunModal(framework::CDialog& dialog) override {
        if (dialog.GetTemplateId() != res::IDD_TARNWICK_DIALOG) {
            return UiHandler::RunModal(dialog);
        }
        ShowUntilExposed(dialog.GetSafeHwnd());
        ReportShown();
        dialog.CloseWithCancel();
        return dialog.GetModalResult();
    }
};

} // namespace

int main(int argc, char** argv) {
    ShownProbe probe;
    framework::SetUiHandler(&probe);
    return framework::RunApplication(argc, argv);
}
