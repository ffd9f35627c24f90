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

class RecordingUi : public framework::UiHandler {
public:
    RecordingUi() : previous_(framework::SetUiHandler(this)) {}
    ~RecordingUi() override { framework::SetUiHandler(previous_); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    int ShowMessageBox(const framework::MessageBoxRequest& request) override {
        boxes.push_back(request);
        if (answers.empty()) {
            return framework::IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    bool ShowFileDialog(framework::FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (chosenPath.empty()) {
            return false;
        }
        request.pathName = chosenPath;
        return true;
    }

    // Shows the dialog, runs the test's script on it and returns the result it ended with.
    int RunModal(framework::CDialog& dialog) override {
        ++modalRuns;
        window_driver::Show(dialog);
        if (script) {
            script(dialog);
        }
        return dialog.IsEnded() ? dialog.GetModalResult() : unendedResult;
    }

    std::vector<framework::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::vector<framework::FileDialogRequest> fileDialogs;
    std::string chosenPath; // empty: the user cancels
    std::function<void(framework::CDialog&)> script;
    int modalRuns = 0;
    static constexpr int unendedResult = -100;

private:
    framework::UiHandler* previous_;
};

// Runs the dialog with the test as its user and returns the result it ended with.
template <typename Dialog, typename Test> int RunAsUser(Dialog& dialog, Test test) {
    RecordingUi ui;
    ui.script = [&](framework::CDialog&) { test(); };
    return dialog.DoModal();
}
