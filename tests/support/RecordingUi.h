#pragma once

// Stands in for the user: records every message box and file dialog and gives scripted answers;
// runs a modal dialog by handing it to the test.

#include "framework/CDialog.h"
#include "framework/UiConstants.h"
#include "framework/UiHandler.h"
#include "support/WindowDriver.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class RecordingUi : public platform::UiHandler {
public:
    RecordingUi() : previous_(platform::SetUiHandler(this)) {}
    ~RecordingUi() override { platform::SetUiHandler(previous_); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    int ShowMessageBox(const platform::MessageBoxRequest& request) override {
        boxes.push_back(request);
        if (answers.empty()) {
            return platform::IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool ShowFileDialog(platform::FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (chosenPath.empty()) {
            return false;
        }
        request.pathName = chosenPath;
        return true;
    }

    // Shows the dialog, runs the test's script on it and returns the result it ended with.
    int RunModal(platform::CDialog& dialog) override {
        ++modalRuns;
        window_driver::Show(dialog);
        if (script) {
            script(dialog);
        }
        return dialog.IsEnded() ? dialog.GetModalResult() : unendedResult;
    }

    std::vector<platform::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::vector<platform::FileDialogRequest> fileDialogs;
    std::string chosenPath; // empty: the user cancels
    std::function<void(platform::CDialog&)> script;
    int modalRuns = 0;
    static constexpr int unendedResult = -100;

private:
    platform::UiHandler* previous_;
};

// Runs the dialog with the test as its user and returns the result it ended with.
template <typename Dialog, typename Test> int RunAsUser(Dialog& dialog, Test test) {
    RecordingUi ui;
    ui.script = [&](platform::CDialog&) { test(); };
    return dialog.DoModal();
}
