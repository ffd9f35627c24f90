// The program as it starts for the user, up to its window on the screen: it prints the monotonic
// time at which the main window was shown and ends there. Run by startup_cost_bench.

#include "platform/CApplication.h"
#include "platform/CDialog.h"
#include "platform/UiHandler.h"
#include "res/ResourceIds.h"

#include <QTest>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

class ShownProbe : public platform::UiHandler {
public:
    int RunModal(platform::CDialog& dialog) override {
        if (dialog.GetTemplateId() != res::IDD_TARNWICK_DIALOG) {
            return UiHandler::RunModal(dialog);
        }
        dialog.GetSafeHwnd()->show();
        (void)QTest::qWaitForWindowExposed(dialog.GetSafeHwnd());
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("shown %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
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
