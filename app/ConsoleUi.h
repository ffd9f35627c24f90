#pragma once

#include "framework/UiHandler.h"

#include <iosfwd>

// The framework's message boxes as lines of a terminal, for the command line: failures and
// warnings go to the error stream, everything else to the output stream, one line each with the
// box's text. Nobody is there to answer a question, so it gets No; file dialogs are cancelled and
// modal dialogs end at once with Cancel. While it lives it stands in for the framework's handler.
class ConsoleUi : public platform::UiHandler {
public:
    ConsoleUi(std::ostream& out, std::ostream& err);
    ~ConsoleUi() override;
    ConsoleUi(const ConsoleUi&) = delete;
    ConsoleUi& operator=(const ConsoleUi&) = delete;

    int ShowMessageBox(const platform::MessageBoxRequest& request) override;
    bool ShowFileDialog(platform::FileDialogRequest& request) override;
    int RunModal(platform::CDialog& dialog) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    platform::UiHandler* previous_;
};
