// The processor time the program takes while it streams to a connected servo and the user does
// nothing: the process's user and system time over the wall time, in percent of one core.

#include "app/IDInputDlg.h"
#include "bench/CommandLine.h"
#include "bench/ResultTable.h"
#include "res/ResourceIds.h"
#include "sim/SimControl.h"
#include "support/ScriptedUi.h"
#include "ui/CTarnwickDlg.h"
#include "ui/IdInputPrompt.h"

#include <QApplication>
#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iostream>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine options(argc, argv, {"--seconds", "--markdown"});
    const int seconds = static_cast<int>(options.Number("--seconds", 60));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    sim_reset();
    SetIdInputPrompt(RunIdInputDlg);
    ScriptedUi ui;
    ui.connectDialog = [](platform::CDialog& d) {
        d.GetDlgItem(res::IDC_ID_BYTE_EDIT)->SetWindowText("1");
        d.GetDlgItem(res::IDC_ID_WORD_EDIT)->SetWindowText("0");
        d.SendCommand(platform::IDOK);
        return platform::IDOK;
    };
    double percent = -1;
    std::size_t frames = 0;
    CTarnwickDlg dlg;
    ui.mainWindow = [&](platform::CDialog&) {
        dlg.widget()->show();
        (void)QTest::qWaitForWindowExposed(dlg.widget());
        dlg.SendCommand(res::ID_CONNECTION_CONNECT);
        if (dlg.m_connected) {
            const std::size_t writesBefore = sim_write_count();
            const double cpuBefore = CpuSeconds();
            const auto wallBefore = std::chrono::steady_clock::now();
            QTest::qWait(seconds * 1000);
            const std::chrono::duration<double> wall =
                std::chrono::steady_clock::now() - wallBefore;
            percent = (CpuSeconds() - cpuBefore) / wall.count() * 100;
            frames = sim_write_count() - writesBefore;
        }
        dlg.CloseWithCancel();
        return platform::IDCANCEL;
    };
    dlg.DoModal();
    if (percent < 0) {
        std::cerr << "could not connect to the simulated servo\n";
        return 1;
    }

    ResultTable table("Processor time while streaming", {"Measure", "value", "target"});
    table.AddRow({"CPU over " + std::to_string(seconds) + " s of streaming (% of one core)",
                  Fixed(percent, 3), "< 1"});
    table.AddRow(
        {"frames written", std::to_string(frames), "about " + std::to_string(seconds * 20)});
    table.AddNote("The whole process, offscreen, connected to the simulated servo, the user idle: "
                  "the stream's timer thread, the event loop and the simulated driver together.");
    table.PrintText(std::cout);
    const std::string markdown = options.Text("--markdown", "");
    if (!markdown.empty()) {
        std::ofstream out(markdown, std::ios::app);
        table.PrintMarkdown(out);
    }
    return 0;
}
