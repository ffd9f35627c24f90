#pragma once

#include <string>

namespace framework {

class CDialog;
class CWnd;

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    const CDialog* window = nullptr; // the owning window; null: owned by the application
};

struct FileDialogRequest {
    bool open = true;              // true: Open dialog, false: Save dialog
    std::string defaultExtension;  // without the dot
    std::string initialFileName;   // a name, or a pattern such as "*.srv"
    std::string filterDescription; // the file type as the user reads it
    std::string pattern;           // the files of that type, such as "*.srv"
    const CWnd* parent = nullptr;
    std::string pathName; // the answer: the chosen path
};

// Shows the message boxes and file dialogs and runs the modal dialogs of the framework. Tests put
// their own in its place to script the answers and record what was shown.
class UiHandler {
public:
    virtual ~UiHandler() = default;

    // Shows the box; returns IDOK, IDYES or IDNO.
    virtual int ShowMessageBox(const MessageBoxRequest& request);
    // Shows the dialog; true and the chosen path in request.pathName, or false when cancelled.
    virtual bool ShowFileDialog(FileDialogRequest& request);
    // Opens a document (a UTF-8 path) in the desktop's viewer for its kind; false when none took
    // it.
    virtual bool OpenDocument(const std::string& path);
    // Runs a dialog whose window and controls exist and whose InitWindow has run, until it ends;
    // returns its result.
    virtual int RunModal(CDialog& dialog);
};

// Puts a handler in place (null: the default one) and returns the one it replaces.
UiHandler* SetUiHandler(UiHandler* handler);
UiHandler& GetUiHandler();

} // namespace framework
