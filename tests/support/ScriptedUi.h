/*
 * Installs itself as the framework's UI handler for its lifetime and puts the previous handler
 * back when destroyed, so instances must end in the reverse order of their creation. A test fills
 * the queues and scripts first, then runs the code under test. Message boxes take answers from the
 * front of answers, file dialogs take paths from filePaths, and modal dialogs are sent by template
 * id to one of three scripts. Afterwards the test reads boxes, fileDialogs, modalRuns and
 * documents.
 */
#pragma once

// A stand-in for the user in front of the framework's message boxes, file dialogs and modal
// dialogs: it records what was shown and gives the answers a test scripted.

#include "framework/CDialog.h"
#include "framework/UiConstants.h"
#include "framework/UiHandler.h"
#include "res/ResourceIds.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScriptedUi : public framework::UiHandler {
public:
    // A copy of the fields a test checks, so no request is kept; ownedByWindow is true when the
    // request named a window.
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags = 0;
        bool ownedByWindow = false;
    };

    using DialogScript = std::function<int(framework::CDialog&)>;

    ScriptedUi() : previous_(framework::SetUiHandler(this)) {}
    ~ScriptedUi() override { framework::SetUiHandler(previous_); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    int ShowMessageBox(const framework::MessageBoxRequest& request) override {
        boxes.push_back({request.text, request.caption, request.flags, request.window != nullptr});
        // Answers are used one per box in the order shown, whatever kind of box asks; with answers
        // {IDYES}, a second yes/no box gets IDNO.
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // Unscripted questions get the answer that changes nothing.
        return (request.flags & framework::MB_TYPEMASK) == framework::MB_YESNO ? framework::IDNO
                                                                               : framework::IDOK;
    }

    bool ShowFileDialog(framework::FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        // Each dialog uses one entry. A nullopt entry cancels and is removed, so the next dialog
        // sees the next entry; an empty queue cancels and removes nothing.
        if (filePaths.empty() || !filePaths.front()) {
            if (!filePaths.empty()) {
                filePaths.pop_front();
            }
            return false;
        }
        request.pathName = *filePaths.front();
        filePaths.pop_front();
        return true;
    }

    // The return value tells the caller whether the viewer took the document; set
    // viewerTakesDocuments to false to have it refused.
    bool OpenDocument(const std::string& path) override {
        documents.push_back(path);
        return viewerTakesDocuments;
    }

    // The id is recorded before any script runs, so CountRuns also counts dialogs a script ended
    // itself. A script's return value ends the dialog only if the script left it open, for example
    // without clicking OK. Without a script the dialog ends with IDCANCEL, and the result is
    // always read back from the dialog.
    int RunModal(framework::CDialog& dialog) override {
        modalRuns.push_back(dialog.GetTemplateId());
        DialogScript* script = nullptr;
        switch (dialog.GetTemplateId()) {
        case res::IDD_TARNWICK_DIALOG:
            script = &mainWindow;
            break;
        case res::IDD_ID_INPUT:
            script = &connectDialog;
            break;
        default:
            script = &otherDialog;
            break;
        }
        if (*script) {
            const int result = (*script)(dialog);
            if (!dialog.IsEnded()) {
                dialog.EndDialog(result);
            }
        } else if (!dialog.IsEnded()) {
            dialog.EndDialog(framework::IDCANCEL);
        }
        return dialog.GetModalResult();
    }

    // Counts the entries of modalRuns equal to templateId, so the same dialog shown twice gives 2.
    int CountRuns(unsigned templateId) const {
        int n = 0;
        for (unsigned id : modalRuns) {
            n += id == templateId ? 1 : 0;
        }
        return n;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
    std::deque<std::optional<std::string>> filePaths; // nullopt: the user cancels
    std::vector<framework::FileDialogRequest> fileDialogs;
    std::vector<unsigned> modalRuns;
    std::vector<std::string> documents; // opened in the desktop's viewer
    bool viewerTakesDocuments = true;
    DialogScript mainWindow;
    DialogScript connectDialog;
    DialogScript otherDialog;

private:
    framework::UiHandler* previous_;
};
